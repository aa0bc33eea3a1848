/*
 * Holds the installed capture hook and the screenshot folder, both cleared on a reset, and joins
 * relative names to that folder. pathInFolder passes each name through staysInside first, which
 * judges the text alone and never looks at the disk.
 */
#include "platform/services/screen_capture.h"

#include "platform/core/log.h"
#include "platform/core/static_reset.h"
#include "platform/core/time.h"
#include "platform/services/scripted_services.h"

namespace eng {
namespace {

class InertCapture final : public ScreenCapture {
public:
    void capture(const std::string&, int) override {}
    void setWindowSize(int, int) override {}
    // Reports success although nothing is created, so callers carry on as usual without a window.
    bool makeFolder(const std::string&) override { return true; }
};

std::unique_ptr<ScreenCapture>& slot() {
    static std::unique_ptr<ScreenCapture> installed;
    return installed;
}

std::string& folderSetting() {
    static std::string folder;
    return folder;
}

void resetSlot() {
    slot().reset();
    folderSetting().clear();
}
ENG_RESET_STATICS(&resetSlot);

}  // namespace

ScreenCapture& ScreenCapture::get() {
    static InertCapture inert;
    return slot() ? *slot() : inert;
}

void ScreenCapture::install(std::unique_ptr<ScreenCapture> hook) { slot() = std::move(hook); }
ScreenCapture* ScreenCapture::installed() { return slot().get(); }

const std::string& ScreenCapture::folder() { return folderSetting(); }
// Trailing slashes are cut, so "shots//" becomes "shots", but a lone "/" is kept as the root.
void ScreenCapture::setFolder(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    folderSetting() = std::move(folder);
}

bool ScreenCapture::staysInside(std::string_view relative) {
    if (relative.empty() || relative.front() == '/' || relative.front() == '~') return false;
    std::size_t start = 0;
    // The bound includes the end because a trailing slash leaves one empty last part. Whole parts
    // are compared: "a/../b" is refused, "a..b" is allowed.
    while (start <= relative.size()) {
        const std::size_t slash = relative.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? relative.size() : slash;
        if (relative.substr(start, end - start) == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // Backslashes, which separate folders on some systems, and control characters are refused
    // anywhere in the name.
    for (const char c : relative)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\') return false;
    return true;
}

std::optional<std::string> ScreenCapture::pathInFolder(std::string_view relative, std::string_view what) {
    if (!staysInside(relative)) {
        Log::warning(logText(what, ": '", relative, "' is not a name inside the screenshot folder; refused"));
        return std::nullopt;
    }
    const std::string& base = folder();
    // With no folder set, the name stays relative to the working folder.
    if (base.empty()) return std::string(relative);
    std::string path = base;
    // Keeps a root folder from getting a second slash: "/" and "a.png" give "/a.png".
    if (path.back() != '/') path += '/';
    path.append(relative);
    return path;
}

void RecordingScreenCapture::capture(const std::string& path, int scale) {
    // Notes the request with its frame and time and writes no image.
    shots.push_back(Shot{path, scale, Time::frameCount(), Time::timeExact()});
}

}  // namespace eng
