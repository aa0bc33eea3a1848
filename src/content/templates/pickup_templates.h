// What the run controller places and the runner collects: the coin, the plain and the flight
// coin groups, the four power-ups and the ball pack, the bonus jet pack, and the broken pieces of
// barrels and pots. registerPickupTemplates() registers them; applyPickupSettings() gives the run
// controller their names and the placement settings that fit them.
#pragma once

class GameController;

namespace content {

inline constexpr const char* kCoinTemplate = "Coin";
// The power-ups in the order of the run controller's list; the ball pack comes with the rhythm too.
inline constexpr const char* kPowerUpTemplates[5] = {"PowerUp_Magnet", "PowerUp_Multiplier", "PowerUp_JumpMode",
                                                     "PowerUp_FlyMode", "ProjectilePack"};
inline constexpr const char* kCoinBoostTemplate = "coinBoostPower";
inline constexpr const char* kBrokenBarrelTemplate = "brokenBarrel";
inline constexpr const char* kBrokenPotTemplate = "brokenPot";
// Plain coin groups (for GenerateCoins, which nothing calls).
inline constexpr const char* kCoinGroupTemplates[2] = {"Coins_Line", "Coins_Zigzag"};
// The flight line's groups; the last one is never picked.
inline constexpr const char* kFlightCoinTemplates[4] = {"CoinsFly_Middle", "CoinsFly_Weave", "CoinsFly_Sides",
                                                        "CoinsFly_Spare"};
// How far below the flight line (coinHeight, 20) its coins hang: the runner flies at 15.
inline constexpr float kFlightCoinDrop = 5.0f;

void registerPickupTemplates();
void applyPickupSettings(GameController& controller);

}  // namespace content
