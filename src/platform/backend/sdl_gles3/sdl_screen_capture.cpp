/*
 * Passes screenshot and resize requests on to the window backend and its renderer, and creates the
 * output folder on disk itself.
 */
#include "platform/backend/sdl_gles3/sdl_screen_capture.h"

#include <filesystem>
#include <system_error>

#include "platform/backend/sdl_gles3/gl_renderer.h"
#include "platform/backend/sdl_gles3/sdl_app_backend.h"
#include "platform/core/log.h"

namespace eng {

void SdlScreenCapture::capture(const std::string& path, int scale) { mApp.renderer().requestScreenshot(path, scale); }

void SdlScreenCapture::setWindowSize(int width, int height) { mApp.requestWindowSize(width, height); }

bool SdlScreenCapture::makeFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // An already existing folder is fine, but create_directories returns false for it, so the
    // folder itself is checked instead.
    if (ec || !std::filesystem::is_directory(path, ec)) {
        Log::error("screenshot: cannot create folder '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace eng
