// The chaser: a dog held at a set depth along its parent's local z axis (10 behind while
// following, 5 while chasing, 2 when attacking, 70 when hidden). Commands arrive by setting
// currentEnemyState (carried out at the next Update) or through the three moves below; the body
// steps a fixed distance per rendered frame towards its target, whatever the frame rate.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/static_reset.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

// Only chasing, attack and none have behaviour; chasing and attack fall back to none once done.
enum class PlayerEnemyStates { Idle = 0, chasing = 1, attack = 2, movingBack = 3, none = 4 };

class PlayerEnemyController : public eng::Component {
public:
    ENG_STATIC_INSTANCE(PlayerEnemyController, Static)

    // Scene settings: the chaser's body (moved in its parent's local space) and its animator,
    // which takes the triggers "attack" and "Run".
    eng::Handle<eng::Transform> enemy;
    eng::Handle<eng::Animator> enemyAnims;
    PlayerEnemyStates currentEnemyState = PlayerEnemyStates::none;
    glm::vec3 enemyTargetposition{0.0f, 0.0f, -10.0f};
    float enemySpeed = 0.1f;  // largest step per frame, local units

    // State none, trigger "Run", back to following depth.
    void ResetToChase();
    // Back to following depth.
    void moveBackToCamera();
    // Puts the body out of sight at once and keeps it there until a new target is set.
    void QuickHideEnemy();

    // What the run tells the chaser; each does nothing while no chaser is registered.
    // A lane change into a blocked side: close in for a while.
    static void onRunnerBlocked();
    // A crash: attack.
    static void onRunnerCrashed();
    // The runner runs again after a continue.
    static void onRunnerRespawned();
    // The run is over (results on screen).
    static void onRunEnded();

    void Start() override;
    void Update() override;

    ENG_METHODS(PlayerEnemyController, eng::Component, ENG_METHOD(PlayerEnemyController, ResetToChase),
                ENG_METHOD(PlayerEnemyController, moveBackToCamera), ENG_METHOD(PlayerEnemyController, QuickHideEnemy))

private:
    void FireTrigger(const char* name);
};
