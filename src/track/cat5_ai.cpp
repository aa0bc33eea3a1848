/*
 * Runs the cat as a small state machine on top of a character controller. Start() places the cat
 * at the area's centre and finds its controller and animator; Update() applies gravity, then, once
 * grounded, decides whether to set off, steps towards endPosition and checks for arrival.
 * OnMove_Flag turns the stepping on, while MoveTarget_MoveFlag holds the chosen destination until
 * arrival. Without a controller Update() does nothing.
 */
#include "track/cat5_ai.h"

#include <glm/geometric.hpp>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"

namespace {
constexpr float kFarEnoughToWalk = 0.8f;  // from the carrier object
constexpr float kArrived = 0.4f;
constexpr int kIdleVariants = 10;
}  // namespace

void Cat5_AI::Start() {
    eng::GameObject* cat = P_Cat.get();
    eng::GameObject* area = MoveArea.get();
    ENG_CHECK(cat && area, , "Cat5_AI: '", gameObject()->name(), "' needs its cat and its area");
    const glm::vec3 scale = area->transform()->localScale();
    // Signed offsets from the centre: a scale x of 3 gives L 1.5 and R -1.5, so R and F are the
    // lower bounds.
    L_xlimit = 0.5f * scale.x;
    R_xlimit = -0.5f * scale.x;
    F_zlimit = -0.5f * scale.z;
    B_zlimit = 0.5f * scale.z;
    const glm::vec3 centre = area->transform()->position();
    CatPos = {centre.x, 0.0f, centre.z};
    cat->transform()->setPosition(CatPos);
    RandPosition();
    endPosition = Move_Pos;
    if (eng::GameObject* target = MoveTarget.get()) target->transform()->setPosition(endPosition);
    controller = cat->getComponentInChildren<eng::CharacterController>();
    animator = cat->getComponentInChildren<eng::Animator>();
}

void Cat5_AI::RandPosition() {
    eng::GameObject* cat = P_Cat.get();
    eng::GameObject* area = MoveArea.get();
    if (!cat || !area) return;
    const glm::vec3 centre = area->transform()->position();
    // The area's position is read again here, so an area that moves takes its destinations along;
    // the limits stay as Start() computed them.
    Move_Pos = {eng::Random::range(centre.x + R_xlimit, centre.x + L_xlimit), cat->transform()->localPosition().y,
                eng::Random::range(centre.z + F_zlimit, centre.z + B_zlimit)};
}

void Cat5_AI::SpeedPattern() {
    eng::Animator* anims = animator.get();
    if (anims) anims->setBool("y_walk", false);
    SetGait(false, false);
    // Draws 0 to 4: 0 and 1 run, 2 to 4 walk.
    const int r = eng::Random::range(0, 5);
    if (r <= 1) {
        speed = 2.0f;
        SetGait(false, true);
    } else {
        speed = 1.0f;
        SetGait(true, false);
    }
}

void Cat5_AI::Update() {
    eng::GameObject* cat = P_Cat.get();
    eng::CharacterController* body = controller.get();
    if (!cat || !body) return;
    const float dt = eng::Time::deltaTime();
    moveDirection.y -= gravity * dt;
    // Gravity changes a speed, and the speed is multiplied by the frame time again to give a
    // distance.
    body->move(moveDirection * dt);
    // In the air the cat only falls: no idle variant, destination or step until it lands.
    if (!body->isGrounded()) return;

    if (eng::GameObject* target = MoveTarget.get()) target->transform()->setPosition(endPosition);
    c_state = eng::Random::range(0, kIdleVariants);
    eng::Animator* anims = animator.get();
    if (anims) anims->setInteger("pat", c_state);

    if (!OnMove_Flag) {
        if (anims) anims->setBool("y_walk", false);
        SetGait(false, false);
        if (DrawsMove() && !MoveTarget_MoveFlag) {
            OnMove_Flag = true;
            NewDestination();
            // Measured from this component's own object, whereas Arrived() measures from the cat.
            if (glm::distance(transform()->position(), endPosition) > kFarEnoughToWalk) {
                OnMove_Flag = true;
                // Fixes destination and gait for the trip: both places that draw a new one need
                // this flag clear.
                MoveTarget_MoveFlag = true;
                SpeedPattern();
            }
            if (Arrived()) {
                OnMove_Flag = false;
                MoveTarget_MoveFlag = false;
                if (anims) anims->setBool("y_walk", false);
                SetGait(false, false);
            }
        }
    }
    if (OnMove_Flag) {
        if (DrawsMove() && !MoveTarget_MoveFlag) {
            NewDestination();
            SpeedPattern();
        }
        step = speed * dt;
        eng::Transform* t = cat->transform();
        const glm::vec3 p = t->position();
        const glm::vec3 toEnd = endPosition - p;
        const float remaining = glm::length(toEnd);
        // Lands exactly on the destination when the rest fits in one step, which avoids
        // overshooting and dividing by zero. At speed 2 and 0.02 s the step is 0.04, so with 1.0
        // left the cat moves 0.04 along the line.
        const glm::vec3 next = remaining <= step || remaining == 0.0f ? endPosition : p + toEnd / remaining * step;
        t->setPosition(next);
        // Faces along the way still to go, level; standing on the destination keeps the facing.
        glm::vec3 ahead = endPosition - next;
        ahead.y = 0.0f;
        if (glm::length(ahead) > 1e-4f) t->lookAt(next + ahead);
    }
    // Checked on every grounded frame, moving or not; the trip ends within 0.4 of the destination,
    // not on it.
    if (Arrived()) {
        OnMove_Flag = false;
        MoveTarget_MoveFlag = false;
        if (anims) anims->setBool("y_walk", false);
        SetGait(false, false);
    }
}

// With Vitality 50 the draw spans 0 to 100 and succeeds below 1, about once in 100 calls. It
// counts frames, not seconds, so a higher frame rate makes the cat set off more often.
bool Cat5_AI::DrawsMove() const { return eng::Random::range(0.0f, 2.0f * Vitality) < 1.0f; }

void Cat5_AI::NewDestination() {
    RandPosition();
    endPosition = Move_Pos;
    if (eng::GameObject* target = MoveTarget.get()) target->transform()->setPosition(endPosition);
}

// Writes both flags together, so a gait change also clears the previous gait; (false, false) means
// idle.
void Cat5_AI::SetGait(bool walk, bool run) {
    eng::Animator* anims = animator.get();
    if (!anims) return;
    anims->setBool("walk", walk);
    anims->setBool("run", run);
}

// The distance includes height, so a destination far above or below the cat does not count as
// reached.
bool Cat5_AI::Arrived() const {
    const eng::GameObject* cat = P_Cat.get();
    return cat && glm::distance(cat->transform()->position(), endPosition) < kArrived;
}
