// The runner's contacts: what a trigger volume or a solid it runs into does, the crash and its
// hand-over to the continue screen, the respawn after a continue and its immunity.
#include <string>
#include <string_view>

#include "common/pim_helper.h"
#include "common/saved_keys.h"
#include "common/sound_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/fx/particle_emitter.h"
#include "platform/physics/collider.h"
#include "platform/pool/object_pool.h"
#include "platform/render/mesh_renderer.h"
#include "run/coin_control.h"
#include "run/game_controller.h"
#include "run/ingame_hud_port.h"
#include "run/player_enemy_controller.h"
#include "run/play_game_manager.h"
#include "run/player_enemy_controller.h"
#include "run/player_controller.h"
#include "track/create_pool_terrains.h"
#include "track/obstacle_generator.h"

namespace {

constexpr int kPooledRootSearchDepth = 6;  // the object and five ancestors
constexpr float kPadRelaunchGap = 0.1f;
constexpr float kSparkleTime = 0.5f;
constexpr float kMagnetCoinDelay = 0.1f;
constexpr float kSeriesReset = 5.0f;
constexpr float kContinueAfterCrash = 1.5f;
constexpr float kContinueAfterCarCrash = 2.0f;
constexpr float kCarCrashRise = 3.0f;
constexpr float kLowCrashHeight = 1.28f;
constexpr float kHighCrashHeight = 4.4f;
constexpr float kLowBand = 3.0f;   // below: put back on the ground
constexpr float kHighBand = 6.0f;  // from here: put back on the lower deck
constexpr float kDespawnCrashed = 1.0f;
constexpr float kRespawnDelay = 1.0f;
constexpr float kRespawnSpeed = 4.0f;
constexpr float kImmunityTime = 3.0f;
constexpr float kBlinkHalfPeriod = 0.1f;  // seconds of game time shown, then hidden

// Plain case-sensitive substring match, so a tag may carry extra text: "CoinRow" passes for
// "Coin".
bool has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Looked up afresh on each call and may be null, which is why the callers test it before use.
IngameHudPort* hud() { return IngameHudPort::Static; }

}  // namespace

// Sorts a touched volume by tag. The tests are substring matches tried from top to bottom and the
// first match wins, so a tag holding both "Coin" and "Magnet" counts as a coin. A tag that matches
// nothing is ignored.
void PlayerController::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()) return;
    eng::GameObject* o = other->gameObject();
    const std::string& tag = o->tag();
    if (has(tag, "Coin")) {
        CoinContact(o);
    } else if (has(tag, "Magnet")) {
        startMagnet();
        eng::GameObject::destroy(o);
    } else if (has(tag, "Multiplier")) {
        startMultiplier();
        eng::GameObject::destroy(o);
    } else if (has(tag, "Projectile") || has(o->name(), "Projectile")) {
        // The ten projectiles need a game controller to be counted, but the sound and the removal
        // of the pickup happen either way.
        if (GameController* gc = GameController::Static) {
            gc->TotalProjectileCount += 10;
            if (hud()) hud()->UpdateProjectileCountText(gc->TotalProjectileCount);
        }
        PlaySound("PickUp");
        o->setActive(false);
        eng::GameObject::destroy(o);
    } else if (has(tag, "JumpMode")) {
        startPowerJump();
        eng::GameObject::destroy(o);
    } else if (has(tag, "FlyMode")) {
        startJetPack();
        eng::GameObject::destroy(o);
    } else if (has(tag, "Barrel")) {
        BarrelOrPot(o, true);
    } else if (has(tag, "Pots")) {
        BarrelOrPot(o, false);
    }
}

// Without the magnet the coin is counted and removed at once. With it, the coin is sent towards
// the runner and enbleCoinParticle does the counting 0.1 s later. The sound and the mission count
// belong to the contact itself, so both paths share them.
void PlayerController::CoinContact(eng::GameObject* coin) {
    coinControl* c = coin->getComponent<coinControl>();
    if (isMagnetIndicator) {
        if (c) c->MoveToPlayer();
        invoke(ENG_SELF(enbleCoinParticle), kMagnetCoinDelay);
    } else {
        ++Coin;
        if (hud()) hud()->setInGameCoinCount(Coin);
        startCoinSparkle();
        if (c) c->DestoryCoin();
        invoke(ENG_SELF(disEnbleCoinParticle), kSparkleTime);
    }
    if (SoundController::Static) SoundController::Static->playCoinSound();
    Saved::decrement(Keys::MissionCoinsCount);
}

// The delayed half of CoinContact for a magnet coin. The mission count was already lowered at the
// contact and must not be lowered again here.
void PlayerController::enbleCoinParticle() {
    ++Coin;
    if (hud()) hud()->setInGameCoinCount(Coin);
    startCoinSparkle();
    invoke(ENG_SELF(disEnbleCoinParticle), kSparkleTime);
}

void PlayerController::disEnbleCoinParticle() { stopCoinSparkle(); }

// stopCoinSparkle leaves an object that has an emitter active, so later coins take the play
// branch. An object without an emitter is switched off there and on again here.
void PlayerController::startCoinSparkle() {
    if (!coinParticle) return;
    eng::ParticleEmitter* sparkle = coinParticle->getComponent<eng::ParticleEmitter>();
    if (!coinParticle->activeSelf()) {
        coinParticle->setActive(true);  // an emitter plays as it is shown
    } else if (sparkle) {
        sparkle->play();  // a fresh burst for every coin
    }
}

void PlayerController::stopCoinSparkle() {
    if (!coinParticle) return;
    // Twinkles already out finish their short lives; without an emitter the sparkle just goes.
    if (eng::ParticleEmitter* sparkle = coinParticle->getComponent<eng::ParticleEmitter>())
        sparkle->stop();
    else
        coinParticle->setActive(false);
}

// Breaks a barrel or pot and makes the runner stumble. Both kinds share one touch count, so two
// pots and a barrel make a series of three. Unlike Crash, a deadly touch here opens the continue
// screen at once and leaves the runner's position alone.
void PlayerController::BarrelOrPot(eng::GameObject* breakable, bool barrel) {
    GameController* gc = GameController::Static;
    if (barrel) {
        Saved::decrement(Keys::MissionDestroyBarrelCount);
        isBarrelBroken = true;
        if (gc) gc->GenerateBrokenBarrel();
    } else {
        isPotBroken = true;
        Saved::decrement(Keys::MissionDestroyPotsCount);
        if (gc) gc->GenerateBrokenPots();
    }
    // -1, 0 or 1: the left stumble is twice as likely.
    FireTrigger(eng::Random::range(-1, 2) >= 0 ? "HitLeft" : "HitRight");
    PlaySound("Pot");
    // Logged before the increment, so a series that opens with a barrel logs 0.
    if (barrel) eng::Log::info("Barrel Count  " + std::to_string(barrelPotTouche_Count));
    ++barrelPotTouche_Count;
    // The third touch of a series is deadly, so respawn immunity covers it as well.
    if (barrelPotTouche_Count == hitCount && !IgnoreCollisions) {
        CurrentState = PlayerStates::PlayerDead;
        PlayerEnemyController::onRunnerCrashed();
        FireTrigger("CrashBack");
        if (gc) gc->ONGameEnd();
        PlayerEnemyController::onRunnerCrashed();
        if (hud()) hud()->ContinueScreen();
    }
    // Asked for on every touch, deadly or not, so that touches spread far apart do not add up to a
    // crash.
    invoke(ENG_SELF(ResetBarrelPotCount), kSeriesReset);
    eng::GameObject::destroy(breakable);
}

void PlayerController::ResetBarrelPotCount() { barrelPotTouche_Count = 0; }

// Handles solids met during the controller's move. Untagged ones are dropped first, then jump pads
// are dealt with, and only the deadly tags go on to Crash.
void PlayerController::OnControllerColliderHit(const eng::ControllerColliderHit& hit) {
    // Only the runner's own move counts; a crash earlier in the same move ends it.
    if (CurrentState != PlayerStates::PlayerAlive && CurrentState != PlayerStates::fly) return;
    if (!hit.gameObject) return;
    const std::string& tag = hit.gameObject->tag();
    if (tag.empty() || tag == "Untagged" || has(tag, "Undefined")) return;
    if (has(tag, "DoubleJump")) {
        const float now = eng::Time::timeSinceLevelLoad();
        // One pad can be reported several times in quick succession. After a launch at 12.00 s a
        // hit at 12.05 s is ignored, while one at 12.20 s launches again. Ignored hits do not move
        // lastTriggerJumpTime, so they cannot prolong the gap.
        if (now - lastTriggerJumpTime > kPadRelaunchGap) {
            if (hit.collider) hit.collider->setEnabled(false);
            lastTriggerJumpTime = now;
            doubleJump = true;
            if (PlayGameManager::Static) PlayGameManager::Static->isJump = true;
            PlaySound("jumpTrigger");
        }
        // Leaves for ignored pad hits too, so a pad never reaches the deadly tests below, whatever
        // else its tag contains.
        return;
    }
    if (has(tag, "Animals") || has(tag, "Attacker") || has(tag, "Obstacle") || has(tag, "Car")) Crash(hit);
}

// Ends the run on a deadly solid: settles the runner's height, starts the animation, schedules the
// continue screen, then marks the runner dead and sets the chaser on it. Immunity and the
// double-jump animation each leave early, before any of that.
void PlayerController::Crash(const eng::ControllerColliderHit& hit) {
    if (IgnoreCollisions) {
        // Immune after a respawn: run through it instead of being held up by it.
        if (hit.collider) hit.collider->setEnabled(false);
        return;
    }
    // Recorded before the double-jump test, so lastHitObj and the two sounds change even when the
    // runner passes through.
    lastHitObj = findPooledRoot(hit.gameObject->transform());
    PlaySound("hit");
    PlaySound("Cat");
    // The double-jump animation passes through deadly objects.
    if (AnimState() == DoubleJumpState) return;

    // Picks the height the runner is left at: 2.0 becomes 1.28, 6.0 becomes 4.4, and anything from
    // 3.0 up to just under 6.0 stays as it is.
    glm::vec3 p = transform()->position();
    if (p.y < kLowBand)
        p.y = kLowCrashHeight;
    else if (p.y >= kHighBand)
        p.y = kHighCrashHeight;
    transform()->setPosition(p);
    PlaySound("yun");

    if (has(hit.gameObject->tag(), "Car")) {
        FireTrigger("zhuangfei");
        invoke(ENG_SELF(ShowConScreen), kContinueAfterCarCrash);
        // Added to the height already corrected above, so a runner hit at 2.0 ends at 1.28 + 3.0 =
        // 4.28.
        transform()->setPosition(p + glm::vec3(0.0f, kCarCrashRise, 0.0f));
    } else {
        FireTrigger("CrashBack");
        invoke(ENG_SELF(ShowConScreen), kContinueAfterCrash);
    }
    GameController* gc = GameController::Static;
    if (gc) gc->ONGameEnd();
    // From here OnControllerColliderHit ignores further solids until latePlayerAliveOnRespwan sets
    // the state back.
    CurrentState = PlayerStates::PlayerDead;
    PlayerEnemyController::onRunnerCrashed();
    // Null when no "Destroy" tag was found above the solid; the solid then stays where it is.
    if (eng::GameObject* root = lastHitObj.get()) {
        eng::ObjectPool* pool = gc && gc->createPool ? gc->createPool->obstanclePool : nullptr;
        if (pool) pool->despawn(root, kDespawnCrashed);
    }
}

// Climbs from the object hit towards its ancestors and returns the nearest one whose tag contains
// "Destroy", or nullptr when the search depth or the hierarchy runs out first.
eng::GameObject* PlayerController::findPooledRoot(eng::Transform* t) {
    for (int i = 0; t && i < kPooledRootSearchDepth; ++i, t = t->parent())
        if (has(t->gameObject()->tag(), "Destroy")) return t->gameObject();
    return nullptr;
}

// Kept as a method of its own so that Crash can invoke it after a delay.
void PlayerController::ShowConScreen() {
    if (hud()) hud()->ContinueScreen();
}

void PlayerController::GameEnd() {
    if (hud()) hud()->showGameEndMenu();
}

// First half of coming back after a continue. Immunity starts now, but the runner stays in its
// dead state until latePlayerAliveOnRespwan runs 1 s later, so about 2 of the 3 immune seconds are
// left for running.
void PlayerController::RespwanPlayer() {
    isPlayerDead = false;
    invoke(ENG_SELF(latePlayerAliveOnRespwan), kRespawnDelay);
    eng::Time::setTimeScale(1.0f);
    startImmunity();
}

void PlayerController::latePlayerAliveOnRespwan() {
    speed = kRespawnSpeed;
    SoundController* sound = SoundController::Static;
    // The music comes back only if the player's music setting is on.
    if (sound && sound->bgSound && GameData::Music_state) sound->bgSound->setEnabled(true);
    FireTrigger("Run");
    PlayerEnemyController::onRunnerRespawned();
    CurrentState = PlayerStates::PlayerAlive;
    PlayerEnemyController::onRunnerRespawned();
    startCoroutine(RecoverySpeed());
    if (GameController::Static) GameController::Static->ON_GAME_Start();
    IngameHudPort::isGameEnd = false;
    if (ObstacleGenerator::Static) ObstacleGenerator::Static->resetObstacles();
}

// Starts the immune period, or starts it over if one is still running.
void PlayerController::startImmunity() {
    IgnoreCollisions = true;
    // Without this the older callback would end the new period early: with respawns at 0 s and 2
    // s, immunity would stop at 3 s instead of 5 s.
    if (immunityRoutine) stopCoroutine(immunityRoutine);
    immunityRoutine = startCoroutine(PimHelper::waitThenCallback(kImmunityTime, [this] {
        IgnoreCollisions = false;
        // Zero means no routine is pending, so the next startImmunity does not try to stop a
        // finished one.
        immunityRoutine = 0;
    }));
}

// Blinks the runner while it is immune. The second branch matters when immunity ends during a
// hidden half, as the runner would otherwise stay invisible.
void PlayerController::Update() {
    if (IgnoreCollisions) {
        const float phase = eng::Time::time() / kBlinkHalfPeriod;
        // Even tenths of a second show the runner and odd ones hide it: at 12.25 s the phase is
        // 122, shown; at 12.34 s it is 123, hidden.
        showRunner(static_cast<long long>(phase) % 2 == 0);
    } else if (runnerHidden) {
        showRunner(true);
    }
}

// Update calls this every frame while blinking, so runnerHidden remembers the last state and the
// renderers are touched only on a change.
void PlayerController::showRunner(bool shown) {
    if (runnerHidden == !shown) return;
    runnerHidden = !shown;
    for (const eng::Handle<eng::MeshRenderer>& h : renderers)
        if (eng::MeshRenderer* r = h.get()) r->setEnabled(shown);
}
