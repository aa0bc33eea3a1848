// Renders a music loop from step patterns, like a tiny tracker: each track is a voice plus a
// line of steps. The result ends exactly where it starts, so it can repeat without a click.
// Patterns are read at start-up; a bad step is logged and treated as a rest.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/sound/synth.h"

// One line of a loop. Steps are separated by spaces: a note ("C4", "F#5", "Bb3") plays the
// voice at that pitch and lasts until the next non-hold step; "-" holds; "." rests; "x" plays
// the voice as defined (drums). "|" may mark bars. A pattern shorter than the loop repeats.
struct MusicTrack {
    std::string_view steps{};
    synth::ToneDef voice{};
};

struct MusicLoopDef {
    std::string name{};
    float bpm = 120.0f;
    int bars = 4;
    int beatsPerBar = 4;
    int stepsPerBeat = 2;
    // Loudest sample of the finished loop, as a fraction of full scale.
    float peak = 0.7f;
    std::vector<MusicTrack> tracks{};

    int steps() const { return bars * beatsPerBar * stepsPerBeat; }
    float seconds() const { return static_cast<float>(bars * beatsPerBar) * 60.0f / bpm; }
};

// Renders the whole loop into a clip named after the definition.
eng::AudioClip renderMusicLoop(const MusicLoopDef& def);
// Parses a note name to its MIDI number; -1 when it is not a note.
int parseNote(std::string_view token);
