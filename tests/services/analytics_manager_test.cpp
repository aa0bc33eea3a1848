/*
 * Creates the analytics component against a scripted backend that records its calls, and checks
 * that the log level is set before the start and that the start carries the Android key, not the
 * iOS one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/services/scripted_services.h"
#include "services/analytics_manager.h"
#include "support/engine_fixture.h"

namespace {

class AnalyticsManagerTest : public testsupport::EngineTest {};

TEST_F(AnalyticsManagerTest, CreatingItSetsTheMostVerboseLevelThenStartsWithTheRunningPlatformsKey) {
    auto owned = std::make_unique<eng::ScriptedAnalytics>();
    // install() takes ownership, so the raw pointer is taken first to read the recorded calls
    // later.
    eng::ScriptedAnalytics* analytics = owned.get();
    eng::Analytics::install(std::move(owned));

    {
        eng::World::Batch build;  // as in a scene build: it wakes once its settings are in
        auto* manager = eng::GameObject::create("Analytics")->addComponent<AnalyticsManager>();
        manager->_iosApiKey = "ios-key";
        manager->_androidApiKey = "android-key";
        EXPECT_TRUE(analytics->calls.empty());
    }
    ASSERT_EQ(analytics->calls, (std::vector<std::string>{"level", "start"}));
    EXPECT_EQ(analytics->levels[0], eng::AnalyticsLogLevel::Verbose);
    EXPECT_EQ(analytics->starts[0].platform, eng::AnalyticsPlatform::Android);
    EXPECT_EQ(analytics->starts[0].key, "android-key");
}

}  // namespace
