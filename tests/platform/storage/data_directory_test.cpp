/*
 * Checks how the data folder is chosen and created, with real folders under a fresh temporary
 * root. The choice reads XDG_DATA_HOME and HOME, which belong to the whole process, so the fixture
 * saves both before a test and puts them back after it.
 */
#include "platform/storage/data_directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace {

namespace fs = std::filesystem;

class DataDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::reset();
        eng::Log::startCapture();
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* v = std::getenv(name);
            // An unset variable is kept apart from an empty one, so TearDown can restore either
            // exactly.
            saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
        std::string pattern = (fs::temp_directory_path() / "data_directory_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        const char* names[] = {"XDG_DATA_HOME", "HOME"};
        // saved is matched to names by position: the order here must be the same as in SetUp.
        for (std::size_t i = 0; i < saved.size(); ++i) setEnv(names[i], saved[i]);
        eng::Log::reset();
        fs::remove_all(root);
    }
    static void setEnv(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::vector<std::optional<std::string>> saved;
    std::string root;
};

// A relative or empty XDG_DATA_HOME counts as not set and HOME is used. The override is taken as
// it is, while the other two get their own subfolders added.
TEST_F(DataDirectory, PicksOverrideThenXdgThenHomeAndCreatesIt) {
    struct Case {
        const char* what;
        std::string override;
        std::optional<std::string> xdg;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"override wins", root + "/custom/deep", root + "/xdg", root + "/custom/deep"},
        {"absolute XDG", "", root + "/xdg", root + "/xdg/lanecats"},
        {"relative XDG is ignored", "", "relative/xdg", root + "/home/.local/share/lanecats"},
        {"empty XDG is ignored", "", "", root + "/home/.local/share/lanecats"},
        {"no XDG", "", std::nullopt, root + "/home/.local/share/lanecats"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setEnv("XDG_DATA_HOME", c.xdg);
        setEnv("HOME", root + "/home");
        EXPECT_EQ(eng::dataDirectory(c.override), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    EXPECT_TRUE(eng::Log::captured().empty());
}

TEST_F(DataDirectory, FolderThatCannotBeCreatedIsLogged) {
    // A regular file in the middle of the path makes creating the folder fail. The path is
    // returned all the same, so the log line is the sign of failure.
    std::ofstream(root + "/a-file") << "x";
    EXPECT_EQ(eng::dataDirectory(root + "/a-file/save"), root + "/a-file/save");
    EXPECT_TRUE(eng::Log::contains("storage: cannot create data folder", eng::LogLevel::Error));
}

}  // namespace
