/*
 * Sets the runner's doubleJump flag and the game manager's isJump flag when a matching collider
 * enters, then disables the pad's colliders. A missing animator, manager or sound controller skips
 * just its own step.
 */
#include "run/double_jump_mover.h"

#include <string>
#include <vector>

#include "common/sound_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "run/play_game_manager.h"
#include "run/player_controller.h"

void DoubleJumpMover::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()) return;
    const std::string& tag = other->gameObject()->tag();
    // Substring match, so a tag such as "Player2" would also count.
    if (tag.find("Player") == std::string::npos && tag.find("coinTrigger") == std::string::npos) return;
    if (DoubleJumpTriggerAnim) DoubleJumpTriggerAnim->setTrigger("DoubleJumpTrigger");
    PlayerController::doubleJump = true;
    if (PlayGameManager::Static) PlayGameManager::Static->isJump = true;
    if (SoundController::Static) SoundController::Static->playSoundFromName("jumpTrigger");
    // The pad's own colliders: this volume and the solid top the ground probe would find.
    std::vector<eng::Collider*> own;
    gameObject()->getComponents(own);
    for (eng::Collider* c : own) c->setEnabled(false);
}
