/*
 * Turns the command held in currentEnemyState into a target depth and walks the chaser's body
 * towards it, one step per frame. The static functions are the run's way in: a block or a crash
 * only sets the state for the next Update, while a respawn or the run's end acts immediately.
 * Update clears a command once it is carried out, but the target depth stays until something
 * replaces it.
 */
#include "run/player_enemy_controller.h"

#include <glm/geometric.hpp>

#include "platform/anim/animator.h"
#include "platform/core/transform.h"

namespace {
const glm::vec3 kFollowDepth{0.0f, 0.0f, -10.0f};
const glm::vec3 kChaseDepth{0.0f, 0.0f, -5.0f};
const glm::vec3 kAttackDepth{0.0f, 0.0f, -2.0f};
const glm::vec3 kHiddenDepth{0.0f, 0.0f, -70.0f};
constexpr float kChaseTime = 5.0f;  // game seconds before a chase falls back
}  // namespace

void PlayerEnemyController::Start() {
    registerInstance();
    currentEnemyState = PlayerEnemyStates::none;
    enemyTargetposition = kFollowDepth;
}

void PlayerEnemyController::Update() {
    // There is a single state field, so when a block and a crash arrive before the same Update,
    // the later one wins.
    if (currentEnemyState == PlayerEnemyStates::chasing) {
        enemyTargetposition = kChaseDepth;
        invoke(ENG_SELF(moveBackToCamera), kChaseTime);
        currentEnemyState = PlayerEnemyStates::none;
    } else if (currentEnemyState == PlayerEnemyStates::attack) {
        enemyTargetposition = kAttackDepth;
        FireTrigger("attack");
        currentEnemyState = PlayerEnemyStates::none;
    }
    eng::Transform* body = enemy.get();
    if (!body) return;
    // A fixed step per frame, not scaled by frame time.
    const glm::vec3 p = body->localPosition();
    const glm::vec3 toTarget = enemyTargetposition - p;
    const float remaining = glm::length(toTarget);
    // Landing exactly on the target within the last step prevents overshoot, and the zero test
    // prevents a division by zero when enemySpeed is 0. At 0.1 per frame, going from 10 behind to
    // 5 takes about 50 frames.
    body->setLocalPosition(remaining <= enemySpeed || remaining == 0.0f ? enemyTargetposition
                                                                        : p + toTarget / remaining * enemySpeed);
}

void PlayerEnemyController::ResetToChase() {
    // Also drops an attack that Update has not yet carried out.
    currentEnemyState = PlayerEnemyStates::none;
    FireTrigger("Run");
    enemyTargetposition = kFollowDepth;
}

void PlayerEnemyController::moveBackToCamera() { enemyTargetposition = kFollowDepth; }

void PlayerEnemyController::QuickHideEnemy() {
    if (eng::Transform* body = enemy.get()) body->setLocalPosition(kHiddenDepth);
    // Without this, Update would walk the body back towards its old target.
    enemyTargetposition = kHiddenDepth;
}

void PlayerEnemyController::onRunnerBlocked() {
    if (Static) Static->currentEnemyState = PlayerEnemyStates::chasing;
}

void PlayerEnemyController::onRunnerCrashed() {
    if (Static) Static->currentEnemyState = PlayerEnemyStates::attack;
}

void PlayerEnemyController::onRunnerRespawned() {
    if (Static) Static->ResetToChase();
}

void PlayerEnemyController::onRunEnded() {
    if (Static) Static->QuickHideEnemy();
}

void PlayerEnemyController::FireTrigger(const char* name) {
    if (eng::Animator* anims = enemyAnims.get()) anims->setTrigger(name);
}
