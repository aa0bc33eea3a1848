// Start-up: reads the options, opens the save, picks the backend and runs the boot scene.
#include <charconv>
#include <chrono>
#include <thread>
#include <ctime>
#include <memory>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/economy_write.h"
#include "content/demo/demo_scene.h"
#include "content/demo/gallery_scene.h"
#include "content/replay/replay_check.h"
#include "content/replay/replay_store.h"
#include "content/replay/run_replays.h"
#include "content/scenes/hud_scene_events.h"
#include "content/scenes/scenes.h"
#include "content/scenes/service_diag_scene.h"
#include "content/scenes/service_social_scene.h"
#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/app/frame_system.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/posix/soak_report.h"
#include "platform/backend/sdl_gles3/sdl_app_backend.h"
#include "platform/backend/sqlite/sqlite_save_backend.h"
#include "platform/backend/sqlite/sqlite_score_table.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/services/desktop_analytics.h"
#include "platform/services/desktop_notifications.h"
#include "platform/services/screen_capture.h"
#include "platform/services/desktop_ads.h"
#include "platform/services/desktop_game_services.h"
#include "platform/services/desktop_social_network.h"
#include "platform/services/service_settings.h"
#include "platform/services/system_share.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/save_store.h"
#include "progress/auto_shopper.h"
#include "run/auto_player.h"

namespace {

struct Options {
    bool headless = false;
    int frames = -1;
    int width = 1280;
    int height = 720;
    bool sized = false;  // --width or --height given
    bool fullscreen = false;
    bool demo = false;
    bool autoplay = false;
    bool autoplayShop = false;
    int blunders = 0;  // --autoplay-blunders: every Nth move the player looks away
    int autoplayContinues = -1;
    bool reportEconomy = false;
    int economyPause = 0;
    double soakReport = 0.0;
    int gallery = -1;
    unsigned long long seed = 0;
    bool seeded = false;
    std::string dataDir;
    std::string screenshot;
    std::string screenshotDir;
    std::string captureFrames;
    content::DebugScreen debugScreen = content::DebugScreen::None;
    bool ads = false;
    eng::AdFill adFill = eng::AdFill::Random;
    std::vector<content::DebugKey> debugKeys;
    std::string replayFile;
    std::string verifyFile;
    bool saveReplays = false;
};

// Ends a headless replay once its run is over (the window stays up to be looked at).
class ReplayEnd : public eng::FrameSystem {
public:
    void endFrame() override {
        if (content::RunReplays::playbackDone()) eng::Engine::quit();
    }
};

void usage() {
    std::puts(
        "usage: lanecats [options]\n"
        "  --headless          run without a window or sound\n"
        "  --frames N          stop after N frames\n"
        "  --width W --height H  window size in pixels (default 1280x720)\n"
        "  --fullscreen        fullscreen window\n"
        "  --seed S            seed the random generator (repeatable runs)\n"
        "  --data-dir DIR      folder of the save file (default ~/.local/share/lanecats)\n"
        "  --screenshot FILE   with --frames N, save the last frame as a PNG and exit\n"
        "  --screenshot-dir DIR  folder for the G / Shift+S screenshots (default: the data folder)\n"
        "  --capture-frames SUB  save every frame into SUB in the screenshot folder, 25 a second\n"
        "  --autoplay          a look-ahead player plays run after run (attract mode)\n"
        "  --autoplay-shop     with --autoplay: buy the cheapest affordable upgrade or cat between runs\n"
        "  --autoplay-continues N  with --autoplay: at most N paid continues a run\n"
        "  --report-economy    print \"economy <kind> <amount> <balance>\" on stdout once each coin write is synced\n"
        "  --economy-pause MS  with --report-economy: wait MS milliseconds after each line (kill tests)\n"
        "  --soak-report SECONDS  log live objects, heap and RSS every SECONDS of wall-clock time\n"
        "  --autoplay-blunders N  with --autoplay: every Nth move it looks away (crashes sooner)\n"
        "  --demo              show the engine's demo scene instead of the game\n"
        "  --gallery N         show page N (0-4) of the art gallery instead of the game\n"
        "  --debug-screen S    walk each run to a screen: pause, continue, nocoins, results, notices,\n"
        "                      console, videocontinue, signin, signedin, share, leaderboard, tutorial,\n"
        "                      countdown; or open a menu screen: settings, credits, exit, video,\n"
        "                      store, pets, missions, carousel\n"
        "  --ads F             adverts that always, never or randomly fill (also headless)\n"
        "  --debug-keys K,...  once that screen is up, menu presses: left, right, up, down, enter\n"
        "  --save-replays      keep every run's replay in the data folder's replays/\n"
        "  --replay FILE       play a saved replay back (in the window, or with --headless)\n"
        "  --verify FILE       re-simulate a replay headless and check its distance and coins\n"
        "  --help              this text");
}

template <class T>
bool parseNumber(std::string_view text, T& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Returns 0 to go on, otherwise the exit code.
int parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "lanecats: %s needs a value\n", argv[i]);
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--help" || a == "-h") {
            usage();
            return -1;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--autoplay-shop") {
            o.autoplayShop = true;
        } else if (a == "--economy-pause") {
            if (!value(v) || !parseNumber(v, o.economyPause) || o.economyPause < 0) {
                std::fprintf(stderr, "lanecats: --economy-pause takes a whole number of milliseconds\n");
                return 2;
            }
        } else if (a == "--autoplay-continues") {
            if (!value(v) || !parseNumber(v, o.autoplayContinues) || o.autoplayContinues < 0) {
                std::fprintf(stderr, "lanecats: --autoplay-continues takes a whole number\n");
                return 2;
            }
        } else if (a == "--report-economy") {
            o.reportEconomy = true;
        } else if (a == "--soak-report") {
            if (!value(v) || !parseNumber(v, o.soakReport) || !(o.soakReport > 0.0)) {
                std::fprintf(stderr, "lanecats: --soak-report takes a positive number of seconds\n");
                return 2;
            }
        } else if (a == "--gallery") {
            if (!value(v) || !parseNumber(v, o.gallery) || o.gallery < 0 || o.gallery >= content::kGalleryPages) {
                std::fprintf(stderr, "lanecats: --gallery takes a page from 0 to %d\n", content::kGalleryPages - 1);
                return 2;
            }
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--autoplay-blunders") {
            if (!value(v) || !parseNumber(v, o.blunders) || o.blunders <= 0) {
                std::fprintf(stderr, "lanecats: --autoplay-blunders takes a positive whole number\n");
                return 2;
            }
        } else if (a == "--frames" || a == "--width" || a == "--height") {
            int n = 0;
            if (!value(v) || !parseNumber(v, n) || n <= 0) {
                std::fprintf(stderr, "lanecats: %.*s takes a positive whole number\n", static_cast<int>(a.size()),
                             a.data());
                return 2;
            }
            (a == "--frames" ? o.frames : a == "--width" ? o.width : o.height) = n;
            if (a != "--frames") o.sized = true;
        } else if (a == "--seed") {
            if (!value(v) || !parseNumber(v, o.seed)) {
                std::fprintf(stderr, "lanecats: --seed takes a whole number\n");
                return 2;
            }
            o.seeded = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return 2;
            o.dataDir = v;
        } else if (a == "--debug-screen") {
            if (!value(v) || !content::parseDebugScreen(v, o.debugScreen)) {
                std::fprintf(stderr,
                             "lanecats: --debug-screen takes pause, continue, nocoins, results, notices, console, "
                             "videocontinue, signin, signedin, share, leaderboard, tutorial, countdown, settings, "
                             "credits, exit, video, store, pets, missions or carousel\n");
                return 2;
            }
        } else if (a == "--screenshot-dir") {
            if (!value(v) || v.empty()) {
                std::fprintf(stderr, "lanecats: --screenshot-dir needs a folder\n");
                return 2;
            }
            o.screenshotDir = v;
        } else if (a == "--capture-frames") {
            if (!value(v) || !eng::ScreenCapture::staysInside(v)) {
                std::fprintf(stderr, "lanecats: --capture-frames takes a folder name inside the screenshot folder "
                                     "(not absolute, no \"..\")\n");
                return 2;
            }
            o.captureFrames = v;
        } else if (a == "--ads") {
            if (!value(v) || !eng::parseAdFill(v, o.adFill)) {
                std::fprintf(stderr, "lanecats: --ads takes always, never or random\n");
                return 2;
            }
            o.ads = true;
        } else if (a == "--debug-keys") {
            if (!value(v) || !content::parseDebugKeys(v, o.debugKeys)) {
                std::fprintf(stderr, "lanecats: --debug-keys takes left, right, up, down or enter, separated by commas\n");
                return 2;
            }
        } else if (a == "--save-replays") {
            o.saveReplays = true;
        } else if (a == "--replay" || a == "--verify") {
            if (!value(v) || v.empty()) {
                std::fprintf(stderr, "lanecats: %.*s needs a replay file\n", static_cast<int>(a.size()), a.data());
                return 2;
            }
            (a == "--replay" ? o.replayFile : o.verifyFile) = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return 2;
            if (v.empty()) {
                std::fprintf(stderr, "lanecats: --screenshot needs a file name\n");
                return 2;
            }
            o.screenshot = v;
        } else {
            std::fprintf(stderr, "lanecats: unknown option '%s' (try --help)\n", argv[i]);
            return 2;
        }
    }
    return 0;
}

// --verify: re-simulates the replay headless and prints one line; the exit code says how it went.
int verify(const std::string& path) {
    eng::Log::markMainThread();
    // One line of output: the run's own log lines would bury it.
    eng::Log::setMinimumLevel(eng::LogLevel::Warning);
    eng::ReplayData replay;
    const eng::ReplayReadResult read = content::readReplay(path, replay);
    if (!read.ok()) {
        std::fprintf(stderr, "lanecats: cannot verify %s\n", read.message.c_str());
        return content::replayExitCode(read.status);
    }
    const content::ReplayOutcome outcome = content::verifyReplay(replay);
    std::printf("verify: %s\n", outcome.describe().c_str());
    return outcome.matches() ? content::ReplayExit::Ok : content::ReplayExit::Mismatch;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int rc = parse(argc, argv, options); rc != 0) return rc < 0 ? 0 : rc;

    if ((options.autoplayShop || options.blunders > 0 || options.autoplayContinues >= 0) && !options.autoplay) {
        std::fprintf(stderr, "lanecats: the --autoplay-... options need --autoplay\n");
        return 2;
    }
    const bool replaying = !options.replayFile.empty();
    if (!options.verifyFile.empty() || replaying) {
        if (!options.verifyFile.empty() && replaying) {
            std::fprintf(stderr, "lanecats: --replay and --verify cannot be combined\n");
            return 2;
        }
        if (options.autoplay || options.demo || options.gallery >= 0 || options.debugScreen != content::DebugScreen::None) {
            std::fprintf(stderr, "lanecats: a replay plays by itself: no --autoplay, --demo, --gallery or --debug-screen\n");
            return 2;
        }
    }
    if (!options.verifyFile.empty()) return verify(options.verifyFile);
    eng::ReplayData replay;
    if (replaying) {
        const eng::ReplayReadResult read = content::readReplay(options.replayFile, replay);
        if (!read.ok()) {
            std::fprintf(stderr, "lanecats: cannot play %s\n", read.message.c_str());
            return content::replayExitCode(read.status);
        }
        // The window the run was played in, unless asked otherwise (the picture scales to any).
        if (!options.sized) {
            options.width = replay.input.screen.x;
            options.height = replay.input.screen.y;
        }
    }

    if (!options.screenshot.empty() && (options.frames <= 0 || options.headless)) {
        std::fprintf(stderr, "lanecats: --screenshot needs --frames N and a window (no --headless)\n");
        return 2;
    }

    const unsigned long long seed = options.seeded ? options.seed : static_cast<unsigned long long>(std::time(nullptr));
    eng::Random::initState(seed);
    eng::Log::markMainThread();
    const std::string dir = eng::dataDirectory(options.dataDir);
    // Service identifiers and addresses; the built-in ones when the file is missing or broken.
    eng::ServiceSettings::load(dir + "/services.json");
    if (options.ads) {
        eng::ServiceSettings settings = eng::ServiceSettings::get();
        settings.adFill = options.adFill;
        eng::ServiceSettings::set(settings);
    }
    // A replay runs on the save its run started from, in memory: the player's own stays as it is.
    // Two copies on one folder would each overwrite the other's progress.
    eng::SaveOpenResult saveOpened = eng::SaveOpenResult::MemoryOnly;
    if (replaying) {
        eng::SaveStore::openInMemory();
    } else {
        saveOpened = eng::SaveStore::open(std::make_unique<eng::SqliteSaveBackend>(dir + "/save.db"));
    }
    if (saveOpened == eng::SaveOpenResult::InUse) {
        std::fprintf(stderr, "lanecats: another copy of the game is already using %s\n", dir.c_str());
        return 1;
    }

    // Headless runs (their backend) and screenshot runs (a capture rate) step exactly 1/60 s per
    // frame, so "frame N", and the distance counted per frame, mean the same on every machine;
    // windowed runs follow the clock, shown at 60 frames a second at most.
    if (!options.screenshot.empty()) eng::Time::setCaptureFramerate(60);
    eng::Engine::addStandardSystems();
    // Every run is recorded from the run scene's load on; a replay plays one back instead.
    ReplayEnd replayEnd;
    if (replaying) {
        content::RunReplays::playBack(std::move(replay));
        if (options.headless) eng::FrameLoop::addSystem(&replayEnd);
    } else {
        content::RunReplays::recordRuns(dir, options.saveReplays);
    }
    AutoPlayer autoPlayer;
    if (options.autoplayShop) autoPlayer.beforeNextRun = [] { AutoShopper::buyOne(); };
    autoPlayer.blunderEvery = options.blunders;
    autoPlayer.continuesPerRun = options.autoplayContinues;
    if (options.autoplay) eng::FrameLoop::addSystem(&autoPlayer);
    // The report comes after the frame's work, so its counts are the frame's settled ones.
    std::unique_ptr<eng::SoakReport> soak;
    if (options.soakReport > 0.0) soak = std::make_unique<eng::SoakReport>(options.soakReport);
    // A test that kills the game reads these lines; each one is out before the next write starts.
    // The pause gives it time to kill the game right after a line, before the frame ends.
    static int economyPause = 0;
    economyPause = options.economyPause;
    if (options.reportEconomy)
        EconomyReport::setSink([](std::string_view line) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
            if (economyPause > 0) std::this_thread::sleep_for(std::chrono::milliseconds(economyPause));
        });
    std::unique_ptr<eng::SdlAppBackend> window;
    if (!options.headless) {
        eng::SdlAppBackendDef def;
        def.window.width = options.width;
        def.window.height = options.height;
        def.window.fullscreen = options.fullscreen;
        def.screenshotPath = options.screenshot;
        def.screenshotFrame = options.frames;
        // A window nobody can see only makes sense for a screenshot (or when asked for with
        // SDL_VIDEODRIVER=offscreen); a run meant to be played stops instead.
        def.window.allowOffscreen = !options.screenshot.empty();
        window = eng::SdlAppBackend::create(def);
        if (!window) {
            eng::Log::error("lanecats: no window, so nothing to play in (--headless runs without one)");
            eng::SaveStore::close();
            eng::Engine::reset();
            return 1;
        }
        eng::FrameLoop::addSystem(window.get());

        // The services a player sees on the desktop; headless runs and replays keep the inert ones.
        if (!replaying) {
            eng::Analytics::install(std::make_unique<eng::DesktopAnalytics>(dir + "/analytics.log"));
            eng::LocalNotifications::install(std::make_unique<eng::DesktopNotifications>(dir + "/notifications.json"));
        }
    }
    if (soak) eng::FrameLoop::addSystem(soak.get());
    // The window installed the capture hook; its files go here.
    eng::ScreenCapture::setFolder(options.screenshotDir.empty() ? dir : options.screenshotDir);
    if (!options.screenshotDir.empty() && !eng::ScreenCapture::get().makeFolder(options.screenshotDir))
        eng::Log::warning("lanecats: screenshots cannot be saved in " + options.screenshotDir);
    content::setFrameCaptureFolder(options.captureFrames);

    // Adverts: the desktop networks the game draws itself. Windowed runs have them, except the
    // attract mode unless --ads asks (adverts would hold up its runs); headless runs only with
    // --ads. Runs that step fixed frames (headless, screenshots) load adverts on the
    // engine's clock instead of a worker thread, so they repeat exactly.
    // A replay keeps the services inert, as --verify does: it is judged against those.
    if (!replaying && (options.ads || (!options.headless && !options.autoplay))) {
        eng::DesktopAdsDef ads;
        ads.fill = eng::ServiceSettings::get().adFill;
        ads.videoGameId = eng::ServiceSettings::get().videoGameId;
        ads.seed = seed;
        ads.clock = options.headless || !options.screenshot.empty() ? eng::DesktopAdsClock::Frames
                                                                    : eng::DesktopAdsClock::Thread;
        eng::installDesktopAds(ads);
    }

    // The social network, the leaderboards and the share sheet a player can see and use in the
    // window; the leaderboards' scores live in the save's database when the save could be opened.
    if (window && !replaying) {
        const eng::ServiceSettings& services = eng::ServiceSettings::get();
        eng::SocialNetwork::install(std::make_unique<eng::DesktopSocialNetwork>(eng::DesktopSocialDef{
            .dataFolder = dir, .appId = services.socialAppId, .pictureAddress = services.socialPictureAddress,
            .seed = options.seeded ? options.seed + 1 : 0}));
        std::unique_ptr<eng::ScoreTable> scores;
        if (saveOpened == eng::SaveOpenResult::Opened) {
            auto table = std::make_unique<eng::SqliteScoreTable>(dir + "/save.db");
            std::string why;
            if (table->open(why)) scores = std::move(table);
            else eng::Log::warning("leaderboard: scores are kept in memory this session: " + why);
        }
        eng::GameServices::install(std::make_unique<eng::DesktopGameServices>(eng::DesktopGameServicesDef{
            .table = std::move(scores), .boardId = services.leaderboardId, .catName = &content::leaderboardCatName,
            // A best score is proved by its replay, re-simulated in a second copy of the game.
            .checkReplay = [dir](const eng::ScoreRow& row, std::function<void(eng::ScoreCheck)> done) {
                content::ReplayStore(dir).checkScore(row, std::move(done));
            }}));
        eng::SystemShare::install(std::make_unique<eng::DesktopSystemShare>());
    }

    content::registerAll();
    content::registerDemoScene();
    content::registerGalleryScenes();
    content::setDebugScreen(options.debugScreen);
    content::setDebugKeys(options.debugKeys);
    eng::SceneManager::loadScene(options.gallery >= 0 ? content::kGallerySceneIndex + options.gallery
                                 : options.demo    ? content::kDemoSceneIndex
                                                   : 0);

    eng::HeadlessBackend headless;
    // Windowed runs get SIGINT/SIGTERM as a quit event from SDL; headless ones catch them here.
    if (!window) {
        eng::HeadlessBackend::catchStopSignals();
        eng::Log::info("lanecats: headless run, SIGINT or SIGTERM ends it");
    }
    eng::AppBackend& backend = window ? static_cast<eng::AppBackend&>(*window) : headless;
    const int frames = eng::Engine::run(backend, options.frames);
    if (options.autoplay) autoPlayer.finish();
    if (replaying) std::printf("replay: %s\n", content::RunReplays::outcome().describe().c_str());
    // std::to_string keeps the seconds in their fixed six-decimal form.
    eng::Log::info(eng::logText("lanecats: ran ", frames, " frames, ", std::to_string(eng::Time::unscaledTime()), " s"));

    int exitCode = 0;
    if (window && !options.screenshot.empty() && !window->screenshotSaved()) {
        std::string why = window->screenshotError();
        if (frames < options.frames) {
            why = eng::logText("the run stopped after ", frames, " of ", options.frames, " frames");
        } else if (why.empty()) {
            why = "it was never taken";
        }
        eng::Log::error(eng::logText("lanecats: screenshot '", options.screenshot, "' not saved: ", why));
        exitCode = 1;
    }

    // Objects go first (their hooks may still write the save), then the services (the scores'
    // connection to the save's file), then the save, then the window.
    eng::World::reset();
    eng::GameServices::install(nullptr);
    eng::SaveStore::close();
    eng::FrameLoop::reset();
    window.reset();
    eng::Engine::reset();
    return exitCode;
}
