/*
 * Benchmarks building the game's sounds, looking one up by name, and playing them through a null
 * mixer and an SDL one. The lookup and mixer runs share one set built on first use, outside their
 * timed loops, while the build run makes a fresh set each iteration. Both mixer runs put the same
 * clip through the same play, query and stop steps, so their times can be compared.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "content/sound/game_sounds.h"
#include "content/sound/music_loop.h"
#include "platform/audio/mixer.h"
#include "platform/backend/sdl_gles3/sdl_mixer.h"
#include "platform/core/log.h"

namespace {

const GameSounds& sounds() {
    static const GameSounds set;
    return set;
}

// Everything the game synthesises at start-up.
void BM_GameSoundsBuild(benchmark::State& state) {
    for (auto _ : state) {
        GameSounds set;
        benchmark::DoNotOptimize(set.clips().data());
    }
}
BENCHMARK(BM_GameSoundsBuild)->Unit(benchmark::kMillisecond);

void BM_GameSoundsFind(benchmark::State& state) {
    const GameSounds& set = sounds();
    for (auto _ : state) benchmark::DoNotOptimize(set.find("fenshu"));
}
BENCHMARK(BM_GameSoundsFind);

// A frame's worth of effect traffic: start a one-shot, ask about it, stop it.
void BM_NullMixerPlayStop(benchmark::State& state) {
    eng::NullMixer mixer;
    const eng::AudioClip& clip = *sounds().find("Jump");
    for (auto _ : state) {
        const int voice = mixer.play(clip, 1.0f, false);
        benchmark::DoNotOptimize(mixer.isPlaying(voice));
        mixer.stop(voice);
    }
}
BENCHMARK(BM_NullMixerPlayStop);

void BM_SdlMixerPlayStop(benchmark::State& state) {
    // The final 0 leaves a driver already set in the environment alone. It comes before create()
    // because SDL reads the variable when audio starts up.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    std::unique_ptr<eng::SdlMixer> mixer = eng::SdlMixer::create();
    if (mixer == nullptr) {
        state.SkipWithError("no audio device");
        return;
    }
    const eng::AudioClip& clip = *sounds().find("Jump");
    mixer->preload(clip);
    for (auto _ : state) {
        const int voice = mixer->play(clip, 1.0f, false);
        benchmark::DoNotOptimize(mixer->isPlaying(voice));
        mixer->stop(voice);
    }
}
BENCHMARK(BM_SdlMixerPlayStop);

}  // namespace

BENCHMARK_MAIN();
