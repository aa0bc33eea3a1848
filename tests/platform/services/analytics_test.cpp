/*
 * Checks the desktop analytics service by what it leaves in its own event file and in the engine's
 * captured log, since those are its visible results. A fixed clock makes the file comparable as a
 * whole, and both key values are searched for to show that they reach neither place. The last test
 * covers the slot that holds the current service: it hands out what was installed until the engine
 * is reset, then a service that does nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/services/analytics.h"
#include "platform/services/desktop_analytics.h"
#include "support/engine_fixture.h"
#include "support/child_process.h"
#include "support/text_file.h"

namespace {

class AnalyticsTest : public testsupport::EngineTest {};

// Distinct, recognisable values, so that finding one in a text can only mean the key itself was
// written there.
constexpr const char* kIosKey = "ios-secret-4711";
constexpr const char* kAndroidKey = "android-secret-0815";

bool capturedLogHas(const std::string& fragment) { return eng::Log::contains(fragment); }

TEST_F(AnalyticsTest, DesktopStartWritesTheLevelAndTheKeysPlatformButNeverAKeyValue) {
    testsupport::ScratchDir dir;
    const std::string path = dir / "analytics.log";
    eng::DesktopAnalytics analytics(path, [] { return std::time_t{1798076551}; });  // 2026-12-24T01:42:31Z
    analytics.setLogLevel(eng::AnalyticsLogLevel::Verbose);
    analytics.startTracking(kIosKey, kAndroidKey);
    // The line break inside the name comes out as a space in the file, which keeps one event to
    // one line.
    analytics.logEvent("run\nstarted");

    const std::string text = testsupport::readTextFile(path);
    EXPECT_EQ(text,
              "2026-12-24T01:42:31Z log level verbose (all messages)\n"
              "2026-12-24T01:42:31Z tracking started with the android key (desktop Linux uses the android key)\n"
              "2026-12-24T01:42:31Z event run started\n");
    EXPECT_TRUE(analytics.tracking());
    EXPECT_TRUE(eng::Log::contains("analytics: tracking started with the android key", eng::LogLevel::Info));
    EXPECT_TRUE(eng::Log::contains("analytics: event run started")) << "a verbose service echoes its events";
    for (const char* secret : {kIosKey, kAndroidKey}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
        EXPECT_FALSE(capturedLogHas(secret)) << secret;
    }
}

TEST_F(AnalyticsTest, DesktopStartsOnceAndWithoutTheKeyNotAtAll) {
    testsupport::ScratchDir dir;
    const std::string path = dir / "analytics.log";
    {
        eng::DesktopAnalytics analytics(path);
        analytics.setLogLevel(eng::AnalyticsLogLevel::Verbose);
        // The first start writes two lines, the log level and the tracking start. The repeat below
        // must add neither, so the count stays at 2.
        analytics.startTracking(kIosKey, kAndroidKey);
        // What every later run scene's starter does again.
        analytics.setLogLevel(eng::AnalyticsLogLevel::Verbose);
        analytics.startTracking(kIosKey, kAndroidKey);
        const std::string text = testsupport::readTextFile(path);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    }
    // Forgets what the first service logged, so the checks below can only find messages of the
    // second one.
    eng::Log::clearCaptured();
    eng::DesktopAnalytics noKey(dir / "other.log");
    // Only the android key is empty. Having the iOS key does not help, because the desktop uses
    // the android one.
    noKey.startTracking(kIosKey, "");
    EXPECT_FALSE(noKey.tracking());
    EXPECT_TRUE(eng::Log::contains("analytics: no android key; tracking not started", eng::LogLevel::Warning));
    EXPECT_NE(testsupport::readTextFile(dir / "other.log").find("tracking not started: no android key"), std::string::npos);
    EXPECT_FALSE(capturedLogHas(kIosKey));
}

TEST_F(AnalyticsTest, AnUnwritableLogWarnsOnceAndTheGameGoesOn) {
    eng::DesktopAnalytics analytics("/nonexistent-folder/analytics.log");
    analytics.logEvent("a");
    analytics.logEvent("b");
    int warnings = 0;
    // Each comparison adds 0 or 1, so this counts the matching lines; two events were logged, yet
    // the warning may appear once.
    for (const eng::LogLine& l : eng::Log::captured()) warnings += l.text.find("cannot write the event log") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnalyticsTest, TheDesktopPicksTheAndroidKeyAndTheSlotFallsBackToTheInertService) {
    EXPECT_EQ(eng::Analytics::runningPlatform(), eng::AnalyticsPlatform::Android);
    EXPECT_EQ(eng::Analytics::keyFor(eng::AnalyticsPlatform::Ios, "i", "a"), "i");
    EXPECT_EQ(eng::Analytics::keyFor(eng::AnalyticsPlatform::Android, "i", "a"), "a");

    testsupport::ScratchDir dir;
    auto owned = std::make_unique<eng::DesktopAnalytics>(dir / "a.log");
    // install() takes over the ownership, so the plain pointer is kept just to compare addresses;
    // it is never followed.
    eng::Analytics* installed = owned.get();
    eng::Analytics::install(std::move(owned));
    EXPECT_EQ(&eng::Analytics::get(), installed);
    eng::Engine::reset();
    EXPECT_NE(&eng::Analytics::get(), installed);
    eng::Analytics::get().startTracking(kIosKey, kAndroidKey);  // inert: nothing anywhere
    EXPECT_FALSE(capturedLogHas(kAndroidKey));
}

}  // namespace
