/*
 * Turns step patterns into one looping clip. renderMusicLoop splits each track's line into steps,
 * replaces bad ones with rests, and adds a tone for each note or drum hit to a shared buffer
 * longer than the loop. What rings past the loop's end is then folded back onto its start, and the
 * sum is levelled and converted.
 */
#include "content/sound/music_loop.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace {

// The steps are views into `line`, so they must not outlive it. Runs of separators count as one
// and yield no empty steps.
std::vector<std::string_view> splitSteps(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '|' || line[i] == '\n')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '|' && line[j] != '\n') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool isHold(std::string_view step) { return step == "-"; }

}  // namespace

// Octave 4 starts at 60, so "F#5" is (5 + 1) * 12 + 5 + 1 = 78.
int parseNote(std::string_view token) {
    if (token.size() < 2 || token.size() > 3) return -1;
    static constexpr int kBase[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token[0] < 'A' || token[0] > 'G') return -1;
    int semitone = kBase[token[0] - 'A'];
    std::size_t at = 1;
    if (token.size() == 3) {
        if (token[1] == '#') semitone += 1;
        else if (token[1] == 'b') semitone -= 1;
        else return -1;
        at = 2;
    }
    if (token[at] < '0' || token[at] > '9') return -1;
    const int midi = (token[at] - '0' + 1) * 12 + semitone;
    // Only the top can overflow: "G9" is 127, "A9" would be 129 and is refused.
    return midi >= 0 && midi <= 127 ? midi : -1;
}

eng::AudioClip renderMusicLoop(const MusicLoopDef& def) {
    // Written as a negation so that a NaN tempo is refused too.
    if (!(def.bpm > 0.0f) || def.steps() <= 0) {
        eng::Log::warning(eng::logText("sound: music '", def.name, "' has no length"));
        return eng::AudioClip{.name = def.name, .sampleRate = synth::kRate, .samples = {}};
    }
    const int totalSteps = def.steps();
    const float stepSeconds = 60.0f / def.bpm / static_cast<float>(def.stepsPerBeat);
    const auto loopSamples = static_cast<std::size_t>(std::lround(def.seconds() * synth::kRate));

    // Room for the longest ring of a voice started on the last step. The release counts separately
    // because notes replace the voice's own hold.
    float tail = 0.0f;
    for (const MusicTrack& track : def.tracks)
        tail = std::max({tail, track.voice.seconds(), track.voice.envelope.release});
    synth::Buffer out(loopSamples + static_cast<std::size_t>(std::ceil((tail + 0.01f) * synth::kRate)), 0.0f);

    for (const MusicTrack& track : def.tracks) {
        std::vector<std::string_view> steps = splitSteps(track.steps);
        if (steps.empty()) {
            eng::Log::warning(eng::logText("sound: music '", def.name, "' has an empty track"));
            continue;
        }
        if (totalSteps % static_cast<int>(steps.size()) != 0)
            eng::Log::warning(eng::logText("sound: music '", def.name, "' has a track of ", steps.size(),
                                           " steps that does not divide its ", totalSteps));
        // Cleaning the pattern before playing logs a bad step once, not on each repeat.
        for (std::string_view& step : steps) {
            if (step == "x" || step == "." || isHold(step) || parseNote(step) >= 0) continue;
            eng::Log::warning(eng::logText("sound: music '", def.name, "' has a bad step '", step, "'"));
            step = ".";
        }

        const synth::ToneDef& voice = track.voice;
        for (int s = 0; s < totalSteps; ++s) {
            const std::string_view step = steps[static_cast<std::size_t>(s) % steps.size()];
            const float start = static_cast<float>(s) * stepSeconds;
            if (step == "x") {
                synth::addTone(out, start, voice);
                continue;
            }
            const int midi = parseNote(step);
            // Rests and holds both end up here, so a hold with no note before it is silent.
            if (midi < 0) continue;
            int length = 1;
            // Holds are followed into the pattern's next repeat but stop at the loop's end.
            while (s + length < totalSteps && isHold(steps[static_cast<std::size_t>(s + length) % steps.size()]))
                ++length;
            synth::ToneDef tone = voice;
            tone.startHz = synth::noteHz(midi);
            // Keeps the voice's glide ratio: a voice falling from 200 to 100 Hz falls from 440 to
            // 220 Hz on A4.
            if (voice.endHz > 0.0f && voice.startHz > 0.0f) tone.endHz = voice.endHz * tone.startHz / voice.startHz;
            // The release ends with the note's last step, so nothing rings into the next note.
            tone.hold = std::max(static_cast<float>(length) * stepSeconds - voice.envelope.release, 0.005f);
            synth::addTone(out, start, tone);
        }
    }
    // Before normalizing, because the folded tail can raise the peak.
    synth::wrapTail(out, loopSamples);
    synth::normalize(out, def.peak);
    return synth::toClip(def.name, out);
}
