/*
 * Small offline synthesiser working on mono float buffers. addTone does the main work: it runs an
 * oscillator or noise source through an optional low-pass and an envelope and adds the result to
 * the buffer. The other functions shape a whole buffer afterwards, by fading, levelling or closing
 * it into a loop. Samples may exceed 1 in between; toClip clamps them when it converts to 16 bits.
 */
#include "content/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {
namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Must be a power of two, because addTone tests it with a bit mask.
constexpr std::size_t kControlEvery = 16;

std::size_t toSamples(float seconds) {
    // Negative and NaN lengths count as zero instead of wrapping to a huge size.
    if (!(seconds > 0.0f)) return 0;
    return static_cast<std::size_t>(std::lround(seconds * static_cast<float>(kRate)));
}

// Smoothing factor of a one-pole low-pass at `hz`, kept in (0, 1].
float lowPassFactor(float hz) {
    const float w = kTwoPi * hz / static_cast<float>(kRate);
    return std::clamp(w / (1.0f + w), 1e-5f, 1.0f);
}
}  // namespace

// Expects `phase` in [0, 1). Noise needs state between samples, so it comes from NoiseSource and
// is silent here.
float oscillator(Wave wave, float phase) {
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
        // Rises from -1 at phase 0 to 1 at 0.5, then falls back.
        case Wave::Triangle: return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        case Wave::Saw: return 2.0f * phase - 1.0f;
        case Wave::Noise: return 0.0f;
    }
    return 0.0f;
}

// A zero state would stay zero under the shifts and xors of next(), so seed 0 gets a fixed
// substitute.
NoiseSource::NoiseSource(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

float NoiseSource::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) * (2.0f / 4294967295.0f) - 1.0f;
}

// A zero attack or decay skips its branch, so neither is ever a divisor.
float Envelope::at(float t, float hold) const {
    auto held = [this](float u) {
        if (u < attack) return u / attack;
        u -= attack;
        if (u < decay) return 1.0f - (1.0f - sustain) * (u / decay);
        return sustain;
    };
    if (t < 0.0f) return 0.0f;
    if (t < hold) return held(t);
    // The release starts from the level really reached: with a 0.1 s attack and a 0.05 s hold it
    // falls from 0.5, without a jump.
    const float level = held(hold);
    if (release <= 0.0f) return 0.0f;
    const float r = (t - hold) / release;
    return r >= 1.0f ? 0.0f : level * (1.0f - r);
}

Buffer silence(float seconds) { return Buffer(toSamples(seconds), 0.0f); }

void addTone(Buffer& out, float startSeconds, const ToneDef& tone) {
    const std::size_t first = toSamples(startSeconds);
    const std::size_t count = toSamples(tone.seconds());
    if (first >= out.size() || count == 0) return;
    // Only the loop is cut to the buffer. The glide steps below still use the full count, so a
    // truncated tone keeps its sweep speed.
    const std::size_t n = std::min(count, out.size() - first);

    const float rate = static_cast<float>(kRate);
    const float endHz = tone.endHz > 0.0f ? tone.endHz : tone.startHz;
    // Glides are geometric steps per sample, so a sweep costs one multiply.
    const float pitchStep =
        tone.startHz > 0.0f && endHz > 0.0f ? std::pow(endHz / tone.startHz, 1.0f / static_cast<float>(count)) : 1.0f;
    const bool filtered = tone.lowPassHz > 0.0f;
    const float cutEnd = tone.lowPassEndHz > 0.0f ? tone.lowPassEndHz : tone.lowPassHz;
    // The cutoff moves by equal ratios: from 400 to 1600 Hz it passes 800 Hz halfway.
    const float cutStep = filtered ? std::pow(cutEnd / tone.lowPassHz, 1.0f / static_cast<float>(count)) : 1.0f;
    const bool vibrato = tone.vibratoHz > 0.0f && tone.vibratoSemitones != 0.0f;
    const float vibratoOctaves = tone.vibratoSemitones / 12.0f;

    NoiseSource noise(tone.seed);
    const float dt = 1.0f / rate;
    float hz = tone.startHz;
    float cut = tone.lowPassHz;
    float smoothing = filtered ? lowPassFactor(cut) : 1.0f;
    float bend = 1.0f;
    float phase = 0.0f;
    float smooth = 0.0f;
    float t = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        // Slow-moving controls are refreshed every few samples; nobody hears the steps.
        if ((i & (kControlEvery - 1)) == 0) {
            if (filtered) smoothing = lowPassFactor(cut);
            if (vibrato) bend = std::exp2(vibratoOctaves * std::sin(kTwoPi * tone.vibratoHz * t));
        }
        float raw = tone.wave == Wave::Noise ? noise.next() : oscillator(tone.wave, phase);
        if (filtered) {
            smooth += smoothing * (raw - smooth);
            raw = smooth;
            cut *= cutStep;
        }
        out[first + i] += raw * tone.gain * tone.envelope.at(t, tone.hold);

        // Phase is accumulated, not computed from time, so glides and vibrato change the pitch
        // without a click.
        phase += hz * bend * dt;
        if (phase >= 1.0f) phase -= std::floor(phase);
        hz *= pitchStep;
        t += dt;
    }
}

void mix(Buffer& target, const Buffer& source, float gain, std::size_t offset) {
    if (offset >= target.size()) return;
    const std::size_t n = std::min(source.size(), target.size() - offset);
    for (std::size_t i = 0; i < n; ++i) target[offset + i] += source[i] * gain;
}

void lowPass(Buffer& buffer, float cutoffHz) {
    if (!(cutoffHz > 0.0f)) return;
    const float a = lowPassFactor(cutoffHz);
    float y = 0.0f;
    for (float& s : buffer) {
        y += a * (s - y);
        s = y;
    }
}

void fadeEdges(Buffer& buffer, float seconds) {
    // At most half the buffer, so the two fades cannot overlap. The outermost samples become
    // exactly 0.
    const std::size_t n = std::min(toSamples(seconds), buffer.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        buffer[i] *= g;
        buffer[buffer.size() - 1 - i] *= g;
    }
}

void normalize(Buffer& buffer, float peak) {
    float loudest = 0.0f;
    for (float s : buffer) loudest = std::max(loudest, std::fabs(s));
    // A silent buffer has no peak to scale and would divide by zero.
    if (loudest <= 0.0f) return;
    const float g = peak / loudest;
    for (float& s : buffer) s *= g;
}

// Blends the surplus end into the start. The first sample then comes almost wholly from the one
// that followed the new last sample, so the repeat carries on where the loop stops.
void foldIntoLoop(Buffer& buffer, float overlapSeconds) {
    const std::size_t overlap = toSamples(overlapSeconds);
    if (overlap == 0 || overlap >= buffer.size()) return;
    const std::size_t loop = buffer.size() - overlap;
    // Equal-power curves: the material is mostly noise, whose halves do not correlate.
    for (std::size_t i = 0; i < overlap; ++i) {
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(overlap);
        const float in = std::sin(0.5f * std::numbers::pi_v<float> * x);
        const float out = std::cos(0.5f * std::numbers::pi_v<float> * x);
        buffer[i] = buffer[i] * in + buffer[loop + i] * out;
    }
    buffer.resize(loop);
}

void wrapTail(Buffer& buffer, std::size_t loopSamples) {
    if (loopSamples == 0 || loopSamples >= buffer.size()) return;
    // The modulo lets a tail longer than the loop wrap around several times.
    for (std::size_t i = loopSamples; i < buffer.size(); ++i) buffer[(i - loopSamples) % loopSamples] += buffer[i];
    buffer.resize(loopSamples);
}

// Rotates the loop to its gentlest upward zero crossing, so playback starts near silence. The
// order around the loop is unchanged, and with no crossing found it stays as it is.
void startAtZeroCrossing(Buffer& loop) {
    std::size_t best = 0;
    float bestSize = 2.0f;
    for (std::size_t i = 1; i < loop.size(); ++i) {
        if (!(loop[i - 1] < 0.0f && loop[i] >= 0.0f)) continue;
        const float size = loop[i] - loop[i - 1];
        if (size < bestSize) {
            bestSize = size;
            best = i;
        }
    }
    std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end());
}

// MIDI 69 is 440 Hz and each 12 notes double it, so 81 is 880 Hz.
float noteHz(int midiNote) { return 440.0f * std::exp2(static_cast<float>(midiNote - 69) / 12.0f); }

eng::AudioClip toClip(std::string name, const Buffer& buffer) {
    eng::AudioClip clip{.name = std::move(name), .sampleRate = kRate, .samples = {}};
    clip.samples.resize(buffer.size());
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // Clamping keeps the conversion within int16_t; full scale maps to 32767 and -32767.
        const float s = std::clamp(buffer[i], -1.0f, 1.0f);
        clip.samples[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
    return clip;
}

}  // namespace synth
