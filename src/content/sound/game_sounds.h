// Every sound of the game, synthesised once at start-up: the effects asked for by name, the
// coin, count-up and jet pack channels, and the two music loops. The set owns its clips for
// the whole process; their addresses never change, so mixers may key on them.
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

class GameSounds {
public:
    // Effects looked up by name when something happens in play or in the menus.
    static constexpr std::array<std::string_view, 14> kEffectNames = {
        "Click", "Event", "GameOver", "hit", "Cat", "yun", "Jump",
        "jumpTrigger", "roll", "swipe", "PickUp", "Pot", "Shuriken", "fenshu"};
    static constexpr std::string_view kCoin = "coin";
    // Loops: the count-up ticks while the results add up; the jet pack hums while flying.
    static constexpr std::string_view kCountUp = "countUp";
    static constexpr std::string_view kJetPack = "jetPack";
    // Music tracks in order; entry 1 is the run music.
    static constexpr std::array<std::string_view, 2> kMusicNames = {"menuMusic", "runMusic"};

    // Synthesises everything (a few tens of milliseconds in a release build).
    GameSounds();
    GameSounds(const GameSounds&) = delete;
    GameSounds& operator=(const GameSounds&) = delete;

    // The clip called `name` (exact, case-sensitive), or null with a warning.
    const eng::AudioClip* find(std::string_view name) const;
    // Music entry `index` of kMusicNames, or null with a warning.
    const eng::AudioClip* music(int index) const;
    // Every clip, effects first, for preloading into a mixer.
    const std::vector<eng::AudioClip>& clips() const { return clips_; }

private:
    std::vector<eng::AudioClip> clips_;
};
