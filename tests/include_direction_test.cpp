// Game folders include one way only: a file may include headers of its own folder and of the
// folders before it in kLayers, never after it. The engine (platform) comes first, so it
// includes no game folder. A new folder under src/ must take its place in the list first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Bottom to top; main.cpp (and web_main.cpp, the browser's) sit at the source root.
constexpr std::string_view kLayers[] = {"platform", "common",   "track",   "run",     "services",
                                        "progress", "screens", "content", "main.cpp", "web_main.cpp"};

// Position in kLayers, or -1 for a name not listed: "track" gives 2 and "run" 3. A higher number
// may include a lower one.
int layerOf(std::string_view top) {
    for (std::size_t i = 0; i < std::size(kLayers); ++i)
        if (kLayers[i] == top) return static_cast<int>(i);
    return -1;
}

std::string layerList() {
    std::string s;
    for (std::string_view l : kLayers) s += (s.empty() ? "" : " < ") + std::string(l);
    return s;
}

bool isSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp";
}

// The first component of `p` below `root`, or empty when `p` is not inside it.
std::string topOf(const fs::path& root, const fs::path& p) {
    // Works on the text of the paths alone, so both must be in the same form; scanIncludes sees to
    // that with a canonical root. For a file right under the root the result is its own name,
    // which is how main.cpp gets a layer.
    const fs::path rel = p.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") return {};
    return rel.begin()->string();
}

struct Scan {
    std::vector<std::string> findings;  // "src/track/a.cpp:3: ..." lines, sorted
    // Counts files in listed folders only, and lets a test tell a scan without findings from one
    // that read nothing.
    std::size_t files = 0;
};

Scan scanIncludes(const fs::path& sourceRoot) {
    Scan scan;
    // Resolves links, and throws if the folder does not exist.
    const fs::path root = fs::canonical(sourceRoot);
    const fs::path shownFrom = root.parent_path();
    const std::string rule = "folders include their own and those to their left: " + layerList();

    // First pass, top level only: each folder or source file there needs a place in the list, or
    // its includes could not be judged.
    for (const fs::directory_entry& e : fs::directory_iterator(root)) {
        const std::string name = e.path().filename().string();
        if ((e.is_directory() || isSource(e.path())) && layerOf(name) < 0)
            scan.findings.push_back(e.path().lexically_relative(shownFrom).string() + ": '" + name +
                                    "' is not in the folder list (" + layerList() + ")");
    }

    // Group 1 is the opening quote or bracket, group 2 the path. Only blanks may stand before the
    // #, so an include behind // does not match.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || !isSource(e.path())) continue;
        const std::string from = topOf(root, e.path());
        const int fromLayer = layerOf(from);
        if (fromLayer < 0) continue;  // reported above
        ++scan.files;
        std::ifstream in(e.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[2].str();
            const std::string first = fs::path(target).begin()->string();
            std::string to;
            // A listed folder counts as it stands, in quotes or brackets and whether or not the
            // file exists.
            if (layerOf(first) >= 0) {
                to = first;
            } else if (m[1] == "\"") {
                // A path relative to the including file must not step around the rule.
                const fs::path near = (e.path().parent_path() / target).lexically_normal();
                // Only a file that exists counts: from track, "../run/runner.h" leads to run and
                // "other.h" to track itself. A path outside the root gives an empty name.
                if (fs::exists(near)) to = topOf(root, near);
            }
            // An empty name is taken for a system or library header. Equal layers pass too: track
            // (2) may include track and common (1), but run (3) is a finding.
            if (to.empty() || layerOf(to) <= fromLayer) continue;
            scan.findings.push_back(e.path().lexically_relative(shownFrom).string() + ":" + std::to_string(n) +
                                    ": " + from + " includes \"" + target + "\" from " + to + ", which is above it (" +
                                    rule + ")");
        }
    }
    // Directory iteration has no fixed order; sorting lets a test compare the whole list.
    std::sort(scan.findings.begin(), scan.findings.end());
    return scan;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

class ScratchTree : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at once out of each other's tree; leftovers
        // under the same id are removed first.
        base = fs::temp_directory_path() / ("lc_include_direction_" + std::to_string(::getpid()));
        fs::remove_all(base);
    }
    void TearDown() override { fs::remove_all(base); }
    void write(const std::string& rel, const std::string& text) {
        const fs::path p = base / "src" / rel;
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the scan reads it.
        std::ofstream(p) << text;
    }
    fs::path base;
};

TEST_F(ScratchTree, ReportsUpwardIncludesUnlistedFoldersAndRelativeDetours) {
    write("common/types.h", "#pragma once\n");
    write("run/runner.h", "#pragma once\n#include \"common/types.h\"\n#include \"track/segment.h\"\n");
    write("track/segment.h",
          "#pragma once\n#include <glm/glm.hpp>\n#include \"common/types.h\"\n#include \"track/other.h\"\n");
    write("track/other.h", "#pragma once\n");
    write("track/segment.cpp",
          "#include \"track/segment.h\"\n// #include \"run/runner.h\" is only a comment\n#include \"run/runner.h\"\n"
          "#include \"../run/runner.h\"\n#include \"other.h\"\n");
    write("platform/core.h", "#pragma once\n#include <string>\n#include \"common/types.h\"\n");
    write("main.cpp", "#include \"content/scene.h\"\n");
    write("content/scene.h", "#pragma once\n#include \"run/runner.h\"\n");
    write("extras/thing.h", "#pragma once\n");

    const Scan scan = scanIncludes(base / "src");
    const std::string rule = "(folders include their own and those to their left: " + layerList() + ")";
    const std::vector<std::string> expected = {
        "src/extras: 'extras' is not in the folder list (" + layerList() + ")",
        "src/platform/core.h:3: platform includes \"common/types.h\" from common, which is above it " + rule,
        "src/track/segment.cpp:3: track includes \"run/runner.h\" from run, which is above it " + rule,
        "src/track/segment.cpp:4: track includes \"../run/runner.h\" from run, which is above it " + rule,
    };
    EXPECT_EQ(scan.findings, expected) << joined(scan.findings);
    // Nine files are written; the one in extras is not counted.
    EXPECT_EQ(scan.files, 8u);
}

TEST(IncludeDirection, GameFoldersIncludeOnlyDownwards) {
    const fs::path root = LC_SOURCE_ROOT;
    ASSERT_TRUE(fs::is_directory(root / "platform")) << root;
    const Scan scan = scanIncludes(root);
    // A scan that read nothing would have no findings either, so a minimum number of files guards
    // the check below.
    EXPECT_GT(scan.files, 100u) << "the scan found almost no sources under " << root;
    EXPECT_TRUE(scan.findings.empty()) << joined(scan.findings);
}

}  // namespace
