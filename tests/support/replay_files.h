// The replay files a folder holds, in name order (tests of saved and verified runs).
#pragma once
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "content/replay/replay_store.h"

namespace testsupport {

inline std::vector<std::string> replaysIn(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == content::ReplayStore::kExtension) out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace testsupport
