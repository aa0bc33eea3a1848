// The desktop advert networks on the Frames clock (everything on the main thread, as headless runs
// and screenshots use them): loads that take their time and fill as set, the banner strip, the
// interstitial card with its late close button, the rewarded card's results, the game held still
// and quiet under a card, taps that never reach the game under it, and focus loss.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/services/desktop_ad_overlay.h"
#include "platform/services/desktop_ads.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace {

// Time is stepped at 60 frames a second, so the checks leave a margin of several frames around
// each limit instead of testing the exact moment.
constexpr double kFrame = 1.0 / 60.0;

struct Events {
    int loaded = 0, failed = 0, closed = 0;
    std::string message;
};

class DesktopAds : public testsupport::EngineTest {
protected:
    // Also starts over when called again within a test: the fixed seed then gives the same
    // sequence of loads. The screen size is set here because the taps use pixel positions, with
    // 640, 360 as the middle.
    void install(eng::AdFill fill) {
        eng::DesktopAdsDef def;
        def.fill = fill;
        def.clock = eng::DesktopAdsClock::Frames;
        def.seed = 5;
        eng::installDesktopAds(def);
        eng::Input::setScreenSize(1280, 720);
    }
    // The callbacks keep a reference to the caller's Events, so that object must outlive the
    // advert. The tests declare it first, which destroys it last.
    std::unique_ptr<eng::InterstitialAd> interstitial(Events& e) {
        auto ad = eng::AdNetwork::get().createInterstitial("test-unit");
        ad->setOnLoaded([&e](void*, const eng::AdEventArgs&) { ++e.loaded; });
        ad->setOnFailedToLoad([&e](void*, const eng::AdEventArgs& args) {
            ++e.failed;
            e.message = args.message;
        });
        ad->setOnClosed([&e](void*, const eng::AdEventArgs&) { ++e.closed; });
        ad->load();
        return ad;
    }
    eng::DesktopAdOverlay* overlay() { return eng::GameObject::findObjectOfType<eng::DesktopAdOverlay>(); }
    // Casting a reference throws if another mixer is installed, so a wrong setup fails the test
    // instead of passing quietly.
    eng::NullMixer& mixer() { return dynamic_cast<eng::NullMixer&>(eng::Mixer::current()); }
    // Press and release each get a frame of their own, so the UI sees the button held in between.
    // A tap therefore also moves the clock on by two frames, about 0.03 s.
    void tap(glm::vec2 at) {
        eng::Input::mouseButtonEvent(0, true, at);
        step(1, kFrame);
        eng::Input::mouseButtonEvent(0, false, at);
        step(1, kFrame);
    }
    // A game button filling the screen under the adverts, counting its clicks.
    eng::UiButton* gameButton() {
        eng::GameObject* canvas = eng::GameObject::create("GameCanvas");
        canvas->addComponent<eng::Canvas>(eng::CanvasDef{.sortOrder = 10});
        canvas->addComponent<eng::RectTransform>(
            eng::RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
        eng::GameObject* b = eng::GameObject::create("GameButton", canvas->transform());
        b->addComponent<eng::RectTransform>(eng::RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
        b->addComponent<eng::UiPanel>(eng::UiPanelDef{.background = true});
        auto* button = b->addComponent<eng::UiButton>();
        // The lambda captures nothing and gets the counter as its first argument; the counter is a
        // member of the fixture, so it is there for as long as the test runs.
        button->onClick.bind(&clicks, [](void* n, std::string_view) { ++*static_cast<int*>(n); });
        return button;
    }
    int clicks = 0;
};

TEST_F(DesktopAds, LoadsTakeHalfASecondToTwoAndFillAsSet) {
    struct Row {
        eng::AdFill fill;
        int loaded, failed;
    };
    for (const Row r : {Row{eng::AdFill::Always, 1, 0}, Row{eng::AdFill::Never, 0, 1}}) {
        install(r.fill);
        Events e;
        auto ad = interstitial(e);
        // 0.45 s is just short of the earliest load, and 1.6 s more makes 2.05 s, just past the
        // latest, so each load must be settled by then whatever delay was drawn.
        advance(0.45, kFrame);
        EXPECT_EQ(e.loaded + e.failed, 0);
        EXPECT_FALSE(ad->isLoaded());
        advance(1.6, kFrame);
        EXPECT_EQ(e.loaded, r.loaded);
        EXPECT_EQ(e.failed, r.failed);
        EXPECT_EQ(ad->isLoaded(), r.loaded == 1);
        EXPECT_EQ(e.message, r.failed ? "No fill" : "");
    }
    // A random fill fails now and then, and the same seed repeats it.
    auto failures = [this] {
        install(eng::AdFill::Random);
        // Sized once and never grown, because the adverts' callbacks point at its elements and
        // growing would move them.
        std::vector<Events> events(40);
        std::vector<std::unique_ptr<eng::InterstitialAd>> ads;
        for (Events& e : events) ads.push_back(interstitial(e));
        advance(2.1, kFrame);
        std::vector<int> failed;
        for (const Events& e : events) failed.push_back(e.failed);
        return failed;
    };
    const std::vector<int> once = failures();
    int n = 0;
    for (int f : once) n += f;
    // Wide limits for 40 loads: some have to fail and at least half have to fill. The exact
    // pattern is checked by the comparison with the second run.
    EXPECT_GE(n, 2);
    EXPECT_LE(n, 20);
    EXPECT_EQ(failures(), once);
}

TEST_F(DesktopAds, TheBannerShowsOnceLoadedAndWanted) {
    install(eng::AdFill::Always);
    auto banner = eng::AdNetwork::get().createBanner("banner", eng::AdPosition::Bottom);
    bool loaded = false;
    banner->setOnLoaded([&](void*, const eng::AdEventArgs&) { loaded = true; });
    // Asked for before it has loaded: the wish is remembered, and the strip appears without a
    // second show().
    banner->show();
    banner->load();
    step(1, kFrame);
    EXPECT_FALSE(overlay()->bannerShown());
    advance(2.1, kFrame);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(overlay()->bannerShown());
    // The height the network tells a layout is the strip's own, whatever the screen and UI scale.
    eng::GameObject* strip = eng::GameObject::find("AdNetworkCanvas/AdBanner");
    ASSERT_NE(strip, nullptr);
    for (const float uiScale : {1.0f, 1.4f})
        for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(720, 1280)}) {
            eng::Canvas::setUserScale(uiScale);
            eng::Input::setScreenSize(screen.x, screen.y);
            step(1, kFrame);
            const float drawn = strip->getComponent<eng::RectTransform>()->screenRect().height;
            // Without this a strip of no height would agree with a reported height of 0.
            EXPECT_GT(drawn, 40.0f);
            EXPECT_NEAR(eng::AdNetwork::get().bannerHeight(), drawn, 0.5f) << screen.x << "x" << screen.y << " at " << uiScale;
        }
    // Undoes the last pass of the loops, which left the scale at 1.4 and the screen upright.
    eng::Canvas::setUserScale(1.0f);
    eng::Input::setScreenSize(1280, 720);
    banner->hide();
    step(1, kFrame);
    EXPECT_FALSE(overlay()->bannerShown());
    banner->show();
    step(1, kFrame);
    EXPECT_TRUE(overlay()->bannerShown());
    banner.reset();  // destroyed with its handle
    step(1, kFrame);
    EXPECT_FALSE(overlay()->bannerShown());
}

TEST_F(DesktopAds, AnInterstitialHoldsTheGameBlocksItsTapsAndClosesAfterTwoSeconds) {
    install(eng::AdFill::Always);
    gameButton();
    Events e;
    auto ad = interstitial(e);
    advance(2.1, kFrame);
    ASSERT_TRUE(ad->isLoaded());
    // An unusual scale, so that restoring what the game had set can be told from merely going back
    // to 1.
    eng::Time::setTimeScale(1.3f);
    ad->show();
    EXPECT_FALSE(ad->isLoaded());
    step(1, kFrame);
    ASSERT_EQ(overlay()->card(), eng::DesktopAdOverlay::Card::Interstitial);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_TRUE(mixer().paused());
    tap({640.0f, 360.0f});
    EXPECT_EQ(clicks, 0);  // the card took it
    EXPECT_FALSE(overlay()->closeOffered());
    EXPECT_FALSE(eng::UiSystem::instance().click("AdClose"));
    // The card has been up for three frames by now, one step and one tap, about 0.05 s. This
    // brings it to 1.85 s and the next advance to 2.05 s, either side of the two seconds. The
    // count goes on although the time scale is 0.
    advance(1.8, kFrame);
    EXPECT_FALSE(overlay()->closeOffered());
    advance(0.2, kFrame);
    ASSERT_TRUE(overlay()->closeOffered());
    ASSERT_TRUE(eng::UiSystem::instance().click("AdClose"));
    EXPECT_EQ(overlay()->card(), eng::DesktopAdOverlay::Card::None);
    EXPECT_EQ(eng::Time::timeScale(), 1.3f);
    EXPECT_FALSE(mixer().paused());
    EXPECT_EQ(e.closed, 0);  // reported by the network's clock, a frame on
    step(1, kFrame);
    EXPECT_EQ(e.closed, 1);
    // The same spot as the tap the card swallowed; now it reaches the game's button.
    tap({640.0f, 360.0f});
    EXPECT_EQ(clicks, 1);
}

struct VideoRow {
    const char* what;
    const char* button;  // pressed `at` seconds in, or none: the video is left to end
    double at;
    eng::ShowResult result;
    double endsBy;  // seconds in, when no button is pressed
};

// Takes the helpers from DesktopAds and one row of the table for each run.
class DesktopVideo : public DesktopAds, public ::testing::WithParamInterface<VideoRow> {};

TEST_P(DesktopVideo, EndsWithItsResultOnTheMainThreadAndLoadsTheNext) {
    const VideoRow& r = GetParam();
    install(eng::AdFill::Always);
    eng::VideoNetwork& video = eng::VideoNetwork::get();
    video.initialize(video.gameId());
    advance(2.1, kFrame);
    ASSERT_TRUE(video.isReady("rewardedVideo"));
    // Asking without a name has to give the same answer as asking for the rewarded placement.
    ASSERT_TRUE(video.isReady());  // the default placement is the rewarded one
    std::vector<eng::ShowResult> results;
    video.show("rewardedVideo", [&](eng::ShowResult result) { results.push_back(result); });
    EXPECT_FALSE(video.isReady("rewardedVideo"));
    step(1, kFrame);
    ASSERT_EQ(overlay()->card(), eng::DesktopAdOverlay::Card::Video);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    if (r.button) {
        advance(r.at, kFrame);
        EXPECT_TRUE(results.empty());
        // No frame is stepped between this click and the check of the results, so the result must
        // be delivered during the click itself. An interstitial's close is reported a frame later.
        ASSERT_TRUE(eng::UiSystem::instance().click(r.button));
    } else {
        // Brackets the end: nothing yet at about 7.4 s, the result in by about 7.6 s.
        advance(r.endsBy - 0.1, kFrame);
        EXPECT_TRUE(results.empty());
        advance(0.2, kFrame);
    }
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], r.result);
    EXPECT_EQ(overlay()->card(), eng::DesktopAdOverlay::Card::None);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    advance(2.1, kFrame);
    EXPECT_TRUE(video.isReady("rewardedVideo"));
}

// Each row's text becomes part of its test's name, so it must be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Ads, DesktopVideo,
    ::testing::Values(VideoRow{"SkippedAtOnce", "AdSkip", 0.5, eng::ShowResult::Skipped, 0.0},
                      VideoRow{"ClosedOnItsEndCard", "AdVideoClose", 5.2, eng::ShowResult::Finished, 0.0},
                      // Watched to the end and left: its end card closes by itself.
                      VideoRow{"WatchedAndLeft", nullptr, 0.0, eng::ShowResult::Finished, 7.5}),
    [](const ::testing::TestParamInfo<VideoRow>& info) { return std::string(info.param.what); });

TEST_F(DesktopAds, AVideoThatIsNotReadyFailsAtOnceAndShowsNothing) {
    install(eng::AdFill::Never);
    eng::VideoNetwork& video = eng::VideoNetwork::get();
    video.initialize("game");
    advance(2.1, kFrame);
    std::vector<eng::ShowResult> results;
    video.show("rewardedVideo", [&](eng::ShowResult result) { results.push_back(result); });
    // Checked before any frame runs: the callback is called from within show().
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], eng::ShowResult::Failed);
    step(1, kFrame);
    EXPECT_EQ(overlay()->card(), eng::DesktopAdOverlay::Card::None);
}

TEST_F(DesktopAds, NoCardStartsWhileTheAppIsPausedAndOneAlreadyUpWaits) {
    install(eng::AdFill::Always);
    eng::VideoNetwork& video = eng::VideoNetwork::get();
    video.initialize("game");
    advance(2.1, kFrame);
    // Called on the overlay directly, so only the overlay takes the app for paused while the test
    // keeps stepping frames.
    overlay()->OnApplicationPause(true);
    std::vector<eng::ShowResult> results;
    // The video is ready, so this request is neither failed nor lost; it waits and its card opens
    // in the first frame after the pause.
    video.show("rewardedVideo", [&](eng::ShowResult result) { results.push_back(result); });
    advance(1.0, kFrame);
    EXPECT_EQ(overlay()->card(), eng::DesktopAdOverlay::Card::None);
    overlay()->OnApplicationPause(false);
    step(1, kFrame);
    ASSERT_EQ(overlay()->card(), eng::DesktopAdOverlay::Card::Video);
    advance(2.0, kFrame);
    const float shown = overlay()->cardSeconds();
    overlay()->OnApplicationPause(true);
    // Longer than the whole video with its end card, so a card that kept counting would have
    // closed and reported.
    advance(10.0, kFrame);
    EXPECT_FLOAT_EQ(overlay()->cardSeconds(), shown);
    EXPECT_TRUE(results.empty());
    overlay()->OnApplicationPause(false);
    EXPECT_TRUE(mixer().paused());  // still quiet: the advert is up
    // With the 2 s shown before the pause this makes about 7.6 s, past the 7.5 s at which an
    // untouched card closes. The paused ten seconds do not count.
    advance(5.6, kFrame);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], eng::ShowResult::Finished);
    EXPECT_FALSE(mixer().paused());
}

TEST_F(DesktopAds, TheBannerStaysUpAcrossASceneLoad) {
    install(eng::AdFill::Always);
    // The scene builds nothing, so whatever is on screen afterwards has survived the load.
    eng::SceneManager::registerScene(5, "Next", [] {});
    auto banner = eng::AdNetwork::get().createBanner("banner", eng::AdPosition::Bottom);
    banner->load();
    banner->show();
    advance(2.1, kFrame);
    eng::DesktopAdOverlay* before = overlay();
    ASSERT_TRUE(before->bannerShown());
    eng::SceneManager::loadScene(5);
    step(1, kFrame);
    // The very same object, not a new overlay that happens to show a banner again.
    EXPECT_EQ(overlay(), before);
    EXPECT_TRUE(overlay()->bannerShown());
}

}  // namespace
