// The four power-ups on the runner: what a pickup starts, what the end of its bar undoes. The
// bars themselves drain elsewhere and call the ends; the HUD shows the notice, badges and bars.
#include "common/saved_keys.h"
#include "common/sound_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "run/coin_control.h"
#include "run/game_controller.h"
#include "run/ingame_hud_port.h"
#include "run/player_camera.h"
#include "run/player_controller.h"
#include "track/obstacle_generator.h"

namespace {

constexpr float kJetPackVolume = 0.5f;

IngameHudPort* hud() { return IngameHudPort::Static; }

void showObject(eng::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

// The notice, the badge and a full bar of a power-up that has just been picked up.
void announce(PowerUpKind kind, const char* notice, bool refillBar) {
    IngameHudPort* h = hud();
    if (!h) return;
    h->setPowerUpIndicatorText(notice);
    h->ShowPowerIndicatorAnim();
    h->showPowerBadge(kind, true);
    if (refillBar) h->setPowerBarFill(kind, 1.0f);
}

// The badge hidden and the bar full again for the next pickup.
void retire(PowerUpKind kind) {
    IngameHudPort* h = hud();
    if (!h) return;
    h->setPowerBarFill(kind, 1.0f);
    h->showPowerBadge(kind, false);
}

void setJetPackVolume(float volume) {
    if (SoundController::Static && SoundController::Static->jetPackSound)
        SoundController::Static->jetPackSound->setVolume(volume);
}

}  // namespace

void PlayerController::startMagnet() {
    if (hud()) {
        hud()->setPowerUpIndicatorText("Magnet Power");
        hud()->ShowPowerIndicatorAnim();
    }
    showObject(powerObj_Magnet, true);
    PlaySound("PickUp");
    Saved::decrement(Keys::MissionMagnetPowerCount);
    if (hud()) {
        hud()->showPowerBadge(PowerUpKind::Magnet, true);
        hud()->setPowerBarFill(PowerUpKind::Magnet, 1.0f);
    }
    isMagnetIndicator = true;
    switchOnMagnetPower.raise();
}

void PlayerController::startMultiplier() {
    announce(PowerUpKind::Multiplier, " Score Multiplier", true);
    PlaySound("PickUp");
    Saved::decrement(Keys::Mission2XPowerCount);
    // A second multiplier while one is on only refills the bar.
    if (!isMultiplierIndicator && hud()) hud()->setMultiplierValue(hud()->getMultiplierValue() * 2.0f);
    isMultiplierIndicator = true;
}

void PlayerController::startPowerJump() {
    announce(PowerUpKind::JumpMode, "Jump Shoe", true);
    PlaySound("PickUp");
    powerJump = true;
    Saved::decrement(Keys::MissionJumpPowerCount);
    isJumpModeIndicator = true;
    showObject(shoe1, true);
    showObject(shoe2, true);
}

void PlayerController::startJetPack() {
    if (hud()) {
        hud()->setPowerUpIndicatorText(" JetPack Power");
        hud()->ShowPowerIndicatorAnim();
    }
    showObject(powerObj_JetPack, true);
    CurrentState = PlayerStates::fly;
    presentSpeed = speed;
    PlaySound("PickUp");
    setJetPackVolume(kJetPackVolume);
    Saved::decrement(Keys::MissionFlyPowerCount);
    // The fly bar is not refilled here: every flight's end leaves it full.
    if (hud()) hud()->showPowerBadge(PowerUpKind::FlyMode, true);
    isFlyModeIndicator = true;
    FireTrigger("JetPackJump");
    if (GameController* gc = GameController::Static) {
        gc->GenerateCoins_FlyMode();
        gc->stopObsticalIns = true;
    }
}

void PlayerController::switchOffMagnet() {
    if (hud()) hud()->setPowerBarFill(PowerUpKind::Magnet, 1.0f);
    coinControl::isONMagetPower = false;
    isMagnetIndicator = false;
    showObject(powerObj_Magnet, false);
    if (hud()) hud()->showPowerBadge(PowerUpKind::Magnet, false);
    switchOFFMagnetPower.raise();
}

void PlayerController::switchOffMultiplier() {
    retire(PowerUpKind::Multiplier);
    isMultiplierIndicator = false;
    if (hud()) hud()->setMultiplierValue(static_cast<float>(Saved::get(Keys::MultiplierCount_Ingame)));
}

void PlayerController::JetPackPowerReset() {
    if (PlayerCamera::Static) PlayerCamera::Static->currentCam = PlayerCamera::Cam::NormalCam;
    retire(PowerUpKind::FlyMode);
    isFlyModeIndicator = false;
    FireTrigger("JetPackLand");
    showObject(powerObj_JetPack, false);
    setJetPackVolume(0.0f);
    CurrentState = PlayerStates::PlayerAlive;  // falls from flight height
    startCoroutine(RecoverySpeed());
    if (ObstacleGenerator::Static) ObstacleGenerator::Static->resetObstacles();
    DestroyUpCoins.raise();
}

void PlayerController::PowerJumpReset() {
    powerJump = false;
    retire(PowerUpKind::JumpMode);
    isJumpModeIndicator = false;
    showObject(shoe1, false);
    showObject(shoe2, false);
}
