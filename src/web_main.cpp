// Start-up in a browser page: reads the options from the page's address (?seed=7&autoplay, the
// desktop's names without the dashes; ?fixedstep steps 1/60 s of game time per frame), opens the
// browser's save, makes the canvas backend and hands the frames to the browser's loop, one
// Engine::step per animation frame (at most 60 a second). Each frame it publishes a small status
// on window.laneCats for the page and its test.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "common/run_types.h"
#include "content/demo/demo_scene.h"
#include "content/demo/gallery_scene.h"
#include "content/scenes/hud_scene_events.h"
#include "content/scenes/scenes.h"
#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/backend/web_gles3/indexed_db_save_backend.h"
#include "platform/backend/web_gles3/web_app_backend.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/storage/save_store.h"
#include "platform/ui/ui_system.h"
#include "run/auto_player.h"
#include "run/game_controller.h"
#include "run/play_game_manager.h"
#include "run/player_controller.h"

namespace {

// What stays alive after main() returns: the browser calls back into it.
std::unique_ptr<eng::WebAppBackend> gBackend;
std::unique_ptr<AutoPlayer> gAutoPlayer;
double gStepMs[120] = {};
int gSteps = 0;

EM_JS(void, lc_show_message, (const char* text), {
    if (Module.showMessage) Module.showMessage(UTF8ToString(text));
});

// The status the page shows and the browser test reads. `stepMs` is the median cost of our
// code per frame (the engine's frame and the GL calls it makes) over the last 120 frames.
EM_JS(void, lc_publish, (int frames, int state, int lane, float y, int jumping, int jumps, int paused,
                         int pendingSaves, double stepMs, int width, int height), {
    const s = window.laneCats || (window.laneCats = {});
    if (!s.savedInt) s.savedInt = function (key) { return Module.ccall('lc_saved_int', 'number', ['string'], [key]); };
    if (!s.press) s.press = function (name) { return Module.ccall('lc_press', 'number', ['string'], [name]) === 1; };
    s.frames = frames;
    const states = ['SelectPlayer', 'Ready', 'Playing', 'Pause', 'GameLose', 'GameOver'];
    s.state = state >= 0 ? states[state] : 'none';
    s.playing = state === 2;
    s.lane = lane;
    s.y = y;
    s.jumping = !!jumping;
    s.jumps = jumps;
    s.paused = !!paused;
    s.pendingSaves = pendingSaves;
    s.stepMs = stepMs;
    s.width = width;
    s.height = height;
    if (frames === 1 && Module.onFirstFrame) Module.onFirstFrame();
});

double medianStepMs() {
    const int n = gSteps < 120 ? gSteps : 120;
    if (n == 0) return 0.0;
    double v[120];
    for (int i = 0; i < n; ++i) v[i] = gStepMs[i];
    std::nth_element(v, v + n / 2, v + n);
    return v[n / 2];
}

void publish() {
    const PlayerController* runner = PlayGameManager::Static ? PlayGameManager::Static->playerScript.get() : nullptr;
    const int state = GameController::Static ? static_cast<int>(GameController::Static->currentGameState) : -1;
    const bool playing = state == static_cast<int>(GameState::Playing);
    // In the air: well above the lowest the runner has been this run (a jump peaks 1.6 higher).
    const float y = RunShared::thisPosition.y;
    static float groundY = 0.0f;
    static bool wasPlaying = false;
    if (playing && (!wasPlaying || y < groundY)) groundY = y;
    wasPlaying = playing;
    const bool jumping = playing && runner && y > groundY + 0.5f;
    static bool wasJumping = false;
    static int jumps = 0;
    if (jumping && !wasJumping) ++jumps;
    wasJumping = jumping;
    const glm::ivec2 size = gBackend->window().drawableSize();
    lc_publish(eng::Time::frameCount(), state, runner ? static_cast<int>(runner->currentLane) : -1,
               y, jumping, jumps, gBackend->paused(), eng::IndexedDbSaveBackend::pendingWrites(),
               medianStepMs(), size.x, size.y);
}

void frame() {
    if (!gBackend->frameDue()) return;
    const auto start = std::chrono::steady_clock::now();
    if (!eng::Engine::step(*gBackend)) {
        emscripten_cancel_main_loop();
        return;
    }
    gStepMs[gSteps++ % 120] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    publish();
}

struct Options {
    unsigned long long seed = 0;
    bool seeded = false;
    bool autoplay = false;
    bool demo = false;
    bool fixedStep = false;
    int gallery = -1;
    content::DebugScreen debugScreen = content::DebugScreen::None;
};

// The page passes its query as "name=value" arguments; unknown or bad ones are logged and skipped.
Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const std::size_t eq = a.find('=');
        const std::string_view name = a.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : a.substr(eq + 1);
        const auto number = [&](auto& out) {
            const auto r = std::from_chars(value.data(), value.data() + value.size(), out);
            return r.ec == std::errc() && r.ptr == value.data() + value.size();
        };
        bool ok = true;
        if (name == "seed") {
            ok = o.seeded = number(o.seed);
        } else if (name == "autoplay") {
            o.autoplay = true;
        } else if (name == "fixedstep") {
            o.fixedStep = true;
        } else if (name == "demo") {
            o.demo = true;
        } else if (name == "gallery") {
            ok = number(o.gallery) && o.gallery >= 0 && o.gallery < content::kGalleryPages;
            if (!ok) o.gallery = -1;
        } else if (name == "debug-screen") {
            ok = content::parseDebugScreen(value, o.debugScreen);
        } else {
            ok = false;
        }
        if (!ok) eng::Log::warning(eng::logText("lanecats: option '", a, "' not understood, left out"));
    }
    return o;
}

}  // namespace

// The page reads saved values through this (window.laneCats.savedInt): the browser test checks
// that progress outlives a reload. Read only.
extern "C" EMSCRIPTEN_KEEPALIVE int lc_saved_int(const char* key) { return eng::SaveStore::getInt(key, 0); }
// The browser test taps a shown button by its name: the dispatch a tap on it would reach.
extern "C" EMSCRIPTEN_KEEPALIVE int lc_press(const char* name) { return eng::UiSystem::instance().click(name) ? 1 : 0; }

int main(int argc, char** argv) {
    eng::Log::markMainThread();
    const Options options = parse(argc, argv);
    eng::Random::initState(options.seeded ? options.seed : static_cast<unsigned long long>(std::time(nullptr)));

    // Two tabs on one site would each overwrite the other's progress, as two copies would on desktop.
    if (eng::SaveStore::open(std::make_unique<eng::IndexedDbSaveBackend>()) == eng::SaveOpenResult::InUse) {
        lc_show_message("Lane Cats is already open in another tab of this browser. Close it, then reload this page.");
        return 1;
    }

    // Each frame exactly 1/60 s of game time, however slowly the page draws (software GL in a
    // test): as desktop screenshot runs do, so frame N is the same moment everywhere.
    if (options.fixedStep) eng::Time::setCaptureFramerate(60);
    eng::Engine::addStandardSystems();
    if (options.autoplay) {
        gAutoPlayer = std::make_unique<AutoPlayer>();
        eng::FrameLoop::addSystem(gAutoPlayer.get());
    }
    gBackend = eng::WebAppBackend::create(eng::WebAppBackendDef{});
    if (!gBackend) {
        lc_show_message("This browser cannot show the game: it gives the page no WebGL 2.");
        eng::SaveStore::close();
        return 1;
    }
    eng::FrameLoop::addSystem(gBackend.get());

    content::registerAll();
    content::registerDemoScene();
    content::registerGalleryScenes();
    content::setDebugScreen(options.debugScreen);
    eng::SceneManager::loadScene(options.gallery >= 0 ? content::kGallerySceneIndex + options.gallery
                                 : options.demo    ? content::kDemoSceneIndex
                                                   : 0);

    eng::Engine::startSteps(*gBackend);
    // The browser calls frame() on every animation frame; main returns and the page lives on.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
