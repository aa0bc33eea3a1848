// Building blocks for making sounds in code at start-up: oscillators, seeded noise, an ADSR
// envelope, pitch and filter sweeps, a one-pole low-pass, mixing and the final conversion to a
// 16-bit clip. Buffers are mono floats at the clip rate; oscillators are not band-limited, so
// bright waves want a low-pass. Deterministic: the same definitions give the same samples.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace synth {

constexpr int kRate = eng::AudioClip::kDefaultSampleRate;
using Buffer = std::vector<float>;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// A periodic wave at `phase` in cycles, [0, 1); Noise is not periodic and returns 0 here.
float oscillator(Wave wave, float phase);

// White noise in [-1, 1] from a 32-bit xorshift, so every build makes the same hiss.
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed);
    float next();

private:
    uint32_t state_;
};

// Times in seconds, sustain as a level 0..1. A zero attack or decay jumps straight on.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;

    // Gain `t` seconds into a note whose release starts at `hold` seconds.
    float at(float t, float hold) const;
};

// One voice: a wave or noise, its pitch glide and filter glide run over the whole tone.
struct ToneDef {
    Wave wave = Wave::Sine;
    float startHz = 440.0f;
    // Pitch reached at the end of the tone (exponential glide); 0 keeps startHz.
    float endHz = 0.0f;
    // Seconds before the release begins; the tone lasts hold + envelope.release.
    float hold = 0.1f;
    float gain = 0.5f;
    Envelope envelope{};
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    // One-pole low-pass on the raw wave; 0 turns it off. lowPassEndHz 0 keeps lowPassHz.
    float lowPassHz = 0.0f;
    float lowPassEndHz = 0.0f;
    uint32_t seed = 1;

    float seconds() const { return hold + envelope.release; }
};

// A buffer of `seconds` of silence.
Buffer silence(float seconds);
// Mixes the tone into `out` from `startSeconds`; whatever runs past the end is dropped.
void addTone(Buffer& out, float startSeconds, const ToneDef& tone);
// Adds `source * gain` into `target` from sample `offset`, dropping what does not fit.
void mix(Buffer& target, const Buffer& source, float gain, std::size_t offset = 0);
// One-pole low-pass over the whole buffer, in place.
void lowPass(Buffer& buffer, float cutoffHz);
// Linear fade-in and fade-out of `seconds` each, so a clip starts and ends at zero.
void fadeEdges(Buffer& buffer, float seconds);
// Scales so the loudest sample has magnitude `peak`; a silent buffer stays silent.
void normalize(Buffer& buffer, float peak);
// Makes a loop: the last `overlapSeconds` are cross-faded over the start and cut off, so the
// end runs straight into the start. The buffer must be longer than the overlap.
void foldIntoLoop(Buffer& buffer, float overlapSeconds);
// Like foldIntoLoop but adds the tail over the start with no fade (for notes that ring past
// the end of a loop whose start is silent).
void wrapTail(Buffer& buffer, std::size_t loopSamples);
// Turns a loop so it begins at its quietest rising zero crossing: starting or stopping it then
// does not jump. Only for buffers that already loop, since it moves the seam.
void startAtZeroCrossing(Buffer& loop);
// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float noteHz(int midiNote);
// Converts to 16-bit, clamping anything outside [-1, 1].
eng::AudioClip toClip(std::string name, const Buffer& buffer);

}  // namespace synth
