// The placement half of the run controller: power-ups on a rhythm, the bonus jet pack, the
// thrown ball, broken pieces of barrels and pots, and coin groups. Everything placed here is a
// plain copy of a template, not pooled; each lives by its own rule (pickups until taken, broken
// pieces 1.0 s, flight coins until the flight ends).
#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "common/pim_events.h"
#include "common/saved_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/pool/templates.h"
#include "run/game_controller.h"

#include "run/ingame_hud_port.h"
#include "run/player_controller.h"
#include "track/shuriken_controller.h"

namespace {
constexpr float kPickupHeight = 2.0f;
constexpr float kCoinBoostAhead = 50.0f;
constexpr float kBrokenPieceLife = 1.0f;
constexpr glm::vec3 kAheadOfRunner{0.0f, 0.0f, 2.0f};
constexpr glm::vec3 kPotPieceRise{0.0f, 2.0f, 0.0f};
constexpr float kCoinGroupHeight = 1.5f;
constexpr float kCoinGroupSpacing = 80.0f;
constexpr int kFlightGroups = 11;  // plus one per jet pack level
// The store tops the jet pack out far below this; a save edited (or damaged) to hold a huge
// level would otherwise lay a line of millions of groups in one frame.
constexpr int kMaxFlightLevel = 64;

const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// A copy of `name` at `position` with identity rotation, or nullptr (logged) when it is missing.
eng::GameObject* place(const std::string& name, const glm::vec3& position) {
    if (name.empty()) {
        ENG_WARN_ONCE("GameController: a placement template is not set");
        return nullptr;
    }
    return eng::Templates::instantiate(name, position, kIdentity);
}

// A copy of `name` in the template's own rotation, moved to `position`, destroyed `life` later.
eng::GameObject* placeForAWhile(const std::string& name, const glm::vec3& position, float life) {
    if (name.empty()) {
        ENG_WARN_ONCE("GameController: a placement template is not set");
        return nullptr;
    }
    eng::GameObject* o = eng::Templates::instantiate(name);
    if (!o) return nullptr;
    o->transform()->setPosition(position);
    eng::GameObject::destroy(o, life);
    return o;
}
}  // namespace

void GameController::GeneratePowerUps() {
    if (powerUps.empty()) {
        ENG_WARN_ONCE("GameController: no power-up templates");
        return;
    }
    const int r = eng::Random::range(0, static_cast<int>(powerUps.size()));
    const int k = eng::Random::range(0, 3);
    eng::GameObject* o = place(powerUps[static_cast<std::size_t>(r)],
                               {lanePositions[k], kPickupHeight, lastObjPosition.z});
    if (o) o->setName("powerUp" + std::to_string(newPowerUp));
    ++newPowerUp;
}

void GameController::GenerateJetPackPower() {
    eng::GameObject* o =
        place(coinBoostPower, {lanePositions[1], kPickupHeight, PlayerController::thisPosition.z + kCoinBoostAhead});
    if (o) o->setName("powerUp---coinBoost");
    ++newPowerUp;
}

void GameController::GenerateWeapon() {
    if (eng::Time::timeScale() < 1.0f) return;
    if (TotalProjectileCount < 1) return;
    eng::GameObject* ball = place(Projectile, PlayerController::thisPosition + ProjectileOffset);
    if (!ball) return;
    ball->setName("Projectile" + std::to_string(TotalProjectileCount));
    --TotalProjectileCount;
    if (IngameHudPort::Static) IngameHudPort::Static->UpdateProjectileCountText(TotalProjectileCount);
    PimEvents::raiseActionCall("projectileTween");
}

void GameController::GenerateBrokenBarrel() {
    glm::vec3 at = ShurikenController::brokenBarrrel;
    if (PlayerController::isBarrelBroken) {
        at = PlayerController::thisPosition + kAheadOfRunner;
        PlayerController::isBarrelBroken = false;
    }
    barrel = placeForAWhile(brokenBarrel, at, kBrokenPieceLife);
}

void GameController::GenerateBrokenPots() {
    glm::vec3 at = ShurikenController::brokenPot + kPotPieceRise;
    if (PlayerController::isPotBroken) {
        at = PlayerController::thisPosition + kAheadOfRunner;
        PlayerController::isPotBroken = false;
    }
    pot = placeForAWhile(brokenPot, at, kBrokenPieceLife);
}

void GameController::GenerateCoins() {
    if (coins.empty()) {
        ENG_WARN_ONCE("GameController: no coin group templates");
        return;
    }
    if (coin_Index >= static_cast<int>(coins.size())) coin_Index = 0;
    const int r = eng::Random::range(0, static_cast<int>(coins.size()));
    eng::GameObject* o =
        place(coins[static_cast<std::size_t>(r)],
              {0.0f, kCoinGroupHeight, PlayerController::thisPosition.z + kCoinGroupSpacing * static_cast<float>(newCoins)});
    if (o) o->setName("Coin " + std::to_string(coin_Index));
    ++coin_Index;
    ++newCoins;
}

void GameController::GenerateCoins_FlyMode() {
    if (coins_FlyMode.empty()) {
        ENG_WARN_ONCE("GameController: no flight coin group templates");
        return;
    }
    // The level is read again at every step, as a purchase could change it mid-line.
    for (int i = 1; i < std::clamp(Saved::get(Keys::FlyPower_Ingame), 0, kMaxFlightLevel) + kFlightGroups + 1; ++i) {
        const int r = eng::Random::range(0, static_cast<int>(coins_FlyMode.size()) - 1);
        eng::GameObject* o =
            place(coins_FlyMode[static_cast<std::size_t>(r)],
                  {0.0f, coinHeight, PlayerController::thisPosition.z + kCoinGroupSpacing * static_cast<float>(i)});
        if (o) upCoins.emplace_back(o);
    }
}

void GameController::onDestoryUPCoinsCall(void*, const eng::EventArgs&) {
    // The list keeps growing over the run; groups already gone are skipped.
    for (const eng::Handle<eng::GameObject>& h : upCoins)
        if (eng::GameObject* o = h.get()) eng::GameObject::destroy(o);
}
