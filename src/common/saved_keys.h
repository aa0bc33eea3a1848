// Every key the game keeps in the save store, with its type and the default its readers pass.
// Call sites use these constants; the literal texts are the saved data's own and never change
// ("MagnerPower", the magnet mission's notice flag, and "MagnetPower", the magnet upgrade level,
// are two different keys).
#pragma once
#include <string>

#include "platform/storage/save_store.h"

template <class T>
struct SavedKey {
    const char* name;
    T defaultValue;
};

namespace Keys {
// Wallet and records.
inline constexpr SavedKey<int> TotalCoins{"TotalCoins", 0};
inline constexpr SavedKey<int> AddMissionCoins{"AddMissionCoins", 0};
inline constexpr SavedKey<float> BestDistance{"BestDistance", 0.0f};
inline constexpr SavedKey<int> PlayTimeNum{"PlayTimeNum", 1};
// Cat roster; "isPlayer1Purchased" .. "isPlayer6Purchased" come from isPlayerPurchased(n).
inline constexpr SavedKey<int> SelectedPlayer{"SelectedPlayer", 0};
// Settings: 1 means on, any other value off.
inline constexpr SavedKey<int> SoundOn{"SoundOn", 1};
inline constexpr SavedKey<int> MusicOn{"MusicOn", 1};
// Player settings (PlayerSettings reads and writes them; out-of-range values read as the default).
// Percentages: the music and effects volumes 0..100, the minimum swipe 50..200, the UI 80..140.
inline constexpr SavedKey<int> MusicVolume{"MusicVolume", 100};
inline constexpr SavedKey<int> EffectsVolume{"EffectsVolume", 100};
inline constexpr SavedKey<int> SwipeDistance{"SwipeDistance", 100};
inline constexpr SavedKey<int> UiScale{"UiScale", 100};
// 1 on, 0 off.
inline constexpr SavedKey<int> ReducedMotion{"ReducedMotion", 0};
inline constexpr SavedKey<int> HighContrast{"HighContrast", 0};
inline constexpr SavedKey<int> SpeedAssist{"SpeedAssist", 0};
// Key bindings: the key of each action's first and second slot, as the input's key number (0 none).
// The defaults are the PlayerSettings defaults: arrows first, WASD second, Space throws.
inline constexpr SavedKey<int> KeyLeft{"KeyLeft", 1};
inline constexpr SavedKey<int> KeyLeft2{"KeyLeft2", 5};
inline constexpr SavedKey<int> KeyRight{"KeyRight", 2};
inline constexpr SavedKey<int> KeyRight2{"KeyRight2", 6};
inline constexpr SavedKey<int> KeyJump{"KeyJump", 3};
inline constexpr SavedKey<int> KeyJump2{"KeyJump2", 7};
inline constexpr SavedKey<int> KeyRoll{"KeyRoll", 4};
inline constexpr SavedKey<int> KeyRoll2{"KeyRoll2", 8};
inline constexpr SavedKey<int> KeyThrow{"KeyThrow", 9};
inline constexpr SavedKey<int> KeyThrow2{"KeyThrow2", 0};
inline constexpr SavedKey<int> KeyPause{"KeyPause", 0};
inline constexpr SavedKey<int> KeyPause2{"KeyPause2", 0};
// Upgrade store.
inline constexpr SavedKey<int> MagnetPower{"MagnetPower", 0};
inline constexpr SavedKey<int> Multiplier{"Multiplier", 0};
inline constexpr SavedKey<int> Fly{"Fly", 0};
inline constexpr SavedKey<int> Jump{"Jump", 0};
inline constexpr SavedKey<int> MagnetCost{"MagnetCost", 1000};
inline constexpr SavedKey<int> MultiplierCost{"MultiplierCost", 2000};
inline constexpr SavedKey<int> FlyCost{"FlyCost", 3000};
inline constexpr SavedKey<int> JumpCost{"JumpCost", 4000};
inline constexpr SavedKey<int> MagnetCount_Ingame{"MagnetCount_Ingame", 1};
inline constexpr SavedKey<int> MultiplierCount_Ingame{"MultiplierCount_Ingame", 1};
// Read with 0 by the store and the fly-mode coin placement, with 1 by the power-up bars.
inline constexpr SavedKey<int> FlyPower_Ingame{"FlyPower_Ingame", 0};
// Read with 0 by the store, with 1 by the power-up bars.
inline constexpr SavedKey<int> JumpPower_Ingame{"JumpPower_Ingame", 0};
// Missions: remaining counts, decremented where the action happens, never clamped.
inline constexpr SavedKey<int> startDailes{"startDailes", 0};
inline constexpr SavedKey<int> Mission{"Mission", 0};
inline constexpr SavedKey<int> MissionCoinsCount{"MissionCoinsCount", 0};
inline constexpr SavedKey<int> MissionMagnetPowerCount{"MissionMagnetPowerCount", 0};
inline constexpr SavedKey<int> MissionJumpCount{"MissionJumpCount", 0};
inline constexpr SavedKey<int> MissionFlyPowerCount{"MissionFlyPowerCount", 0};
inline constexpr SavedKey<int> MissionJumpPowerCount{"MissionJumpPowerCount", 0};
inline constexpr SavedKey<int> Mission2XPowerCount{"Mission2XPowerCount", 0};
inline constexpr SavedKey<int> MissionRollSlideCount{"MissionRoll/SlideCount", 0};
inline constexpr SavedKey<int> MissionDestroyBarrelCount{"MissionDestroyBarrelCount", 0};
inline constexpr SavedKey<int> MissionDestroyPotsCount{"MissionDestroyPotsCount", 0};
// Completion-notice flags: 0 none, 1 armed, 2 shown.
inline constexpr SavedKey<int> CollectCoins{"CollectCoins", 0};
inline constexpr SavedKey<int> MagnerPower{"MagnerPower", 0};
inline constexpr SavedKey<int> JumpCount{"JumpCount", 0};
inline constexpr SavedKey<int> FlyPower{"FlyPower", 0};
inline constexpr SavedKey<int> JumpPower{"JumpPower", 0};
inline constexpr SavedKey<int> TwoXPower{"2XPower", 0};
inline constexpr SavedKey<int> RollSlide{"Roll/Slide", 0};
inline constexpr SavedKey<int> Barrel{"Barrel", 0};
inline constexpr SavedKey<int> Pots{"Pots", 0};
// Counters nothing reads.
inline constexpr SavedKey<int> MissionswipeLeftCount{"MissionswipeLeftCount", 0};
inline constexpr SavedKey<int> MissionswipeRightCount{"MissionswipeRightCount", 0};
inline constexpr SavedKey<int> DailyMissionDestroyBarrelCount{"DailyMissionDestroyBarrelCount", 0};
inline constexpr SavedKey<int> DailyMissionDestroyPotsCount{"DailyMissionDestroyPotsCount", 0};
inline constexpr SavedKey<int> brokenCount{"brokenCount", 0};
// Front end and services.
inline constexpr SavedKey<int> tutorials{"tutorials", 0};
inline constexpr SavedKey<int> FirstLoginFb{"FirstLoginFb", 0};
inline constexpr SavedKey<int> number{"number", 0};

// "isPlayer" + index + "Purchased", for cats 1..6 (cat 0 is free and has no key); default 0.
inline std::string isPlayerPurchased(int index) { return "isPlayer" + std::to_string(index) + "Purchased"; }
}  // namespace Keys

namespace Saved {
inline int get(const SavedKey<int>& k) { return eng::SaveStore::getInt(k.name, k.defaultValue); }
inline int get(const SavedKey<int>& k, int readerDefault) { return eng::SaveStore::getInt(k.name, readerDefault); }
inline float get(const SavedKey<float>& k) { return eng::SaveStore::getFloat(k.name, k.defaultValue); }
inline void set(const SavedKey<int>& k, int v) { eng::SaveStore::setInt(k.name, v); }
inline void set(const SavedKey<float>& k, float v) { eng::SaveStore::setFloat(k.name, v); }
// Mission counters: one less, from the key's default when absent.
inline void decrement(const SavedKey<int>& k) { set(k, get(k) - 1); }
}  // namespace Saved
