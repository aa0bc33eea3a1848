/*
 * Builds the game's clips from code instead of loading recordings. Each effect pairs a draw
 * function, which layers tones into a silent buffer, with a length and a peak; makeEffect then
 * fades, levels and converts the result. The jet pack hum is folded into a seamless loop instead,
 * and the two tunes are step patterns handed to renderMusicLoop. The constructor runs all of this
 * once and fills clips_, after which find and music only search that list by name and hand out
 * pointers into it.
 */
#include "content/sound/game_sounds.h"

#include <string>

#include "content/sound/music_loop.h"
#include "content/sound/synth.h"
#include "platform/core/log.h"

namespace {
using synth::Buffer;
using synth::Envelope;
using synth::ToneDef;
using synth::Wave;

// Short enough to keep every attack, long enough that no clip starts or stops on a step.
constexpr float kEdgeFade = 0.004f;

// The draw function receives a buffer already sized to `seconds`, and addTone drops whatever runs
// past its end, so a longer envelope also needs a longer recipe.
struct EffectRecipe {
    std::string_view name;
    float seconds;
    // Loudest sample after normalizing, as a fraction of full scale. Because of that final
    // scaling, gains inside a draw function only set the balance between its layers, not the
    // loudness of the clip.
    float peak;
    void (*draw)(Buffer&);
};

// Tones are added to what the buffer already holds, so layers may overlap freely and can be drawn
// in any time order.
void tone(Buffer& b, float at, const ToneDef& def) { synth::addTone(b, at, def); }

// A bright square lead with a sine an octave up, for jingles.
void chime(Buffer& b, float at, int midi, float hold, float release, float gain) {
    // MIDI 72 gives about 523 Hz for the square and 1047 Hz for the sine.
    const float hz = synth::noteHz(midi);
    tone(b, at, {.wave = Wave::Square, .startHz = hz, .hold = hold, .gain = gain,
                 .envelope = {.attack = 0.003f, .decay = 0.05f, .sustain = 0.6f, .release = release},
                 .lowPassHz = 5000.0f});
    // The sine shares the square's attack, hold and release, so the two start and end together and
    // are heard as one voice.
    tone(b, at, {.wave = Wave::Sine, .startHz = 2.0f * hz, .hold = hold, .gain = 0.6f * gain,
                 .envelope = {.attack = 0.003f, .decay = 0.05f, .sustain = 0.5f, .release = release}});
}

// The 0.012 s hold ends inside the 0.03 s decay: the square has fallen to about 0.63 by then and
// the release takes it to zero at 0.032 s, well within the recipe's 0.06 s.
void drawClick(Buffer& b) {
    tone(b, 0.0f, {.wave = Wave::Square, .startHz = 1400.0f, .endHz = 900.0f, .hold = 0.012f, .gain = 0.5f,
                   .envelope = {.attack = 0.001f, .decay = 0.03f, .sustain = 0.0f, .release = 0.02f},
                   .lowPassHz = 5000.0f});
    tone(b, 0.0f, {.wave = Wave::Sine, .startHz = 2800.0f, .endHz = 1800.0f, .hold = 0.01f, .gain = 0.3f,
                   .envelope = {.attack = 0.001f, .decay = 0.02f, .sustain = 0.0f, .release = 0.015f}});
}

// A rising C major arpeggio, C5 E5 G5 C6, with a triangle doubling each note an octave lower. The
// early notes last 0.15 s with their release but start 0.09 s apart, so they ring into each other.
void drawEvent(Buffer& b) {
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        // Only the top note is held. It starts at 0.27 s and is silent by 0.65 s, inside the
        // recipe's 0.75 s.
        const float hold = i == 3 ? 0.3f : 0.07f;
        chime(b, 0.09f * static_cast<float>(i), notes[i], hold, 0.08f, 0.35f);
        tone(b, 0.09f * static_cast<float>(i),
             {.wave = Wave::Triangle, .startHz = synth::noteHz(notes[i] - 12), .hold = hold, .gain = 0.25f,
              .envelope = {.attack = 0.003f, .decay = 0.05f, .sustain = 0.7f, .release = 0.08f}});
    }
}

// Three falling notes, G4 E4 C4, the last sliding down to G3 with vibrato. Equal `from` and `to`
// keep a note's pitch steady, and a vibrato depth of 0 switches the wobble off even though
// vibratoHz is set. The last note ends at 1.35 s of the recipe's 1.4 s.
void drawGameOver(Buffer& b) {
    struct Step { float at; int from; int to; float hold; float release; float vibrato; };
    const Step steps[] = {{0.0f, 67, 67, 0.22f, 0.06f, 0.0f},
                          {0.3f, 64, 64, 0.22f, 0.06f, 0.0f},
                          {0.6f, 60, 55, 0.55f, 0.2f, 0.4f}};
    for (const Step& s : steps) {
        const Envelope env{.attack = 0.01f, .decay = 0.08f, .sustain = 0.8f, .release = s.release};
        const ToneDef square{.wave = Wave::Square, .startHz = synth::noteHz(s.from), .endHz = synth::noteHz(s.to),
                             .hold = s.hold, .gain = 0.3f, .envelope = env, .vibratoHz = 5.0f,
                             .vibratoSemitones = s.vibrato, .lowPassHz = 1800.0f};
        // Copying the square keeps pitch, glide, vibrato and timing identical, so the layers stay
        // together. A cutoff of 0 turns the low-pass off in addTone, leaving the triangle
        // unfiltered.
        ToneDef body = square;
        body.wave = Wave::Triangle;
        body.gain = 0.35f;
        body.lowPassHz = 0.0f;
        tone(b, s.at, square);
        tone(b, s.at, body);
    }
}

// A noise burst whose cutoff closes from 2500 to 300 Hz gives the smack, and a sine dropping from
// 140 to 40 Hz gives the thump. The fixed seed makes the noise the same on every start.
void drawHit(Buffer& b) {
    tone(b, 0.0f, {.wave = Wave::Noise, .hold = 0.03f, .gain = 0.8f,
                   .envelope = {.attack = 0.001f, .decay = 0.12f, .sustain = 0.0f, .release = 0.1f},
                   .lowPassHz = 2500.0f, .lowPassEndHz = 300.0f, .seed = 3});
    tone(b, 0.0f, {.wave = Wave::Sine, .startHz = 140.0f, .endHz = 40.0f, .hold = 0.08f, .gain = 0.9f,
                   .envelope = {.attack = 0.002f, .decay = 0.1f, .sustain = 0.3f, .release = 0.1f}});
}

void drawCat(Buffer& b) {
    // Rising then falling glide through a moving low-pass reads as a meow.
    tone(b, 0.0f, {.wave = Wave::Saw, .startHz = 520.0f, .endHz = 820.0f, .hold = 0.12f, .gain = 0.5f,
                   .envelope = {.attack = 0.03f, .decay = 0.05f, .sustain = 0.9f, .release = 0.06f},
                   .vibratoHz = 6.0f, .vibratoSemitones = 0.3f, .lowPassHz = 900.0f, .lowPassEndHz = 2200.0f});
    // Enters at 0.13 s while the first tone is still releasing (0.12 to 0.18 s), so there is no
    // gap between rise and fall. Its cutoff starts at 2200 Hz, the value the first tone's filter
    // opens towards.
    tone(b, 0.13f, {.wave = Wave::Saw, .startHz = 800.0f, .endHz = 430.0f, .hold = 0.28f, .gain = 0.5f,
                    .envelope = {.attack = 0.04f, .decay = 0.1f, .sustain = 0.8f, .release = 0.1f},
                    .vibratoHz = 6.0f, .vibratoSemitones = 0.35f, .lowPassHz = 2200.0f, .lowPassEndHz = 700.0f});
}

// Both layers share one envelope, glide and vibrato so that they fuse into a single voice; change
// these in both tones or they drift apart.
void drawYun(Buffer& b) {
    const Envelope env{.attack = 0.02f, .decay = 0.08f, .sustain = 0.8f, .release = 0.12f};
    tone(b, 0.0f, {.wave = Wave::Triangle, .startHz = 330.0f, .endHz = 190.0f, .hold = 0.22f, .gain = 0.5f,
                   .envelope = env, .vibratoHz = 7.0f, .vibratoSemitones = 0.5f});
    // The saw brings the overtones, and the 800 Hz low-pass keeps them from turning harsh over the
    // triangle.
    tone(b, 0.0f, {.wave = Wave::Saw, .startHz = 330.0f, .endHz = 190.0f, .hold = 0.22f, .gain = 0.3f,
                   .envelope = env, .vibratoHz = 7.0f, .vibratoSemitones = 0.5f, .lowPassHz = 800.0f});
}

// The sine glides exactly an octave above the square (520 to 1440 Hz over 260 to 720 Hz), so the
// interval holds for the whole sweep. Both are silent by 0.22 s of 0.25 s.
void drawJump(Buffer& b) {
    const Envelope env{.attack = 0.004f, .decay = 0.06f, .sustain = 0.6f, .release = 0.1f};
    tone(b, 0.0f, {.wave = Wave::Square, .startHz = 260.0f, .endHz = 720.0f, .hold = 0.12f, .gain = 0.4f,
                   .envelope = env, .lowPassHz = 3000.0f});
    tone(b, 0.0f, {.wave = Wave::Sine, .startHz = 520.0f, .endHz = 1440.0f, .hold = 0.12f, .gain = 0.2f,
                   .envelope = env});
}

void drawJumpTrigger(Buffer& b) {
    // A fast wobble on a long upward glide: a spring letting go.
    const Envelope env{.attack = 0.005f, .decay = 0.1f, .sustain = 0.7f, .release = 0.15f};
    // A depth of 1.5 semitones swings the pitch by a factor of 2^(1.5/12), about 9 percent up and
    // 8 percent down, 16 times a second on top of the glide.
    tone(b, 0.0f, {.wave = Wave::Sine, .startHz = 160.0f, .endHz = 880.0f, .hold = 0.3f, .gain = 0.6f,
                   .envelope = env, .vibratoHz = 16.0f, .vibratoSemitones = 1.5f});
    // Twice the sine's frequencies with the same vibrato, which keeps this layer an octave above
    // it throughout the wobble.
    tone(b, 0.0f, {.wave = Wave::Triangle, .startHz = 320.0f, .endHz = 1760.0f, .hold = 0.3f, .gain = 0.2f,
                   .envelope = env, .vibratoHz = 16.0f, .vibratoSemitones = 1.5f, .lowPassHz = 4000.0f});
}

// Attack and decay together fill the 0.15 s hold exactly, so the sound swells to its loudest at
// 0.1 s, falls to 0.6 and goes straight into the release. The noise filter opens meanwhile, which
// adds to the swell.
void drawRoll(Buffer& b) {
    const Envelope env{.attack = 0.1f, .decay = 0.05f, .sustain = 0.6f, .release = 0.12f};
    tone(b, 0.0f, {.wave = Wave::Noise, .hold = 0.15f, .gain = 0.8f, .envelope = env,
                   .lowPassHz = 250.0f, .lowPassEndHz = 1400.0f, .seed = 7});
    tone(b, 0.0f, {.wave = Wave::Sine, .startHz = 90.0f, .endHz = 60.0f, .hold = 0.15f, .gain = 0.3f,
                   .envelope = env});
}

// The 0.04 s attack is more than half of the 0.07 s hold, and the cutoff rises from 1500 to 6000
// Hz, so the noise rushes in and brightens instead of striking.
void drawSwipe(Buffer& b) {
    tone(b, 0.0f, {.wave = Wave::Noise, .hold = 0.07f, .gain = 0.8f,
                   .envelope = {.attack = 0.04f, .decay = 0.03f, .sustain = 0.5f, .release = 0.08f},
                   .lowPassHz = 1500.0f, .lowPassEndHz = 6000.0f, .seed = 11});
}

// E5 G5 B5 E6, 0.05 s apart. Each short note takes 0.12 s to die away, so up to three overlap. The
// last one starts at 0.15 s and ends at 0.45 s of 0.5 s.
void drawPickUp(Buffer& b) {
    const int notes[] = {76, 79, 83, 88};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        chime(b, 0.05f * static_cast<float>(i), notes[i], last ? 0.15f : 0.04f, last ? 0.15f : 0.08f, 0.3f);
    }
}

// The noise is released after 0.02 s, long before its 0.2 s decay is done, so the release starts
// from about 0.9 and the crash is gone by 0.17 s.
void drawPot(Buffer& b) {
    tone(b, 0.0f, {.wave = Wave::Noise, .hold = 0.02f, .gain = 0.9f,
                   .envelope = {.attack = 0.001f, .decay = 0.2f, .sustain = 0.0f, .release = 0.15f},
                   .lowPassHz = 6000.0f, .lowPassEndHz = 1200.0f, .seed = 21});
    tone(b, 0.0f, {.wave = Wave::Sine, .startHz = 200.0f, .endHz = 80.0f, .hold = 0.04f, .gain = 0.5f,
                   .envelope = {.attack = 0.001f, .decay = 0.06f, .sustain = 0.0f, .release = 0.05f}});
    // Shards: short high pings, staggered.
    const float shards[][2] = {{0.01f, 2100.0f}, {0.05f, 2950.0f}, {0.09f, 3700.0f}, {0.14f, 2500.0f}};
    // Each pair is a start time in seconds and a pitch in Hz. The last shard starts at 0.14 s and
    // fades out by 0.25 s, after the crash itself has ended.
    for (const auto& s : shards)
        tone(b, s[0], {.wave = Wave::Triangle, .startHz = s[1], .hold = 0.01f, .gain = 0.25f,
                       .envelope = {.attack = 0.001f, .decay = 0.08f, .sustain = 0.0f, .release = 0.1f}});
}

// The noise darkens from 4000 to 900 Hz while the sine falls. Vibrato at 30 Hz is fast enough to
// be heard as a flutter, not as a change of note.
void drawShuriken(Buffer& b) {
    tone(b, 0.0f, {.wave = Wave::Noise, .hold = 0.12f, .gain = 0.6f,
                   .envelope = {.attack = 0.03f, .decay = 0.05f, .sustain = 0.5f, .release = 0.15f},
                   .lowPassHz = 4000.0f, .lowPassEndHz = 900.0f, .seed = 33});
    tone(b, 0.0f, {.wave = Wave::Sine, .startHz = 2600.0f, .endHz = 1700.0f, .hold = 0.1f, .gain = 0.3f,
                   .envelope = {.attack = 0.005f, .decay = 0.05f, .sustain = 0.5f, .release = 0.15f},
                   .vibratoHz = 30.0f, .vibratoSemitones = 0.3f});
}

// Two short pings an octave apart, 1760 and 3520 Hz. The upper one dies slightly later, at 0.07 s
// against 0.06 s.
void drawFenshu(Buffer& b) {
    tone(b, 0.0f, {.wave = Wave::Square, .startHz = 1760.0f, .hold = 0.01f, .gain = 0.4f,
                   .envelope = {.attack = 0.001f, .decay = 0.03f, .sustain = 0.0f, .release = 0.05f},
                   .lowPassHz = 6000.0f});
    tone(b, 0.0f, {.wave = Wave::Sine, .startHz = 3520.0f, .hold = 0.01f, .gain = 0.3f,
                   .envelope = {.attack = 0.001f, .decay = 0.04f, .sustain = 0.0f, .release = 0.06f}});
}

// B5 then E6. The first note's hold and release add up to 0.07 s, exactly when the second starts,
// so the two never overlap; lengthening the first means moving the second.
void drawCoin(Buffer& b) {
    const ToneDef first{.wave = Wave::Square, .startHz = synth::noteHz(83), .hold = 0.06f, .gain = 0.4f,
                        .envelope = {.attack = 0.002f, .decay = 0.02f, .sustain = 0.8f, .release = 0.01f},
                        .lowPassHz = 7000.0f};
    ToneDef second = first;
    second.startHz = synth::noteHz(88);
    second.hold = 0.12f;
    second.envelope = {.attack = 0.002f, .decay = 0.05f, .sustain = 0.6f, .release = 0.14f};
    tone(b, 0.0f, first);
    tone(b, 0.07f, second);
}

void drawCountUp(Buffer& b) {
    // Four ticks a tenth of a second apart, silent at both ends so the loop has no seam.
    for (int i = 0; i < 4; ++i)
        tone(b, 0.005f + 0.1f * static_cast<float>(i),
             {.wave = Wave::Square, .startHz = 2200.0f, .hold = 0.008f, .gain = 0.5f,
              .envelope = {.attack = 0.001f, .decay = 0.02f, .sustain = 0.0f, .release = 0.02f},
              .lowPassHz = 7000.0f});
}

// Length of the finished loop. The overlap below is rendered on top of it and used up by
// foldIntoLoop, so 1.15 s is drawn and 1.0 s remains.
constexpr float kJetPackSeconds = 1.0f;
constexpr float kJetPackOverlap = 0.15f;

void drawJetPack(Buffer& b) {
    // Held for longer than the buffer: the loop is cut from the steady middle of the hum.
    const Envelope steady{.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.1f};
    // 1.25 s of hold against a 1.15 s buffer: the release starts beyond the end and is never
    // heard, so the level does not sag where the loop joins.
    const float hold = kJetPackSeconds + kJetPackOverlap + 0.1f;
    tone(b, 0.0f, {.wave = Wave::Noise, .hold = hold, .gain = 0.7f, .envelope = steady, .lowPassHz = 900.0f, .seed = 44});
    // A different seed from the layer above, so this is separate noise and not a duller copy of
    // the same samples.
    tone(b, 0.0f, {.wave = Wave::Noise, .hold = hold, .gain = 0.9f, .envelope = steady, .lowPassHz = 150.0f, .seed = 45});
    // 55 Hz makes 55 whole cycles in the 1 s loop, so the saw's tail meets its start in phase when
    // folded. Another pitch or loop length should keep a whole number of cycles.
    tone(b, 0.0f, {.wave = Wave::Saw, .startHz = 55.0f, .hold = hold, .gain = 0.25f, .envelope = steady,
                   .lowPassHz = 300.0f});
}

// Table order is also the order in clips(). Names must be unique, as find returns the first match,
// and must match exactly what callers ask for. The jet pack is absent because its loop needs other
// steps than makeEffect's; the count-up can stay because it is silent at both ends.
constexpr EffectRecipe kEffects[] = {
    {"Click", 0.06f, 0.6f, drawClick},
    {"Event", 0.75f, 0.8f, drawEvent},
    {"GameOver", 1.4f, 0.8f, drawGameOver},
    {"hit", 0.3f, 0.85f, drawHit},
    {"Cat", 0.55f, 0.75f, drawCat},
    {"yun", 0.4f, 0.75f, drawYun},
    {"Jump", 0.25f, 0.7f, drawJump},
    {"jumpTrigger", 0.5f, 0.75f, drawJumpTrigger},
    {"roll", 0.35f, 0.7f, drawRoll},
    {"swipe", 0.2f, 0.6f, drawSwipe},
    {"PickUp", 0.5f, 0.75f, drawPickUp},
    {"Pot", 0.4f, 0.85f, drawPot},
    {"Shuriken", 0.35f, 0.7f, drawShuriken},
    {"fenshu", 0.12f, 0.6f, drawFenshu},
    {GameSounds::kCoin, 0.35f, 0.7f, drawCoin},
    {GameSounds::kCountUp, 0.4f, 0.5f, drawCountUp},
};

// Fading comes before normalizing so that the peak is measured on what remains after the fade.
// With peaks of at most 1, toClip then has nothing to clamp.
eng::AudioClip makeEffect(const EffectRecipe& recipe) {
    Buffer b = synth::silence(recipe.seconds);
    recipe.draw(b);
    synth::fadeEdges(b, kEdgeFade);
    synth::normalize(b, recipe.peak);
    return synth::toClip(std::string(recipe.name), b);
}

// There is no edge fade here, since it would leave a dip in the hum at each repeat. Folding must
// come first: only once the end runs on into the start can startAtZeroCrossing rotate the buffer
// without moving a break into the middle.
eng::AudioClip makeJetPack() {
    Buffer b = synth::silence(kJetPackSeconds + kJetPackOverlap);
    drawJetPack(b);
    synth::foldIntoLoop(b, kJetPackOverlap);
    synth::startAtZeroCrossing(b);
    synth::normalize(b, 0.6f);
    return synth::toClip(std::string(GameSounds::kJetPack), b);
}

// Voices shared by both tunes.
const synth::ToneDef kLead{.wave = Wave::Square, .gain = 0.22f,
                           .envelope = {.attack = 0.01f, .decay = 0.08f, .sustain = 0.6f, .release = 0.05f},
                           .vibratoHz = 5.0f, .vibratoSemitones = 0.1f, .lowPassHz = 2800.0f};
// The pitched voices set no frequency here: renderMusicLoop fills in startHz and the hold for each
// note. The drum voices below are played exactly as written.
const synth::ToneDef kLeadBody{.wave = Wave::Triangle, .gain = 0.18f,
                               .envelope = {.attack = 0.01f, .decay = 0.08f, .sustain = 0.7f, .release = 0.05f}};
const synth::ToneDef kBass{.wave = Wave::Triangle, .gain = 0.5f,
                           .envelope = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.8f, .release = 0.04f}};
// Doubles the bass line; the 500 Hz low-pass leaves just enough overtones to make the low notes
// easier to pick out.
const synth::ToneDef kBassEdge{.wave = Wave::Square, .gain = 0.15f,
                               .envelope = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.6f, .release = 0.04f},
                               .lowPassHz = 500.0f};
const synth::ToneDef kKick{.wave = Wave::Sine, .startHz = 150.0f, .endHz = 45.0f, .hold = 0.02f, .gain = 0.9f,
                           .envelope = {.attack = 0.001f, .decay = 0.12f, .sustain = 0.0f, .release = 0.08f}};
// Each hit starts its noise again from the same seed, so all hits of this drum sound alike. The
// hat has its own seed.
const synth::ToneDef kSnare{.wave = Wave::Noise, .hold = 0.02f, .gain = 0.45f,
                            .envelope = {.attack = 0.001f, .decay = 0.1f, .sustain = 0.0f, .release = 0.08f},
                            .lowPassHz = 5000.0f, .seed = 5};
const synth::ToneDef kSnareBody{.wave = Wave::Triangle, .startHz = 190.0f, .endHz = 160.0f, .hold = 0.02f, .gain = 0.3f,
                                .envelope = {.attack = 0.001f, .decay = 0.06f, .sustain = 0.0f, .release = 0.04f}};
const synth::ToneDef kHat{.wave = Wave::Noise, .hold = 0.005f, .gain = 0.15f,
                          .envelope = {.attack = 0.001f, .decay = 0.02f, .sustain = 0.0f, .release = 0.02f},
                          .seed = 9};

// 4 bars of 4 beats with 2 steps per beat make 32 steps of 0.3 s, 9.6 s in all. Melody and bass
// have 32 steps each, while the 8-step drum lines repeat once per bar.
MusicLoopDef menuMusic() {
    constexpr std::string_view melody =
        "C5 E5 G5 E5 C6 - G5 - | A5 - G5 E5 C5 - E5 - | F5 A5 C6 A5 F5 - A5 G5 | G5 - B5 - D6 - . .";
    constexpr std::string_view bass =
        "C3 - G3 - C3 - G3 - | A2 - E3 - A2 - E3 - | F2 - C3 - F2 - C3 - | G2 - D3 - G2 - B2 -";
    // Steps 2 and 6, counting from 0, are beats two and four. The kick takes beats one and three,
    // and the hat falls between the beats.
    constexpr std::string_view snare = ". . x . . . x .";
    return MusicLoopDef{
        .name = std::string(GameSounds::kMusicNames[0]),
        .bpm = 100.0f,
        .bars = 4,
        .peak = 0.7f,
        .tracks = {{melody, kLead}, {melody, kLeadBody}, {bass, kBass}, {bass, kBassEdge},
                   {"x . . . x . . .", kKick}, {snare, kSnare}, {snare, kSnareBody},
                   {". x . x . x . x", kHat}},
    };
}

// 8 bars make 64 steps of 0.2 s, 12.8 s in all. The melody fills all 64; the bass has 32 steps and
// plays twice.
MusicLoopDef runMusic() {
    // The two literals join into one pattern. The closing bar mark of the first also separates
    // steps; without it or a space, the last hold and the next note would merge into one bad step.
    constexpr std::string_view melody =
        "D5 G5 B5 G5 D6 - B5 - | E5 G5 B5 G5 E6 - D6 - | C6 - B5 A5 G5 - E5 - | F#5 - A5 - D6 - C6 - |"
        "B5 - G5 - D5 G5 B5 D6 | E6 - D6 B5 G5 - E5 G5 | A5 - G5 E5 C5 E5 G5 C6 | B5 - A5 - F#5 - . .";
    constexpr std::string_view bass =
        "G2 - G3 G2 - G2 G3 - | E2 - E3 E2 - E2 E3 - | C2 - C3 C2 - C2 C3 - | D2 - D3 D2 - D2 D3 -";
    constexpr std::string_view snare = ". . x . . . x .";
    return MusicLoopDef{
        .name = std::string(GameSounds::kMusicNames[1]),
        .bpm = 150.0f,
        .bars = 8,
        .peak = 0.7f,
        .tracks = {{melody, kLead}, {melody, kLeadBody}, {bass, kBass}, {bass, kBassEdge},
                   {"x . . x x . . .", kKick}, {snare, kSnare}, {snare, kSnareBody},
                   {"x x x x x x x x", kHat}},
    };
}

}  // namespace

GameSounds::GameSounds() {
    // Room for the 16 effects, the jet pack and the two tunes, so the clips are not moved while
    // the list grows.
    clips_.reserve(std::size(kEffects) + 1 + kMusicNames.size());
    for (const EffectRecipe& recipe : kEffects) clips_.push_back(makeEffect(recipe));
    clips_.push_back(makeJetPack());
    clips_.push_back(renderMusicLoop(menuMusic()));
    clips_.push_back(renderMusicLoop(runMusic()));
}

// The pointer stays valid as long as this object does, because clips_ is not changed after
// construction. Callers must be ready for null.
const eng::AudioClip* GameSounds::find(std::string_view name) const {
    for (const eng::AudioClip& clip : clips_)
        if (clip.name == name) return &clip;
    eng::Log::warning(eng::logText("sound: no clip '", name, "'"));
    return nullptr;
}

const eng::AudioClip* GameSounds::music(int index) const {
    // Checked while still signed, since a negative index cast to size_t would become a huge one.
    if (index < 0 || index >= static_cast<int>(kMusicNames.size())) {
        eng::Log::warning(eng::logText("sound: no music track ", index));
        return nullptr;
    }
    // Looks up by name and not by position, so the order of clips_ is free, but both tunes must
    // take their names from kMusicNames.
    return find(kMusicNames[static_cast<std::size_t>(index)]);
}
