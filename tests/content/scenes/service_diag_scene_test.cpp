// The run scene's developer tools and services, as the game builds them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/scenes/scene_builders.h"
#include "content/scenes/scenes.h"
#include "content/scenes/service_diag_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/services/desktop_analytics.h"
#include "platform/services/service_settings.h"
#include "platform/storage/save_store.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_scroll_text.h"
#include "services/analytics_manager.h"
#include "services/capture_screen_shots.h"
#include "services/debug_console.h"
#include "services/fps.h"
#include "services/notification_notice.h"
#include "services/take_screen_shot.h"
#include "support/engine_fixture.h"
#include "support/child_process.h"
#include "support/text_file.h"

namespace {

class ServiceDiagScene : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Opened before a scene loads, so the tests start from an empty save and not from choices
        // kept by an earlier run.
        eng::SaveStore::openInMemory();
        content::registerAll();
    }
    // Passes true so that tools on inactive objects are found too. Returns null if the scene has
    // none, which the check that frame capture is absent relies on.
    template <class T>
    static T* find() {
        return eng::GameObject::findObjectOfType<T>(true);
    }
};

TEST_F(ServiceDiagScene, TheRunSceneCarriesTheToolsAndStartsAnalyticsWithoutShowingAKey) {
    testsupport::ScratchDir dir;
    // The keys and the analytics log must be in place before the scene loads, because loading it
    // is what starts the tracking. The two values are unusual enough that finding one in a log
    // can't be chance.
    eng::ServiceSettings settings;
    settings.analyticsIosKey = "ios-value-31337";
    settings.analyticsAndroidKey = "android-value-27182";
    eng::ServiceSettings::set(settings);
    eng::Analytics::install(std::make_unique<eng::DesktopAnalytics>(dir / "analytics.log"));

    // Loaded twice so that a start made on each load, and not once per process, would leave a
    // second line in the log.
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(eng::SceneManager::loadScene(content::kRunScene));
        step();
    }
    auto* shooter = find<takeScreenShot>();
    ASSERT_NE(shooter, nullptr);
    EXPECT_TRUE(shooter->repeatNeedsShift) << "S rolls the cat in this scene";
    auto* analytics = find<AnalyticsManager>();
    ASSERT_NE(analytics, nullptr);
    // The component does hold the real keys. The checks further down are that they never reach
    // anything written or shown.
    EXPECT_EQ(analytics->_androidApiKey, settings.analyticsAndroidKey);
    EXPECT_EQ(analytics->_iosApiKey, settings.analyticsIosKey);
    auto* console = find<DebugConsole>();
    ASSERT_NE(console, nullptr);
    EXPECT_FALSE(console->Show) << "no developer button over the menu until the console is first opened";
    EXPECT_FALSE(console->_expand);
    auto* fps = find<Fps>();
    ASSERT_TRUE(fps && fps->fps);
    EXPECT_EQ(fps->fps->transform()->parent()->gameObject(), console->header()) << "the frame rate shows with the console";
    EXPECT_NE(find<NotificationNotice>(), nullptr);
    EXPECT_EQ(find<captureScreenShots>(), nullptr) << "frame capture changes the clock: only when asked for";

    const std::string file = testsupport::readTextFile(dir / "analytics.log");
    EXPECT_NE(file.find("log level verbose (all messages)"), std::string::npos);
    EXPECT_NE(file.find("tracking started with the android key"), std::string::npos);
    // The inner search finds the first start and the outer one resumes a character after it, so
    // npos here means that there is no second.
    EXPECT_EQ(file.find("tracking started", file.find("tracking started") + 1), std::string::npos) << "once per process";
    // Each key is looked for in three places: the analytics file, the engine's log and the
    // console's own text.
    for (const std::string& secret : {settings.analyticsIosKey, settings.analyticsAndroidKey}) {
        EXPECT_EQ(file.find(secret), std::string::npos);
        EXPECT_FALSE(eng::Log::contains(secret));
        EXPECT_EQ(console->GetLogs().find(secret), std::string::npos);
    }

    // The back-quote key opens the console, and its button stays from then on.
    eng::Input::keyEvent(eng::Key::BackQuote, true);
    // One frame with the key down and one with it up make a whole press, and give the console time
    // to open before it is checked.
    step();
    eng::Input::keyEvent(eng::Key::BackQuote, false);
    step();
    EXPECT_TRUE(console->_expand);
    EXPECT_TRUE(console->Show);
    ASSERT_NE(console->view(), nullptr);
    EXPECT_TRUE(console->view()->gameObject()->activeInHierarchy());
}

// The folder has to be set before the load, since the scene decides while it is being built
// whether to add the capture component. Without one the component is absent, as the test above
// checks.
TEST_F(ServiceDiagScene, FrameCaptureJoinsTheSceneWhenAFolderIsGiven) {
    content::setFrameCaptureFolder("clips");
    ASSERT_TRUE(eng::SceneManager::loadScene(content::kRunScene));
    step();
    auto* capture = find<captureScreenShots>();
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->folder, "clips");
    // Capturing ties the game clock to 25 frames a second, so game time no longer follows real
    // time.
    EXPECT_EQ(eng::Time::captureFramerate(), 25);
}

}  // namespace
