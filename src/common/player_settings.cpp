/*
 * Keeps one set of player settings in memory, fills it from the save and pushes it to the mixer,
 * input, canvases and renderer. load() checks a complete set before it replaces the one in force;
 * the setters change the set, save the change and end in apply(), which also tells listeners. Keys
 * pass through two tables: the bindings say which physical key fills a slot, kGameKeys which key
 * the game then sees.
 */
#include "common/player_settings.h"

#include <algorithm>
#include <string>

#include "common/saved_keys.h"
#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/core/static_reset.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"

using eng::Key;

PlayerSettings::Values PlayerSettings::sValues{};

ENG_RESET_STATICS(&PlayerSettings::reset);

namespace {

// The slots' saved keys, action by action, first slot then second.
const SavedKey<int>* const kKeySlots[PlayerSettings::kActions][PlayerSettings::kSlots] = {
    {&Keys::KeyLeft, &Keys::KeyLeft2},   {&Keys::KeyRight, &Keys::KeyRight2}, {&Keys::KeyJump, &Keys::KeyJump2},
    {&Keys::KeyRoll, &Keys::KeyRoll2},   {&Keys::KeyThrow, &Keys::KeyThrow2}, {&Keys::KeyPause, &Keys::KeyPause2},
};

// Unlike the default bindings, no entry is Unknown: Throw and Pause repeat their key, so a key
// bound to their second slot still has something to send.
constexpr Key kGameKeys[PlayerSettings::kActions][PlayerSettings::kSlots] = {
    {Key::Left, Key::A}, {Key::Right, Key::D}, {Key::Up, Key::W}, {Key::Down, Key::S},
    {Key::Space, Key::Space}, {Key::Pause, Key::Pause},
};

// The saved defaults are the key numbers of the default bindings.
constexpr bool savedDefaultsMatch() {
    constexpr PlayerSettings::Bindings d = PlayerSettings::defaultBindings();
    constexpr int saved[PlayerSettings::kActions][PlayerSettings::kSlots] = {
        {Keys::KeyLeft.defaultValue, Keys::KeyLeft2.defaultValue},   {Keys::KeyRight.defaultValue, Keys::KeyRight2.defaultValue},
        {Keys::KeyJump.defaultValue, Keys::KeyJump2.defaultValue},   {Keys::KeyRoll.defaultValue, Keys::KeyRoll2.defaultValue},
        {Keys::KeyThrow.defaultValue, Keys::KeyThrow2.defaultValue}, {Keys::KeyPause.defaultValue, Keys::KeyPause2.defaultValue}};
    for (int a = 0; a < PlayerSettings::kActions; ++a)
        for (int s = 0; s < PlayerSettings::kSlots; ++s)
            if (static_cast<int>(d[a][s]) != saved[a][s]) return false;
    return true;
}
// KeyThrow2 defaults to 0 and its binding to Key::Unknown, so this also pins Unknown to 0, the
// number load() reads as an empty slot.
static_assert(savedDefaultsMatch(), "the saved key defaults must be the default bindings");

// High contrast: a near-black rim reads against the pale sky, the road and the bright props alike.
const glm::vec4 kOutlineColour{0.03f, 0.02f, 0.08f, 1.0f};

// Both bounds are allowed. A bad value becomes the default, not the nearest bound: a saved swipe
// distance of 30 reads as 100, not 50. The save itself is left as it is.
int readRange(const SavedKey<int>& k, int lo, int hi) {
    const int v = Saved::get(k);
    if (v >= lo && v <= hi) return v;
    eng::Log::warning(eng::logText("settings: saved ", k.name, " = ", v, " is out of range ", lo, "..", hi,
                                   "; using ", k.defaultValue));
    return k.defaultValue;
}

bool readSwitch(const SavedKey<int>& k) {
    const int v = Saved::get(k);
    if (v == 0 || v == 1) return v == 1;
    eng::Log::warning(eng::logText("settings: saved ", k.name, " = ", v, " is neither 0 nor 1; using ", k.defaultValue));
    return k.defaultValue == 1;
}

bool validSlot(GameAction action, int slot) {
    return static_cast<int>(action) < PlayerSettings::kActions && slot >= 0 &&
           slot < PlayerSettings::kSlots;
}

}  // namespace

void PlayerSettings::reset() { sValues = Values{}; }

Key PlayerSettings::key(GameAction action, int slot) {
    return validSlot(action, slot) ? sValues.keys[static_cast<int>(action)][slot] : Key::Unknown;
}

Key PlayerSettings::gameKey(GameAction action, int slot) {
    return validSlot(action, slot) ? kGameKeys[static_cast<int>(action)][slot] : Key::Unknown;
}

// The first slot wins when both are bound. For Space, an empty first Throw slot lets the second
// one answer.
Key PlayerSettings::physicalKeyFor(Key game) {
    for (int a = 0; a < kActions; ++a)
        for (int s = 0; s < kSlots; ++s)
            if (kGameKeys[a][s] == game && sValues.keys[a][s] != Key::Unknown) return sValues.keys[a][s];
    return Key::Unknown;
}

bool PlayerSettings::bindable(Key k) {
    return k != Key::Unknown && static_cast<int>(k) < static_cast<int>(Key::Count) && k != Key::Escape &&
           k != Key::Enter && k != Key::BackQuote && k != Key::Pause;
}

eng::Input::KeyMap PlayerSettings::keyMap(const Bindings& keys) {
    // Game keys are cleared before the bindings go in, because a bound key can itself be a game
    // key. With Left and Up swapped, both entries are first Unknown, then map[Up] = Left and
    // map[Left] = Up; clearing last would drop both.
    eng::Input::KeyMap map = eng::Input::identityKeyMap();
    // A game key arrives only through its binding: an arrow bound away no longer moves the cat.
    for (const auto& slots : kGameKeys)
        for (Key g : slots)
            if (g != Key::Pause) map[static_cast<int>(g)] = Key::Unknown;  // no keyboard sends Pause
    for (int a = 0; a < kActions; ++a)
        for (int s = 0; s < kSlots; ++s)
            if (keys[a][s] != Key::Unknown) map[static_cast<int>(keys[a][s])] = kGameKeys[a][s];
    return map;
}

void PlayerSettings::load() {
    Values v;
    v.musicVolume = readRange(Keys::MusicVolume, kMinVolume, kMaxVolume);
    v.effectsVolume = readRange(Keys::EffectsVolume, kMinVolume, kMaxVolume);
    v.swipeDistance = readRange(Keys::SwipeDistance, kMinSwipe, kMaxSwipe);
    v.uiScale = readRange(Keys::UiScale, kMinUiScale, kMaxUiScale);
    v.reducedMotion = readSwitch(Keys::ReducedMotion);
    v.highContrast = readSwitch(Keys::HighContrast);
    v.speedAssist = readSwitch(Keys::SpeedAssist);
    bool keysOk = true;
    for (int a = 0; a < kActions && keysOk; ++a)
        for (int s = 0; s < kSlots; ++s) {
            const int n = Saved::get(*kKeySlots[a][s]);
            const Key k = static_cast<Key>(n);
            // Zero is tested first because bindable() refuses Unknown, while an empty slot is a
            // valid saved state.
            if (n == 0) {
                v.keys[a][s] = Key::Unknown;
                continue;
            }
            if (n < 0 || n >= static_cast<int>(Key::Count) || !bindable(k)) {
                eng::Log::warning(eng::logText("settings: saved ", kKeySlots[a][s]->name, " = ", n,
                                               " is not a key that can be bound; using the default keys"));
                keysOk = false;
                break;
            }
            v.keys[a][s] = k;
        }
    // One key on two slots cannot be told apart: the whole set goes back to the defaults.
    for (int i = 0; i < kActions * kSlots && keysOk; ++i)
        for (int j = i + 1; j < kActions * kSlots; ++j) {
            // i and j number the slots in one row: 5 is action 2, slot 1, the second Jump key.
            // Starting j after i compares each pair once.
            const Key k = v.keys[i / kSlots][i % kSlots];
            // Empty slots may repeat; the default set has three.
            if (k == Key::Unknown || k != v.keys[j / kSlots][j % kSlots]) continue;
            eng::Log::warning(eng::logText("settings: saved key ", eng::keyName(k),
                                           " is bound twice; using the default keys"));
            keysOk = false;
            break;
        }
    // The whole set is replaced because a single default put in for a bad key could already be
    // held by another slot.
    if (!keysOk) v.keys = defaultBindings();
    sValues = v;
    apply();
}

// Sends the whole set whichever field changed, so every setter can end here. Swipe distance,
// reduced motion and speed assist are not pushed and have to be read through the getters.
// Listeners come last, after the engine parts have been given the new values.
void PlayerSettings::apply() {
    eng::Mixer::setMusicGain(static_cast<float>(sValues.musicVolume) / 100.0f);
    eng::Mixer::setEffectsGain(static_cast<float>(sValues.effectsVolume) / 100.0f);
    eng::Input::setKeyMap(keyMap(sValues.keys));
    eng::Canvas::setUserScale(static_cast<float>(sValues.uiScale) / 100.0f);
    eng::RenderSystem::setOutlineColour(sValues.highContrast ? kOutlineColour : glm::vec4(0.0f));
    changed.raise();
}

// The number setters clamp where load() falls back to the default: 130 is stored as 100 here and
// -5 as 0. The clamped value is the one saved, so the next load accepts it.
void PlayerSettings::setMusicVolume(int percent) {
    sValues.musicVolume = std::clamp(percent, kMinVolume, kMaxVolume);
    Saved::set(Keys::MusicVolume, sValues.musicVolume);
    apply();
}

void PlayerSettings::setEffectsVolume(int percent) {
    sValues.effectsVolume = std::clamp(percent, kMinVolume, kMaxVolume);
    Saved::set(Keys::EffectsVolume, sValues.effectsVolume);
    apply();
}

void PlayerSettings::setSwipeDistance(int percent) {
    sValues.swipeDistance = std::clamp(percent, kMinSwipe, kMaxSwipe);
    Saved::set(Keys::SwipeDistance, sValues.swipeDistance);
    apply();
}

// 150 becomes 140 here, whereas a saved 150 would load as the default 100.
void PlayerSettings::setUiScale(int percent) {
    sValues.uiScale = std::clamp(percent, kMinUiScale, kMaxUiScale);
    Saved::set(Keys::UiScale, sValues.uiScale);
    apply();
}

void PlayerSettings::setReducedMotion(bool on) {
    sValues.reducedMotion = on;
    Saved::set(Keys::ReducedMotion, on ? 1 : 0);
    apply();
}

void PlayerSettings::setHighContrast(bool on) {
    sValues.highContrast = on;
    Saved::set(Keys::HighContrast, on ? 1 : 0);
    apply();
}

void PlayerSettings::setSpeedAssist(bool on) {
    sValues.speedAssist = on;
    Saved::set(Keys::SpeedAssist, on ? 1 : 0);
    apply();
}

bool PlayerSettings::bindKey(GameAction action, int slot, Key k) {
    if (!validSlot(action, slot) || !bindable(k)) return false;
    Key& mine = sValues.keys[static_cast<int>(action)][slot];
    // Must run before mine is overwritten, while it still holds the old key. Binding Key::Right to
    // the Left action's first slot gives the Right action Key::Left in exchange; if this slot was
    // empty, the other becomes empty. This keeps a key on one slot, as load() requires.
    for (auto& slots : sValues.keys)
        for (Key& other : slots)
            if (&other != &mine && other == k) other = mine;
    mine = k;
    // The swap may have changed a second slot, so all the keys are written.
    saveKeys();
    apply();
    return true;
}

void PlayerSettings::resetKeys() {
    sValues.keys = defaultBindings();
    saveKeys();
    apply();
}

// Slots are stored as raw Key numbers, so renumbering the enum would change what existing saves
// mean; the static_assert covers just the defaults.
void PlayerSettings::saveKeys() {
    for (int a = 0; a < kActions; ++a)
        for (int s = 0; s < kSlots; ++s) Saved::set(*kKeySlots[a][s], static_cast<int>(sValues.keys[a][s]));
}
