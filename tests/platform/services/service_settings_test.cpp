/*
 * Checks how service settings are read from JSON: parse fills a settings object field by field,
 * and load reads a file into the shared settings that get() returns. A missing file is a normal
 * start with no log line, while a file that cannot be used gives one warning and leaves the
 * built-in values in place.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/services/service_settings.h"
#include "support/engine_fixture.h"

namespace {

class ServiceSettingsTest : public testsupport::EngineTest {};

// leaderboardId is given as a number, so its default stays; neither that nor the unknown key makes
// parse fail.
TEST_F(ServiceSettingsTest, FileValuesOverrideTheDefaultsAndWrongTypesKeepThem) {
    eng::ServiceSettings s;
    std::string error;
    ASSERT_TRUE(eng::ServiceSettings::parse(
        R"({"bannerId": "unit-7", "adFill": "never", "leaderboardId": 42, "unknown": true})", s, error));
    EXPECT_EQ(s.bannerId, "unit-7");
    EXPECT_EQ(s.adFill, eng::AdFill::Never);
    EXPECT_EQ(s.leaderboardId, eng::ServiceSettings{}.leaderboardId);
    EXPECT_EQ(s.applicationId, eng::ServiceSettings{}.applicationId);
}

TEST_F(ServiceSettingsTest, MissingFileIsQuietAndBrokenFileWarnsOnceAndKeepsTheDefaults) {
    // One folder per process: ctest runs this test and the shuffled whole-suite passes side by side.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lc_service_settings_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "services.json").string();
    std::filesystem::remove(path);
    EXPECT_TRUE(eng::ServiceSettings::load(path));
    EXPECT_TRUE(eng::Log::captured().empty());

    // A cut-off object, valid JSON that is not an object, and an empty file. The first one names a
    // bannerId, which must not slip through.
    for (const char* broken : {"{\"bannerId\": \"x\"", "[1, 2]", ""}) {
        eng::Log::clearCaptured();
        std::ofstream(path) << broken;
        EXPECT_FALSE(eng::ServiceSettings::load(path)) << broken;
        EXPECT_EQ(eng::ServiceSettings::get().bannerId, eng::ServiceSettings{}.bannerId);
        EXPECT_EQ(eng::Log::captured().size(), 1u) << broken;
        EXPECT_TRUE(eng::Log::contains("using the built-in settings", eng::LogLevel::Warning));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
