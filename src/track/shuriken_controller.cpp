/*
 * Moves a thrown ball frame by frame and ends it on the first thing that stops it. Update moves
 * and spins the ball, then casts the look-ahead ray from the new position and hands a hit to
 * breakObject. Contacts, leaving the view and the timer set in Start are separate ways to end.
 * Because several of them can fall in one frame, the ray and contact paths first check whether the
 * ball is already destroyed.
 */
#include "track/shuriken_controller.h"

#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/static_reset.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/pool/templates.h"
#include "common/saved_keys.h"
#include "common/sound_controller.h"
#include "track/breakables_port.h"

namespace {
constexpr glm::vec3 kSpin{0.0f, 0.0f, 60.0f};

// Matches any part of the tag, so a longer tag that contains the word counts too.
bool tagHas(const eng::GameObject* o, std::string_view part) { return o->tag().find(part) != std::string::npos; }

void playPot() {
    if (SoundController::Static) SoundController::Static->playSoundFromName("Pot");
}
}  // namespace

void ShurikenController::Start() {
    thisTransform = transform();
    // Replaces whatever rotationDirection held before; 60 degrees per frame is a full turn every 6
    // frames.
    rotationDirection = kSpin;
    eng::GameObject::destroy(gameObject(), kLifetime);
}

void ShurikenController::Update() {
    thisTransform->translate({0.0f, 0.0f, speed * eng::Time::deltaTime()});
    // Per frame, not per second: the spin is a look, and turning about z keeps the flight line.
    thisTransform->rotate(rotationDirection);
    checkCollisionWithRay();
}

void ShurikenController::checkCollisionWithRay() {
    if (gameObject()->isDestroyed()) return;  // already broke something this frame
    if (!thisTransform) thisTransform = transform();
    // Cleared first, so a miss does not leave an earlier frame's object in this public field.
    hit = eng::RaycastHit{};
    // Barrels and pots are trigger volumes, so the look-ahead sees triggers.
    if (!eng::Physics::raycast(thisTransform->position() + rayOffset, {0.0f, 0.0f, 1.0f}, hit, kLookAhead, ~0u, true))
        return;
    if (hit.gameObject) breakObject(hit.gameObject);
}

void ShurikenController::breakObject(eng::GameObject* target) {
    const bool barrel = tagHas(target, "Barrel");
    // Any other object on the ray is ignored and the ball flies on.
    if (!barrel && !tagHas(target, "Pots")) return;
    BreakablesPort* port = BreakablesPort::current();
    if (barrel) {
        // The position is stored before the port call, because the placement of the broken piece
        // reads it.
        brokenBarrrel = target->transform()->position();
        if (port) {
            port->GenerateBrokenBarrel();
        } else {
            ENG_WARN_ONCE("ShurikenController: no breakables port; the barrel leaves no piece");
        }
    } else {
        brokenPot = target->transform()->position();
        if (port) {
            port->GenerateBrokenPots();
        } else {
            ENG_WARN_ONCE("ShurikenController: no breakables port; the pot leaves no piece");
        }
    }
    playPot();
    eng::GameObject::destroy(target);
    eng::GameObject::destroy(gameObject());
    // Uses the flag worked out at the top, so the target is not read again after its destruction.
    Saved::decrement(barrel ? Keys::DailyMissionDestroyBarrelCount : Keys::DailyMissionDestroyPotsCount);
}

void ShurikenController::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.gameObject || !tagHas(collision.gameObject, "Obstacle") || gameObject()->isDestroyed()) return;
    if (!particalEffect.empty()) {
        // The offset pulls the effect back along z: a ball at z 40 shows it at 37.5.
        const glm::vec3 at = transform()->position() + kEffectOffset;
        // glm takes w first, so this quaternion means no rotation; a null result leaves nothing to
        // time out.
        if (eng::GameObject* effect = eng::Templates::instantiate(particalEffect, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)))
            eng::GameObject::destroy(effect, kEffectLifetime);
    }
    eng::GameObject::destroy(gameObject());
}

void ShurikenController::OnBecameInvisible() { eng::GameObject::destroy(gameObject()); }

void ShurikenController::resetStatics() {
    brokenBarrrel = glm::vec3(0.0f);
    brokenPot = glm::vec3(0.0f);
}

ENG_RESET_STATICS(&ShurikenController::resetStatics);
