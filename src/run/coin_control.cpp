/*
 * Takes a coin from idle spin through a short dash at the runner to a flight towards a point
 * offset from the main camera. MoveToPlayer starts the dash, two flags select the movement in
 * FixedUpdate, and delayed calls change the phase or hide the coin. Enabling and disabling pair
 * the event subscriptions, and disabling also undoes flight and hiding so the object can be used
 * again. The magnet flag and spin counter are shared by all coins.
 */
#include "run/coin_control.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "run/game_controller.h"
#include "run/player_controller.h"

namespace {
constexpr float kSpinPerStep = 2.0f;  // degrees about the coin's up axis
constexpr float kFlightSpeed = 80.0f;  // units per second of game time
constexpr glm::vec3 kAheadOfRunner{0.0f, 0.0f, 6.0f};
constexpr float kReachedRunner = 4.0f;
constexpr float kTurnAwayDelay = 0.05f;
constexpr float kHideDelay = 1.0f;
constexpr int kTurnStep = 4;

// Returns `to` exactly once it is within one step, which prevents overshoot and a zero-length
// division.
glm::vec3 moveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    return len <= maxStep || len == 0.0f ? to : from + d * (maxStep / len);
}
}  // namespace

void coinControl::Awake() { homePosition = transform()->localPosition(); }

void coinControl::OnEnable() {
    thisTrans = transform();
    if (eng::GameObject* o = coinObj.get()) o->setActive(true);
    if (eng::BoxCollider* b = box.get()) b->setSize(kNormalSize);
    normalSize = kNormalSize;
    listen(PlayerController::switchOnMagnetPower, &coinControl::onMagenetPower);
    listen(PlayerController::switchOFFMagnetPower, &coinControl::offMagenetPower);
    listen(PlayerController::gameEnded, &coinControl::onGameEnd);
}

void coinControl::OnDisable() {
    // Reverses what MoveToPlayer and DestoryCoin switched off, so the next activation finds the
    // coin collectable and visible.
    if (eng::BoxCollider* b = box.get()) b->setEnabled(true);
    if (eng::GameObject* o = coinObj.get()) o->setActive(true);
    unlisten(PlayerController::switchOnMagnetPower, &coinControl::onMagenetPower);
    unlisten(PlayerController::switchOFFMagnetPower, &coinControl::offMagenetPower);
    unlisten(PlayerController::gameEnded, &coinControl::onGameEnd);
    // NOTE: a coin the magnet drew in has flown far off; put it back in its place in the segment
    // so the segment's next use shows it where it belongs.
    moveToPlayer = false;
    moveToCoinTarget = false;
    transform()->setLocalPosition(homePosition);
}

void coinControl::Start() {
    // Staggers coins that are already in view: successive starts are handed 0, 4, then 8 degrees.
    // The counter advances even when a coin skips the turn.
    if (coinTrans && isRotate) Spin(static_cast<float>(turnCount));
    turnCount += kTurnStep;
    if (isONMagetPower) onMagenetPower(nullptr, {});
    // Set after the turn above, so a coin without a separate model skips the stagger but still
    // spins in FixedUpdate.
    if (!coinTrans) coinTrans = thisTrans;
}

void coinControl::FixedUpdate() {
    if (coinTrans) Spin(kSpinPerStep);
    const float step = kFlightSpeed * eng::Time::deltaTime();
    if (moveToPlayer) {
        const glm::vec3 runner = PlayerController::thisPosition;
        transform()->setPosition(moveTowards(transform()->position(), runner + kAheadOfRunner, step));
        // The aim point is 6 ahead of the runner but this radius is 4, so a coin may not enter it;
        // the delayed MoveCoinAway then ends the dash.
        if (glm::distance(transform()->position(), runner) < kReachedRunner) {
            moveToPlayer = false;
            moveToCoinTarget = true;
            invoke(ENG_SELF(DestoryCoin), kHideDelay);
        }
    } else if (moveToCoinTarget) {
        const GameController* gc = GameController::Static;
        const eng::Transform* cam = gc ? gc->mainCameraTrans.get() : nullptr;
        if (!cam) return;
        // Recomputed each step to follow the camera. The offset is added in world axes, so camera
        // rotation has no effect on it.
        newCoinPostionTarget = cam->position() + newOffset;
        transform()->setPosition(moveTowards(transform()->position(), newCoinPostionTarget, step));
    }
}

void coinControl::Spin(float degrees) {
    eng::Transform* t = coinTrans.get();
    // Multiplying on the right turns about the model's own up axis; normalizing keeps rounding
    // errors from building up. Callers check coinTrans first.
    t->setLocalRotation(glm::normalize(t->localRotation() * eng::Transform::fromEuler({0.0f, degrees, 0.0f})));
}

void coinControl::MoveToPlayer() {
    moveToPlayer = true;
    if (eng::BoxCollider* b = box.get()) b->setEnabled(false);  // it cannot be collected twice
    // At 80 units per second, 0.05 s allows a dash of roughly 4 units.
    invoke(ENG_SELF(MoveCoinAway), kTurnAwayDelay);
}

void coinControl::MoveCoinAway() {
    moveToPlayer = false;
    moveToCoinTarget = true;
}

void coinControl::DestoryCoin() {
    if (eng::BoxCollider* b = box.get()) b->setEnabled(false);
    if (eng::GameObject* o = coinObj.get()) o->setActive(false);
}

void coinControl::resetSize() {
    if (eng::BoxCollider* b = box.get()) b->setSize(normalSize);
}

void coinControl::CallStart() { gameObject()->setActive(true); }

void coinControl::onMagenetPower(void*, const eng::EventArgs&) {
    isONMagetPower = true;
    if (eng::BoxCollider* b = box.get()) b->setSize(kMagnetSize);
}

void coinControl::offMagenetPower(void*, const eng::EventArgs&) {
    isONMagetPower = false;
    resetSize();
}

void coinControl::onGameEnd(void*, const eng::EventArgs&) {
    if (eng::BoxCollider* b = box.get()) b->setEnabled(true);
    if (eng::GameObject* o = coinObj.get()) o->setActive(true);
}

void coinControl::OnBecameVisible() { isRotate = true; }

void coinControl::OnBecameInvisible() {
    invoke(ENG_SELF(DestoryCoin), kHideDelay);
    isRotate = false;
}

void coinControl::resetStatics() {
    turnCount = 0;
    isONMagetPower = false;
    newOffset = glm::vec3(-320.0f, 500.0f, 860.0f);
}

ENG_RESET_STATICS(&coinControl::resetStatics);
