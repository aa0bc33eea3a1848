// The one animation state machine every cat plays: the base-layer states and triggers the runner,
// its contacts and the power-ups fire and test, with clip lengths that match the moves (a jump's
// 0.8 s of air, a 0.8 s roll). Built once per process and shared by all seven cats.
#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "platform/anim/animator_controller.h"

namespace content {

// Every trigger the game fires on a cat.
inline constexpr std::array<std::string_view, 17> kCatTriggers = {
    "Run",     "Jump",    "JumpPower", "Roll",        "Down",       "LeftTurn",    "RightTurn",   "LeftSideHit",
    "RightSideHit", "JetPackFly", "IdleToRun", "HitLeft", "HitRight", "CrashBack", "zhuangfei", "JetPackJump",
    "JetPackLand"};

// Every state, by full path; "Base Layer.Run 0" (standing in the menu) is the default.
inline constexpr std::array<std::string_view, 18> kCatStates = {
    "Base Layer.Run 0",       "Base Layer.Run",          "Base Layer.Jump",         "Base Layer.Double_Jump",
    "Base Layer.Roll",        "Base Layer.Slide",        "Base Layer.LeftTurn",     "Base Layer.RightTurn",
    "Base Layer.LeftSideHit", "Base Layer.RightSideHit", "Base Layer.HitLeft",      "Base Layer.HitRight",
    "Base Layer.Fall",        "Base Layer.CrashBack",    "Base Layer.zhuangfei",    "Base Layer.JetPackJump",
    "Base Layer.JetPackFly",  "Base Layer.JetPackLand"};

// The animation event the roll and the slide send as the cat gets up again.
inline constexpr std::string_view kOutOfBendDownEvent = "playerisNowOutOfBendDown";

// The shared controller (built on first use; immutable).
std::shared_ptr<const eng::AnimatorController> catAnimatorController();

}  // namespace content
