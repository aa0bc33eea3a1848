// UI costs on a menu-sized hierarchy: pointer hit testing with button dispatch, filling the frame
// description, and heap allocations of both in a steady state; and the run's HUD (its per-frame
// step and its canvas's part of the frame) with every counter changing each frame.
#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.h"
#include "content/scenes/scene_builders.h"
#include "content/scenes/scenes.h"
#include "platform/core/scene_manager.h"
#include "platform/storage/save_store.h"
#include "run/game_controller.h"
#include "screens/pim_ingame_ui_control.h"
#include "support/menu_play.h"
#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/render_frame.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/ui_system.h"

namespace {

// Receives the clicks of every button in the built scene. The running total gives the dispatch a
// visible result; the text argument is ignored.
struct Counter {
    void OnButtunClick(std::string_view) { ++clicks; }
    long long clicks = 0;
};

// Kept at namespace scope because buildScene() hands its address to the buttons, whose handlers
// are used after that function has returned.
Counter gCounter;
// Each panel overwrites this with its own count label, so after buildScene() it points at the last
// panel's. That panel stays active, so a number set here shows up in the filled frame. It belongs
// to the scene built last and must be fetched again by a new buildScene() after a reset.
eng::UiLabel* gScore = nullptr;

// `panels` panels of a row of buttons (image + label each), a slider and a counter label; the
// first half of the panels hidden, as menus are.
int buildScene(int panels) {
    eng::Engine::reset();
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    eng::UiSystem::install();
    // Stands in for real sprite lookup: "button" gives 1 and any other name, such as the slider's
    // "bar", gives 2.
    eng::UiSprites::setResolver([](std::string_view name) { return name == "button" ? 1 : 2; });
    eng::Input::setScreenSize(1920, 1080);
    eng::GameObject* root = eng::GameObject::create("Canvas");
    root->addComponent<eng::Canvas>();
    // Counts images, captions, sliders and count labels, hidden ones included, but not the canvas
    // or the panels. Each panel adds 8 * 2 + 2 = 18, so 4 panels report 72 and 16 report 288.
    int widgets = 0;
    for (int p = 0; p < panels; ++p) {
        eng::GameObject* panel = eng::GameObject::create("Panel", root->transform());
        panel->addComponent<eng::RectTransform>(eng::RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
        panel->addComponent<eng::UiPanel>(eng::UiPanelDef{.background = p % 4 == 0, .alpha = 0.9f});
        for (int b = 0; b < 8; ++b) {
            eng::GameObject* button = eng::GameObject::create("Button" + std::to_string(b), panel->transform());
            // Buttons are 140 wide and 150 apart, which leaves a gap of 10 within a row. Each
            // panel's row is shifted by just 10 against a height of 60, so the rows of
            // neighbouring panels overlap and a point can fall on buttons of several panels.
            button->addComponent<eng::RectTransform>(eng::RectTransformDef{
                .anchorMin = {0, 0}, .anchorMax = {0, 0}, .sizeDelta = {140, 60}, .position = glm::vec2(100 + 150 * b, 100 + 10 * p)});
            button->addComponent<eng::UiImage>(eng::UiImageDef{.sprite = "button", .sliced = true});
            button->addComponent<eng::UiButton>()->onClick.bind<&Counter::OnButtunClick>(&gCounter);
            eng::GameObject* caption = eng::GameObject::create("Caption", button->transform());
            caption->addComponent<eng::RectTransform>(eng::RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
            caption->addComponent<eng::UiLabel>(eng::UiLabelDef{.text = "Play", .fontSize = 28});
            widgets += 2;
        }
        eng::GameObject* bar = eng::GameObject::create("Bar", panel->transform());
        bar->addComponent<eng::RectTransform>(eng::RectTransformDef{.sizeDelta = {600, 24}, .position = glm::vec2(0, 200)});
        bar->addComponent<eng::UiSlider>(eng::UiSliderDef{.value = 0.4f, .fillSprite = "bar", .showThumb = true});
        eng::GameObject* count = eng::GameObject::create("Count", panel->transform());
        count->addComponent<eng::RectTransform>(eng::RectTransformDef{.sizeDelta = {300, 60}, .position = glm::vec2(0, 300)});
        gScore = count->addComponent<eng::UiLabel>();
        widgets += 2;
        // With 4 panels, 0 and 1 are hidden and 2 and 3 stay active. Hiding comes last, once the
        // panel's children exist.
        if (p < panels / 2) panel->setActive(false);
    }
    return widgets;
}

// Pointer taps across the button row, as a player's taps would fall.
void tapStep(long long i) {
    // x takes 8 values from 150 to 1725 and y takes 5 from 150 to 230. As 8 and 5 share no factor,
    // the points repeat after 40 steps.
    const glm::vec2 p{150.0f + static_cast<float>(i % 8) * 225.0f, 150.0f + static_cast<float>(i % 5) * 20.0f};
    // Even steps press and odd steps release, so callers must pass consecutive numbers to keep the
    // two alternating.
    eng::Input::mouseButtonEvent(0, i % 2 == 0, p);
}

void BM_UiHitTestAndDispatch(benchmark::State& state) {
    const int widgets = buildScene(static_cast<int>(state.range(0)));
    eng::UiSystem& ui = eng::UiSystem::instance();
    long long i = 0;
    // The 16 steps are 8 presses and 8 releases, so the timed loop begins with a press again.
    // Buffers that grow on first use do so here, before the allocation count is read.
    for (int warm = 0; warm < 16; ++warm) {
        tapStep(i++);
        ui.beginFrame();
        eng::Input::endFrame();
    }
    const long long before = benchsupport::gAllocations.load();
    for (auto _ : state) {
        tapStep(i++);
        ui.beginFrame();
        eng::Input::endFrame();
    }
    state.counters["widgets"] = widgets;
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchsupport::gAllocations.load() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(gCounter.clicks);
    eng::Engine::reset();
}
BENCHMARK(BM_UiHitTestAndDispatch)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_UiFillFrame(benchmark::State& state) {
    const int widgets = buildScene(static_cast<int>(state.range(0)));
    eng::RenderFrame frame;
    long long n = 0;
    for (int warm = 0; warm < 4; ++warm) {
        frame.clear();
        // Nine digits are longer than anything the timed loop writes (at most 99999), so text
        // storage that grows with length has reached its size before allocations are counted.
        gScore->setNumber(123456789);
        eng::UiSystem::instance().fillFrame(frame);
    }
    const long long before = benchsupport::gAllocations.load();
    for (auto _ : state) {
        frame.clear();
        // A different number each iteration keeps the label's text changing, so the fill can't be
        // measured on an unchanged label.
        gScore->setNumber(n++ % 100000);
        eng::UiSystem::instance().fillFrame(frame);
        benchmark::DoNotOptimize(frame.ui.data());
    }
    state.counters["widgets"] = widgets;
    // The size of the last frame filled, not an average over the iterations.
    state.counters["quads"] = static_cast<double>(frame.ui.size());
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchsupport::gAllocations.load() - before) / static_cast<double>(state.iterations());
    eng::Engine::reset();
}
BENCHMARK(BM_UiFillFrame)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// Whole frames with the UI installed and the renderer building its frame (no drawing).
void BM_UiSteadyFrame(benchmark::State& state) {
    buildScene(16);
    // Added after buildScene(), because that function begins by resetting the engine.
    eng::Engine::addStandardSystems();
    eng::UiSystem::install();
    eng::RenderSystem::instance().buildFrames = true;
    long long i = 0;
    for (int warm = 0; warm < 16; ++warm) {
        tapStep(i++);
        eng::FrameLoop::frame(0.016);
    }
    const long long before = benchsupport::gAllocations.load();
    for (auto _ : state) {
        tapStep(i++);
        gScore->setNumber(i);
        eng::FrameLoop::frame(0.016);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchsupport::gAllocations.load() - before) / static_cast<double>(state.iterations());
    eng::Engine::reset();
}
BENCHMARK(BM_UiSteadyFrame)->Unit(benchmark::kMicrosecond);

// The run scene's HUD while the run goes on: the counters, the mission test and the speed steps,
// then the menu layer drawn into the frame description.
void BM_InRunHudFrame(benchmark::State& state) {
    eng::Engine::reset();
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    eng::SaveStore::openInMemory();
    eng::Engine::addStandardSystems();
    content::registerAll();
    eng::SceneManager::loadScene(content::kRunScene);
    eng::FrameLoop::frame(1.0 / 60.0);
    testsupport::pressPlayIfShown();
    // 180 frames at 1/60 s give the run 3 seconds of game time to get under way before its state
    // is tested.
    for (int i = 0; i < 180; ++i) eng::FrameLoop::frame(1.0 / 60.0);
    Pim_IngameUiControl* hud = Pim_IngameUiControl::Static;
    // The tests run left to right, so the controller's state is read only once the controller is
    // known to exist. A run that is not Playing would give figures for some other screen, so the
    // benchmark reports an error instead.
    if (!hud || !GameController::Static || GameController::Static->currentGameState != GameState::Playing) {
        state.SkipWithError("the run did not start");
        return;
    }
    eng::RenderFrame frame;
    for (int warm = 0; warm < 8; ++warm) {
        frame.clear();
        // Called directly rather than through FrameLoop, so the HUD's step and the UI fill are
        // measured without the rest of the run's frame.
        hud->Update();
        eng::UiSystem::instance().fillFrame(frame);
    }
    int coins = 0;
    const long long before = benchsupport::gAllocations.load();
    for (auto _ : state) {
        frame.clear();
        // Walks from 1 to 150 and then back to 1, so the coin count differs from the previous
        // iteration's each time.
        hud->inGameCoinCount = 1 + coins++ % 150;  // below the first bonus
        hud->Update();
        eng::UiSystem::instance().fillFrame(frame);
        benchmark::DoNotOptimize(frame.ui.data());
    }
    state.counters["quads"] = static_cast<double>(frame.ui.size());
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchsupport::gAllocations.load() - before) / static_cast<double>(state.iterations());
    eng::Engine::reset();
}
BENCHMARK(BM_InRunHudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
