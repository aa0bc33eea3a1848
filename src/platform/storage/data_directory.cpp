/*
 * Picks the data folder from the first usable source, the override before the environment, and
 * creates it with any missing parents before returning its path. Nothing is cached, so each call
 * reads the environment again and retries the creation.
 */
#include "platform/storage/data_directory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"

namespace eng {

std::string dataDirectory(const std::string& override) {
    namespace fs = std::filesystem;
    fs::path dir;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (!override.empty()) {
        dir = override;
    } else if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) {
        // NOTE: relative XDG values are ignored, as the base directory rules require.
        dir = fs::path(xdg) / "lanecats";
    } else if (home != nullptr && *home != '\0') {
        dir = fs::path(home) / ".local" / "share" / "lanecats";
    } else {
        Log::warning("storage: neither XDG_DATA_HOME nor HOME is set, using ./lanecats");
        dir = "lanecats";
    }

    // The error_code overload reports failure without throwing, and a folder that already exists
    // is not an error.
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::error(logText("storage: cannot create data folder '", dir.string(), "': ", ec.message()));
    return dir.string();
}

}  // namespace eng
