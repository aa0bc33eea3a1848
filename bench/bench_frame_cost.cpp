// What one frame of our own code costs, the same program natively and as WebAssembly under
// node (scripts/web --bench runs both and gives the ratio): the game from its boot scene on a
// fixed 60 Hz clock, played by the look-ahead player, with the render frame built every frame
// but no GL (drivers differ between the two). Plain main() rather than Google Benchmark, which
// the browser build does not have. Usage: bench_frame_cost [frames (default 3600)] [seed (7)].
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "content/scenes/scenes.h"
#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/render/render_system.h"
#include "platform/storage/save_store.h"
#include "run/auto_player.h"

int main(int argc, char** argv) {
    // Options meant for the Google Benchmark suites (scripts/bench passes them to all) are skipped.
    std::vector<const char*> numbers;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-') numbers.push_back(argv[i]);
    const int frames = numbers.size() > 0 ? std::max(60, std::atoi(numbers[0])) : 3600;
    const unsigned long long seed = numbers.size() > 1 ? std::strtoull(numbers[1], nullptr, 10) : 7;
    constexpr int kWarmUp = 600;  // loading, the swing-in and the first streamed segments

    eng::Engine::reset();
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    eng::SaveStore::openInMemory();
    eng::Random::initState(seed);
    eng::Engine::addStandardSystems();
    AutoPlayer player;
    eng::FrameLoop::addSystem(&player);
    eng::RenderSystem::instance().buildFrames = true;
    content::registerAll();
    eng::SceneManager::loadScene(0);

    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < kWarmUp + frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        eng::FrameLoop::frame(1.0 / 60.0);
        const auto t1 = std::chrono::steady_clock::now();
        if (i >= kWarmUp) us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::vector<double> sorted = us;
    std::sort(sorted.begin(), sorted.end());
    const double mean = std::accumulate(us.begin(), us.end(), 0.0) / static_cast<double>(us.size());
    std::printf("frame cost: median %.1f us, p90 %.1f us, mean %.1f us over %d frames (%zu runs played)\n",
                sorted[sorted.size() / 2], sorted[sorted.size() * 9 / 10], mean, frames, player.runs().size());
    eng::FrameLoop::reset();
    eng::Engine::reset();
    return 0;
}
