#include "run/auto_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/player_settings.h"
#include "common/run_types.h"
#include "common/saved_keys.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui_system.h"
#include "run/game_controller.h"
#include "run/play_game_manager.h"
#include "run/player_controller.h"
#include "run/player_obstacle_check.h"

using autoplay::Thing;
using autoplay::ThingKind;

namespace {

// Ray heights above the ground: each kind of obstacle is crossed by at least one of them (low
// ones end at 0.65..0.9, bars span 1.1..2.3, pads are 0.3 tall, walls and vans stand higher).
constexpr float kHeights[] = {0.15f, 0.45f, 0.8f, 1.15f, 1.45f, 1.9f, 2.6f, 3.3f};
// Off the lane's centre, for things that only reach into the lane (animals, wide loads).
constexpr float kEdgeOffset = 0.3f;
constexpr float kEdgeHeights[] = {0.45f, 1.45f};
// Rays start this far behind the runner: no box is deeper, so none beside it hides around the start.
constexpr float kBehind = 10.0f;
constexpr int kHitsPerRay = 12;
constexpr float kStepInto = 0.02f;  // the next cast starts inside the last hit, which it then skips
// A box that moved further than this between two frames was moved there (a pooled reuse).
constexpr float kTeleport = 6.0f;
// The side probe's reach (the runner's PlayerObstacleCheck casts this far).
constexpr float kProbeLength = 8.0f;
// Balls: thrown at a barrel or pot this far ahead in the runner's lane, at most every half second.
constexpr float kThrowNear = 2.0f;
constexpr float kThrowFar = 22.0f;
constexpr float kThrowGap = 0.5f;

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The world box of a collider; false for shapes the player does not know.
bool worldBox(const eng::Collider* c, glm::vec3& lo, glm::vec3& hi) {
    const eng::Transform* t = c->transform();
    if (const auto* box = dynamic_cast<const eng::BoxCollider*>(c)) {
        lo = glm::vec3(1e9f);
        hi = glm::vec3(-1e9f);
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner =
                box->center() + box->size() * 0.5f * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            const glm::vec3 w = t->transformPoint(corner);
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        return true;
    }
    const glm::vec3 scale = glm::abs(t->lossyScale());
    const float s = std::max({scale.x, scale.y, scale.z});
    if (const auto* sphere = dynamic_cast<const eng::SphereCollider*>(c)) {
        const glm::vec3 centre = t->transformPoint(sphere->center());
        lo = centre - glm::vec3(sphere->radius() * s);
        hi = centre + glm::vec3(sphere->radius() * s);
        return true;
    }
    if (const auto* capsule = dynamic_cast<const eng::CharacterController*>(c)) {
        const glm::vec3 centre = t->transformPoint(capsule->center());
        const float r = capsule->radius() * s;
        const float half = std::max(capsule->height() * 0.5f * s, r);
        lo = centre - glm::vec3(r, half, r);
        hi = centre + glm::vec3(r, half, r);
        return true;
    }
    return false;
}

// Sorts a collider the way the runner's contacts do (Parts of the tag, in the contacts' order);
// false for what the runner ignores.
bool classify(const eng::Collider* c, ThingKind& kind, bool& probe) {
    const eng::GameObject* o = c->gameObject();
    const std::string& tag = o->tag();
    probe = false;
    if (c->isTrigger()) {
        if (has(tag, "Coin")) {
            kind = ThingKind::Coin;
        } else if (has(tag, "Magnet") || has(tag, "Multiplier") || has(tag, "Projectile") || has(o->name(), "Projectile") ||
                   has(tag, "JumpMode") || has(tag, "FlyMode")) {
            kind = ThingKind::Pickup;
        } else if (has(tag, "Barrel") || has(tag, "Pots")) {
            kind = ThingKind::Breakable;
        } else {
            return false;
        }
        return true;
    }
    if (tag.empty() || has(tag, "Undefined")) return false;
    if (has(tag, "DoubleJump")) {
        kind = ThingKind::Pad;
        return true;
    }
    if (has(tag, "Animals") || has(tag, "Attacker") || has(tag, "Obstacle") || has(tag, "Car")) {
        kind = ThingKind::Deadly;
        probe = has(tag, "Obstacle");
        return true;
    }
    return false;
}

// Seconds a state of the runner's animator lasts, or `fallback` when it has no such state.
float stateLength(const eng::Animator* a, uint32_t hash, float fallback) {
    const eng::AnimatorController* c = a ? a->runtime().controller() : nullptr;
    const int i = c ? c->findState(hash) : -1;
    if (i < 0) return fallback;
    const eng::AnimState& s = c->states()[static_cast<std::size_t>(i)];
    return s.length / std::max(0.01f, s.speed * a->speed);
}

std::string oneDecimal(float v) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", static_cast<double>(v));
    return text;
}

}  // namespace

AutoPlayer::AutoPlayer() {
    // Room for a busy stretch of track, so steady frames allocate nothing.
    mThings.reserve(128);
    mSeen.reserve(256);
    mTracks.reserve(128);
    mNextTracks.reserve(128);
}

void AutoPlayer::beginFrame() {
    ++mFrame;
    releaseKeys();
    GameController* gc = GameController::Static;
    PlayerController* runner = PlayGameManager::Static ? PlayGameManager::Static->playerScript.get() : nullptr;
    followRun(gc, runner);
    const bool running = gc && runner && gc->currentGameState == GameState::Playing && !gc->isGamePaused &&
                         (runner->CurrentState == PlayerStates::PlayerAlive || runner->CurrentState == PlayerStates::fly);
    if (running) {
        steer(*runner);
    } else {
        mTracks.clear();
        answerScreens(gc);
    }
}

void AutoPlayer::releaseKeys() {
    for (eng::Key k : mHeld) eng::Input::keyEvent(k, false);
    mHeld.clear();
}

void AutoPlayer::press(eng::Key key) {
    // Through the keyboard like a player: the key bound to that game key, if any is.
    const eng::Key physical = PlayerSettings::physicalKeyFor(key);
    if (physical == eng::Key::Unknown) return;
    eng::Input::keyEvent(physical, true);
    mHeld.push_back(physical);
    ++mKeyPresses;
}

void AutoPlayer::followRun(GameController* gc, PlayerController* runner) {
    // A scene load ended the run we were following (a reload, or the results screen's buttons).
    if (mRunActive && (!mRunController || mRunController.get() != gc)) endRun(true);
    if (!gc || !runner) return;
    const bool up = runner->CurrentState == PlayerStates::PlayerAlive || runner->CurrentState == PlayerStates::fly;
    const bool alive = gc->currentGameState == GameState::Playing && up;
    const float z = runner->transform()->position().z;
    if (!mRunActive) {
        if (!alive) return;
        mRunActive = true;
        mRunController = gc;
        mRunner = runner;
        mCurrent = RunRecord{};
        mStartZ = mEndZ = z;
        mStartWallet = Saved::get(Keys::TotalCoins);
        mStartPowerUps = powerUpCounts();
        mWasUp = true;
        return;
    }
    // Game time spent running (the last frame's share), not on the screens between crashes.
    if (alive) {
        mCurrent.seconds += eng::Time::deltaTime();
        mEndZ = z;
    }
    // A crash stops the runner itself; a pause only stops the run.
    if (mWasUp && !up && gc->currentGameState == GameState::Playing) ++mCurrent.crashes;
    mWasUp = up;
    // The run is over once the results screen offers the next one (or the run state says so).
    if (!alive && (gc->currentGameState == GameState::GameOver || eng::UiSystem::instance().findButton("PlayAgain")))
        endRun(true);
}

int AutoPlayer::powerUpCounts() {
    // Each pickup counts its power-up mission down by one.
    return Saved::get(Keys::MissionMagnetPowerCount) + Saved::get(Keys::Mission2XPowerCount) +
           Saved::get(Keys::MissionJumpPowerCount) + Saved::get(Keys::MissionFlyPowerCount);
}

int AutoPlayer::runCoins(const PlayerController* runner) const {
    // A run still going has banked nothing yet: its runner holds the count.
    if (mRunActive && runner && !mCurrent.finished) return runner->Coin;
    // The results screen banks the run's coins; a continue took its price from the same wallet.
    const int banked = Saved::get(Keys::TotalCoins) - mStartWallet + mCurrent.continues * GameData::Coin_relive;
    return std::max(0, banked);
}

void AutoPlayer::endRun(bool finished) {
    if (!mRunActive) return;
    mCurrent.finished = finished;
    mCurrent.distance = mEndZ - mStartZ;
    mCurrent.coins = finished ? runCoins(nullptr) : runCoins(mRunner.get());
    mCurrent.powerUps = std::max(0, mStartPowerUps - powerUpCounts());
    mRunActive = false;
    mRuns.push_back(mCurrent);
    eng::Log::info(eng::logText("autoplay: run ", mRuns.size(), finished ? " over after " : " still going after ",
                                oneDecimal(mCurrent.seconds), " s: distance ", std::lround(mCurrent.distance), ", coins ",
                                mCurrent.coins, ", crashes ", mCurrent.crashes, ", continues ", mCurrent.continues,
                                ", power-ups ", mCurrent.powerUps));
    mRunController.reset();
    mRunner.reset();
}

void AutoPlayer::finish() { endRun(false); }

autoplay::RunnerSnapshot AutoPlayer::snapshot(const PlayerController& runner) const {
    autoplay::RunnerSnapshot s;
    const eng::CharacterController* body = runner.gameObject()->getComponent<eng::CharacterController>();
    s.position = runner.transform()->position();
    for (int i = 0; i < 3; ++i) s.lanes[i] = runner.LanesPositions[i];
    s.lane = static_cast<int>(runner.currentLane);
    s.laneShift = runner.laneShiftSpeed;
    s.fixedStep = eng::Time::fixedDeltaTime();
    s.flying = runner.CurrentState == PlayerStates::fly;
    s.grounded = s.flying || (body && body->isGrounded());
    s.jumpPending = PlayGameManager::Static && PlayGameManager::Static->isJump;
    s.launchPending = PlayerController::doubleJump;
    // Forward rate as the runner's physics step computes it; in the air it keeps its take-off rate.
    const float factor = s.flying ? runner.TopSpeed : runner.speed;
    const float groundRate = 10.0f * factor * factor * s.fixedStep;
    s.forwardSpeed = !s.grounded && runner.moveDirection.z > 0.0f ? runner.moveDirection.z : groundRate;
    s.verticalSpeed = runner.moveDirection.y;
    s.gravity = runner.gravity;
    s.radius = body ? body->radius() : 0.35f;
    s.standing = {runner.StandingPosition.y - runner.StandingHeight * 0.5f,
                  runner.StandingPosition.y + runner.StandingHeight * 0.5f};
    s.low = {runner.DownPosistion.y - runner.DownHeight * 0.5f, runner.DownPosistion.y + runner.DownHeight * 0.5f};
    s.restY = -s.standing.bottom;  // the ground's top is at 0
    s.jumpSpeed = PlayerController::powerJump ? runner.jumpSpeed + runner.powerJumpSpeed : runner.jumpSpeed;
    s.launchSpeed = runner.jumpSpeed + runner.powerJumpSpeed;

    const eng::Animator* anim = runner.playerAnimator;
    s.rollLength = stateLength(anim, PlayerController::RollState, 0.8f);
    if (anim) {
        const uint32_t state = anim->currentStateFullPathHash();
        const float left = std::clamp(1.0f - anim->normalizedTime(), 0.0f, 1.0f);
        if (state == PlayerController::RollState || state == PlayerController::SlideState)
            s.lowLeft = left * stateLength(anim, state, 0.8f);
    }
    if (runner.ObstacleCheck) s.probeOffset = std::fabs(runner.ObstacleCheck->charPositionOffset.z);
    s.probeLength = kProbeLength;
    // Keys pressed now act after the fixed steps of this frame, which run on the old input.
    const float frameReal = eng::Time::unscaledDeltaTime() > 0.0f ? eng::Time::unscaledDeltaTime() : 1.0f / 60.0f;
    s.frameSteps = eng::Time::timeScale() * std::min(frameReal, eng::Time::maximumDeltaTime()) / s.fixedStep;
    s.latencySteps = static_cast<int>(std::lround(s.frameSteps));
    return s;
}

void AutoPlayer::look(const PlayerController& runner, float forwardSpeed) {
    mSeen.clear();
    mThings.clear();
    mNextTracks.clear();
    const glm::vec3 p = runner.transform()->position();
    const float length = std::max(lookAhead, forwardSpeed * (mPlanner.horizon + 0.5f)) + kBehind;

    auto cast = [&](float x, float y) {
        glm::vec3 origin(x, y, p.z - kBehind);
        float left = length;
        for (int i = 0; i < kHitsPerRay && left > 0.0f; ++i) {
            eng::RaycastHit hit;
            if (!eng::Physics::raycast(origin, glm::vec3(0.0f, 0.0f, 1.0f), hit, left, ~0u, true)) break;
            if (hit.collider) add(hit.collider, runner);
            const float advance = hit.distance + kStepInto;
            origin.z += advance;
            left -= advance;
        }
    };
    for (float laneX : runner.LanesPositions) {
        for (float y : kHeights) cast(laneX, y);
        // In flight the runner is far above the obstacles: look at its own height too.
        if (p.y > kHeights[std::size(kHeights) - 1]) {
            for (float dy : {-0.9f, -0.3f, 0.3f}) cast(laneX, p.y + dy);
        }
        for (float y : kEdgeHeights) {
            cast(laneX - kEdgeOffset, y);
            cast(laneX + kEdgeOffset, y);
        }
    }
    // This look's boxes are what the next one measures movement against.
    std::swap(mTracks, mNextTracks);
}

void AutoPlayer::add(const eng::Collider* collider, const PlayerController& runner) {
    if (std::find(mSeen.begin(), mSeen.end(), collider) != mSeen.end()) return;
    mSeen.push_back(collider);
    if (collider->gameObject() == runner.gameObject()) return;
    Thing thing;
    if (!classify(collider, thing.kind, thing.stopsSideProbe)) return;
    if (!worldBox(collider, thing.min, thing.max)) return;
    // Movement since the last frame's look (a frame of game time), for colliders seen in both.
    const glm::vec3 centre = 0.5f * (thing.min + thing.max);
    for (const Track& t : mTracks) {
        if (t.frame != mFrame - 1 || !(t.collider == collider)) continue;
        const glm::vec3 moved = centre - t.centre;
        const float dt = eng::Time::deltaTime();
        if (dt > 1e-5f && glm::length(moved) < kTeleport) thing.velocity = moved / dt;
        break;
    }
    mNextTracks.push_back(Track{const_cast<eng::Collider*>(collider), centre, mFrame});
    mThings.push_back(thing);
}

void AutoPlayer::steer(PlayerController& runner) {
    const autoplay::RunnerSnapshot snap = snapshot(runner);
    look(runner, snap.forwardSpeed);
    const autoplay::Choice choice = mPlanner.decide(snap, mThings);
    if (mFrame < mLookingAwayUntil) return;
    if (choice.keys.any() && blunderEvery > 0 && ++mMovesWanted % blunderEvery == 0) {
        mLookingAwayUntil = mFrame + blunderFrames;
        return;
    }
    if (choice.keys.left) press(eng::Key::Left);
    if (choice.keys.right) press(eng::Key::Right);
    if (choice.keys.jump) press(eng::Key::Up);
    if (choice.keys.roll) press(eng::Key::Down);
    throwAtBreakables(runner, snap);
}

void AutoPlayer::throwAtBreakables(const PlayerController& runner, const autoplay::RunnerSnapshot& snap) {
    const GameController* gc = GameController::Static;
    if (!gc || gc->TotalProjectileCount <= 0 || snap.flying) return;
    const float now = eng::Time::time();
    if (now - mLastThrowTime < kThrowGap) return;
    const float x = runner.LanesPositions[std::clamp(snap.lane, 0, 2)];
    for (const Thing& t : mThings) {
        if (t.kind != ThingKind::Breakable) continue;
        if (t.max.x < x - snap.radius || t.min.x > x + snap.radius) continue;
        const float ahead = t.min.z - (snap.position.z + snap.radius);
        if (ahead < kThrowNear || ahead > kThrowFar) continue;
        press(eng::Key::Space);
        mLastThrowTime = now;
        return;
    }
}

void AutoPlayer::answerScreens(GameController* gc) {
    const bool canPay = Saved::get(Keys::TotalCoins) >= GameData::Coin_relive &&
                        (continuesPerRun < 0 || mCurrent.continues < continuesPerRun);
    // A player pays for a continue when the wallet allows, declines otherwise, then plays again;
    // on the main menu (a first run, or "Home") it starts one, and a pause (the window lost its
    // focus) it resumes. An advert it closes as soon as it can.
    const char* wanted = nullptr;
    for (const char* name : {"AdClose", "AdVideoClose", "CoinsContinues", "NoCoinsGameOver", "CloseContinuePanel",
                             "PlayAgain", "PlayButton", "NoGiveUp"}) {
        if (std::string_view(name) == "CoinsContinues" && !canPay) continue;
        if (std::string_view(name) == "NoGiveUp" && (!gc || gc->currentGameState != GameState::Pause)) continue;
        // The main menu's play button, unless a "PlayAgain" reload is about to start the run itself.
        if (std::string_view(name) == "PlayButton" &&
            (GameData::PlayAgain || (gc && gc->currentGameState != GameState::SelectPlayer)))
            continue;
        // "PlayAgain" reloads the scene; once asked, wait for the reload rather than ask twice.
        if (std::string_view(name) == "PlayAgain" && gc && mReloadAsked == gc) continue;
        if (eng::UiSystem::instance().findButton(name)) {
            wanted = name;
            break;
        }
    }
    eng::GameObject* button = wanted ? eng::UiSystem::instance().findButton(wanted) : nullptr;
    if (!button || !(mShownButton == button)) {
        mShownButton = button;
        mShownSince = mFrame;
        return;
    }
    // A player takes a moment to read a screen, and presses one button at a time.
    if (mFrame - mShownSince < buttonDelayFrames || mFrame - mLastButtonFrame < buttonDelayFrames) return;
    mLastButtonFrame = mFrame;
    mShownButton.reset();
    ++mButtonPresses;
    if (std::string_view(wanted) == "CoinsContinues") ++mCurrent.continues;
    if (std::string_view(wanted) == "PlayAgain") mReloadAsked = gc;
    const bool startsRun = std::string_view(wanted) == "PlayAgain" || std::string_view(wanted) == "PlayButton";
    if (startsRun && beforeNextRun) beforeNextRun();
    eng::UiSystem::instance().click(button);
}
