// Small movers for the menu layer's widgets. The HUD's notice and clock animators are timing only
// (states and triggers); UiStatePose turns their current state into an offset, a scale and a fade
// of one object. ButtonPressLook gives a button the pressed look while the pointer holds it and
// the focused look (a gold ring, the face a little larger) while the keyboard or a gamepad has it
// focused; UiStack packs the shown children of a column (the power-up badges) without gaps.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/ui/ui_tween.h"

namespace eng {
class Animator;
class GameObject;
class Transform;
class UiButton;
class UiImage;
class UiPanel;
}  // namespace eng

namespace content {

struct UiPose {
    glm::vec2 offset{0.0f};  // reference pixels from the object's resting position
    float scale = 1.0f;
    float alpha = 1.0f;
};

class UiStatePose : public eng::Component {
public:
    eng::Animator* animator = nullptr;
    // The object's panel, faded by the poses (may be null: no fade).
    eng::UiPanel* panel = nullptr;

    // While the animator is in `fullPath` ("Base Layer.In") the object eases from `from` to `to`
    // over the state's normalized time; looping states repeat the ease each pass.
    void addState(std::string_view fullPath, UiPose from, UiPose to, eng::TweenEase ease = eng::TweenEase::Linear);

    void Awake() override;
    void LateUpdate() override;

private:
    struct Entry {
        uint32_t hash = 0;
        UiPose from, to;
        eng::TweenEase ease = eng::TweenEase::Linear;
        bool loops = false;
    };
    std::vector<Entry> mStates;
    glm::vec2 mRest{0.0f};
};

class ButtonPressLook : public eng::Component {
public:
    eng::UiButton* button = nullptr;
    // What shrinks and darkens; the button's own rectangle stays put so the tap still lands.
    eng::Transform* face = nullptr;
    eng::UiImage* faceImage = nullptr;
    // Shown, breathing softly, while the button has the focus (may be null: no ring).
    eng::UiImage* focusRing = nullptr;
    float pressedScale = 0.92f;
    float pressedShade = 0.82f;
    float focusedScale = 1.06f;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    glm::vec4 mColour{1.0f};
    glm::vec4 mRingColour{1.0f};
    float mAmount = 0.0f;  // 0 released .. 1 pressed
    float mFocus = 0.0f;   // 0 unfocused .. 1 focused
};

// A focus ring around a button (a child of its root, drawn over its face), hidden until the
// button's ButtonPressLook shows it: a circle for round buttons, a rounded frame for the rest.
eng::UiImage* addFocusRing(eng::GameObject* buttonRoot, bool round);

class UiStack : public eng::Component {
public:
    // Anchored position of the first shown child and the step to the next (reference pixels).
    glm::vec2 first{0.0f};
    glm::vec2 step{0.0f, -74.0f};

    void LateUpdate() override;
};

}  // namespace content
