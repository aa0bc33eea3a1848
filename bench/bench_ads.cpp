// The adverts' cost, headless, with the desktop networks on the engine's clock (their cards and
// banner are built and animated as in the game; only the drawing is left out).
// - A run's steady frames with the banner up and an interstitial loaded, against the same run
//   without adverts: heap allocations per frame (all frames, and frames that create no object)
//   and the frame's median.
// - The results with an interstitial shown and closed: the worst frame of our own work from the
//   results coming up to their buttons a second after the close, and the frames that put the
//   card up and take it down.
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/services/desktop_ad_overlay.h"
#include "platform/services/desktop_ads.h"
#include "platform/ui/ui_system.h"
#include "run_scene_rig.h"
#include "screens/game_end.h"
#include "screens/main_menu_screens.h"
#include "screens/pim_ingame_ui_control.h"
#include "services/mobile_ads_manager.h"
#include "support/autoplay_bot.h"

namespace {

using benchsupport::kFrame;
using benchsupport::percentile;

void installAdverts() {
    eng::DesktopAdsDef def;
    def.fill = eng::AdFill::Always;
    def.clock = eng::DesktopAdsClock::Frames;
    eng::installDesktopAds(def);
}

template <class Done>
bool runUntil(Done done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
        if (done()) return true;
        eng::FrameLoop::frame(kFrame);
    }
    return done();
}

// The scripted player does not dodge: the runner goes through whatever it meets, so the run
// streams on instead of ending at the first obstacle.
void keepRunning() {
    benchsupport::switchOffObstacles();
    GameController* gc = GameController::Static;
    if (PlayerController* cat = gc && gc->player ? gc->player->getComponent<PlayerController>() : nullptr)
        cat->IgnoreCollisions = true;
}

eng::DesktopAdOverlay* overlay() { return eng::GameObject::findObjectOfType<eng::DesktopAdOverlay>(); }

// A tap on the button named `name`, as the pointer gives it: pressed before one frame, released
// before the next.
template <class Frame>
void tapButton(const char* name, Frame frame) {
    eng::GameObject* b = eng::UiSystem::instance().findButton(name);
    if (!b) return;
    const eng::UiRect r = b->getComponent<eng::RectTransform>()->screenRect();
    const glm::vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    eng::Input::mouseButtonEvent(0, true, at);
    frame();
    eng::Input::mouseButtonEvent(0, false, at);
}

// What running into an obstacle does to the run, without the obstacle.
void crash() {
    GameController* gc = GameController::Static;
    if (PlayerController* cat = gc && gc->player ? gc->player->getComponent<PlayerController>() : nullptr)
        cat->CurrentState = PlayerStates::PlayerDead;
    if (gc) gc->ONGameEnd();
    if (Pim_IngameUiControl::Static) Pim_IngameUiControl::Static->ContinueScreen();
}

struct SteadyFigures {
    double medianMs = 0.0;
    long long allocations = 0;
    long long quietFrames = 0;
    long long quietAllocations = 0;
    double metres = 0.0;
    bool bannerUp = false;
    bool interstitialReady = false;
};

// A minute of a run's frames after three seconds in and a ten-second settle: with `adverts`, the
// banner up and an interstitial loaded; without, the inert networks. False when it could not run.
bool steadyRun(bool adverts, SteadyFigures& out) {
    if (!benchsupport::startRunScene(nullptr, 7, [adverts] {
            if (adverts) installAdverts();
        }))
        return false;
    benchsupport::ignoreObstacleLayer();
    // The same three seconds with or without adverts (their loads take two at most), so both runs
    // go the same way and differ only by the adverts.
    runUntil([] {
        keepRunning();
        return false;
    }, 3.0);
    MobileAdsManager* ads = MobileAdsManager::main;
    if (!ads || (adverts && !ads->IsInterstitialReady())) return false;
    if (adverts) ads->ShowBannerAds();
    testsupport::AutoplayBot bot(3, 25);
    for (int i = 0; i < 600; ++i) {
        bot.beforeFrame();
        if (i % 30 == 0) keepRunning();
        eng::FrameLoop::frame(kFrame);
    }
    std::vector<double> ms;
    ms.reserve(3600);
    const double from = benchsupport::runnerDistance();
    for (int i = 0; i < 3600; ++i) {
        bot.beforeFrame();
        if (i % 30 == 0) keepRunning();
        const std::size_t created = eng::World::createdCount();
        const long long before = benchsupport::gAllocations.load(std::memory_order_relaxed);
        const auto t0 = std::chrono::steady_clock::now();
        eng::FrameLoop::frame(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        const long long n = benchsupport::gAllocations.load(std::memory_order_relaxed) - before;
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        out.allocations += n;
        if (eng::World::createdCount() == created) {
            ++out.quietFrames;
            out.quietAllocations += n;
        }
    }
    out.medianMs = percentile(ms, 0.5);
    out.metres = benchsupport::runnerDistance() - from;
    out.bannerUp = overlay() && overlay()->bannerShown();
    out.interstitialReady = ads->IsInterstitialReady();
    return true;
}

// The same run without and with adverts, after a first run that only warms the process up (the
// engine's vectors keep what they grew to), so what the adverts add is the difference.
void BM_RunSteadyFrameWithAdverts(benchmark::State& state) {
    for (auto _ : state) {
        SteadyFigures warm, without, with;
        if (!steadyRun(false, warm) || !steadyRun(false, without) || !steadyRun(true, with)) {
            state.SkipWithError("the run did not start, or no interstitial loaded");
            return;
        }
        state.counters["median_ms_without"] = without.medianMs;
        state.counters["median_ms_with"] = with.medianMs;
        state.counters["allocs_without"] = static_cast<double>(without.allocations);
        state.counters["allocs_with"] = static_cast<double>(with.allocations);
        state.counters["quiet_allocs_without"] = static_cast<double>(without.quietAllocations);
        state.counters["quiet_allocs_with"] = static_cast<double>(with.quietAllocations);
        state.counters["allocs_added"] = static_cast<double>(with.allocations - without.allocations);
        state.counters["same_run"] = with.metres == without.metres && with.quietFrames == without.quietFrames ? 1.0 : 0.0;
        state.counters["banner_up"] = with.bannerUp ? 1.0 : 0.0;
        state.counters["interstitial_ready"] = with.interstitialReady ? 1.0 : 0.0;
    }
    eng::Engine::reset();
}
BENCHMARK(BM_RunSteadyFrameWithAdverts)->Iterations(1)->Unit(benchmark::kMillisecond);

// A crash, the continue declined, the results with their interstitial shown, closed after its two
// seconds, and the buttons: the worst frame of it all, and of the frames around the card.
void BM_ResultsWithInterstitial(benchmark::State& state) {
    std::vector<double> worst, cardUp, cardDown;
    for (auto _ : state) {
        if (!benchsupport::startRunScene(nullptr, 11, installAdverts)) {
            state.SkipWithError("the run did not start");
            return;
        }
        MobileAdsManager* ads = MobileAdsManager::main;
        if (!ads || !runUntil([ads] { return ads->IsInterstitialReady(); }, 5.0)) {
            state.SkipWithError("no interstitial loaded");
            return;
        }
        Pim_IngameUiControl* hud = Pim_IngameUiControl::Static;
        crash();
        runUntil([] { return false; }, 0.5);
        std::vector<double> ms;
        double up = 0.0, down = 0.0;
        auto frame = [&ms] {
            const auto t0 = std::chrono::steady_clock::now();
            eng::FrameLoop::frame(kFrame);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            return ms.back();
        };
        tapButton("CloseContinuePanel", frame);
        GameEnd* results = hud->GameEndMenuParent->getComponent<GameEnd>();
        for (int i = 0; i < 600 && overlay()->card() == eng::DesktopAdOverlay::Card::None; ++i) up = frame();
        if (overlay()->card() != eng::DesktopAdOverlay::Card::Interstitial) {
            state.SkipWithError("no interstitial on the results");
            return;
        }
        for (int i = 0; i < 600 && !overlay()->closeOffered(); ++i) frame();
        tapButton("AdClose", frame);
        // The card comes down in this frame; the close is announced and the next advert asked for
        // in the one after.
        down = frame();
        down = std::max(down, frame());
        for (int i = 0; i < 600 && !results->buttonGroup->activeSelf(); ++i) frame();
        for (int i = 0; i < 60; ++i) frame();
        worst.push_back(percentile(ms, 1.0));
        cardUp.push_back(up);
        cardDown.push_back(down);
    }
    state.counters["worst_ms_median"] = percentile(worst, 0.5);
    state.counters["worst_ms_max"] = percentile(worst, 1.0);
    state.counters["card_up_ms"] = percentile(cardUp, 0.5);
    state.counters["card_down_ms"] = percentile(cardDown, 0.5);
    eng::Engine::reset();
}
BENCHMARK(BM_ResultsWithInterstitial)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
