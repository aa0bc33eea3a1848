// The screen capture hook: save the frame being drawn to a PNG file (at the window's size or a
// whole multiple of it), switch the window to a size, and make a folder for captures. The window
// backend installs the real one (src/platform/backend/sdl_gles3/sdl_screen_capture.h); without a
// window the inert default writes nothing, and tests install the recorder (scripted_services.h).
// Screenshot files go to one folder (the data folder, or the one the command line names), and
// names that game settings supply are joined to it through pathInFolder(), which refuses any
// that would leave it.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;

    // Saves this frame, as drawn at the end of it, to `path` at `scale` (1..8) times the window's
    // pixels: the view is drawn again offscreen at that size, not stretched. Failures are logged.
    virtual void capture(const std::string& path, int scale) = 0;
    // Makes the window `width` x `height` (window units), leaving fullscreen; it takes effect
    // after this frame is drawn, so a capture asked for in the same frame keeps the old size.
    virtual void setWindowSize(int width, int height) = 0;
    // Creates `path` and its parents; false when it cannot be made.
    virtual bool makeFolder(const std::string& path) = 0;

    static ScreenCapture& get();
    // Replaces the hook (null: the inert one again). Engine::reset puts the inert one back.
    static void install(std::unique_ptr<ScreenCapture> hook);
    // The installed hook, or null when the inert one is in use.
    static ScreenCapture* installed();

    // The folder screenshot files go to ("" is the working folder, until main sets it).
    static const std::string& folder();
    static void setFolder(std::string folder);
    // `relative` inside folder(). Null, with a warning naming `what`, when it is empty, absolute
    // or has a ".." part, any of which could put files outside the folder.
    static std::optional<std::string> pathInFolder(std::string_view relative, std::string_view what = "screenshot");
    // The same test alone.
    static bool staysInside(std::string_view relative);
};

}  // namespace eng
