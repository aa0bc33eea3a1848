// The player's settings beyond the sound and music switches: the music and effects volumes, the
// key bindings, the swipe distance, reduced motion, high contrast, the UI scale and the speed
// assist. One place to read them: load() takes them from the save (a bad value falls back to its
// default with a warning), every setter saves, applies at once and raises `changed`. Applying
// hands the engine what it owns: the mixer's gains, the input's key map, the canvases' scale and
// the outline colour. The defaults leave the game as it always was.
#pragma once
#include <array>
#include <cstdint>

#include "platform/core/event.h"
#include "platform/input/input.h"

enum class GameAction : uint8_t { Left, Right, Jump, Roll, Throw, Pause };

class PlayerSettings {
public:
    static constexpr int kActions = 6;
    // Each action has a first and a second key (the arrows and WASD).
    static constexpr int kSlots = 2;
    using Bindings = std::array<std::array<eng::Key, kSlots>, kActions>;

    static constexpr int kMinVolume = 0, kMaxVolume = 100;
    static constexpr int kMinSwipe = 50, kMaxSwipe = 200;
    static constexpr int kMinUiScale = 80, kMaxUiScale = 140;
    // The assist's cap on the game's speed, as a share of the normal one.
    static constexpr float kAssistSpeedShare = 0.8f;

    struct Values {
        int musicVolume = 100;    // percent
        int effectsVolume = 100;  // percent
        int swipeDistance = 100;  // percent of the normal minimum swipe
        int uiScale = 100;        // percent
        bool reducedMotion = false;
        bool highContrast = false;
        bool speedAssist = false;
        Bindings keys = defaultBindings();
    };

    static const Values& get() { return sValues; }
    static int musicVolume() { return sValues.musicVolume; }
    static int effectsVolume() { return sValues.effectsVolume; }
    static int swipeDistance() { return sValues.swipeDistance; }
    static int uiScale() { return sValues.uiScale; }
    static bool reducedMotion() { return sValues.reducedMotion; }
    static bool highContrast() { return sValues.highContrast; }
    static bool speedAssist() { return sValues.speedAssist; }
    // The minimum swipe as a factor of the normal one.
    static float swipeScale() { return static_cast<float>(sValues.swipeDistance) / 100.0f; }

    static constexpr Bindings defaultBindings() {
        using eng::Key;
        return {{{Key::Left, Key::A}, {Key::Right, Key::D}, {Key::Up, Key::W}, {Key::Down, Key::S},
                 {Key::Space, Key::Unknown}, {Key::Unknown, Key::Unknown}}};
    }
    // The key bound to a slot; Unknown for none.
    static eng::Key key(GameAction action, int slot);
    // What a slot's key arrives as in the game: the slot's default key (the throw's and the
    // pause's second slots send the same as their first), so the game reads the same keys
    // whatever the bindings, and a replay records them unchanged.
    static eng::Key gameKey(GameAction action, int slot);
    // A physical key that arrives as `gameKey` with the bindings in force (Unknown if none does):
    // how a bot presses a game key through the keyboard.
    static eng::Key physicalKeyFor(eng::Key gameKey);
    // Escape (it cancels a binding), Enter (it presses menu buttons), the back-quote (the log
    // console) and the pause game key cannot be bound.
    static bool bindable(eng::Key k);
    // The input's key map for these bindings: each bound key sends its slot's game key, a game
    // key that is no longer bound to anything is dropped, and every other key passes as it is.
    static eng::Input::KeyMap keyMap(const Bindings& keys);

    static void load();
    static void setMusicVolume(int percent);
    static void setEffectsVolume(int percent);
    static void setSwipeDistance(int percent);
    static void setUiScale(int percent);
    static void setReducedMotion(bool on);
    static void setHighContrast(bool on);
    static void setSpeedAssist(bool on);
    // Binds `k` to a slot; a key another slot holds swaps: that slot takes this slot's old key.
    // False, and nothing changes, for a key that cannot be bound.
    static bool bindKey(GameAction action, int slot, eng::Key k);
    static void resetKeys();

    // Raised after every change and load.
    static inline eng::Event<> changed;

    // Defaults, nothing saved or applied (the engine's reset puts its own parts back).
    static void reset();

private:
    static void apply();
    static void saveKeys();
    static Values sValues;
};
