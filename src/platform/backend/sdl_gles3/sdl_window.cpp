/*
 * Creates and owns one SDL window with an OpenGL ES 3 context, on a real display or on SDL's
 * offscreen driver. The constructor reads the environment and passes it to choose(), which calls
 * open() at most twice. Since open() first closes whatever the previous attempt left, a retry
 * starts from nothing. A failed attempt leaves its reason in mError and a successful one clears
 * it, so the constructor reports the outcome through ok() and error() rather than by throwing.
 */
#include "platform/backend/sdl_gles3/sdl_window.h"

#include <SDL.h>
#include <GLES3/gl3.h>

#include <cstdlib>
#include <cstring>

#include "platform/backend/sdl_gles3/png_writer.h"
#include "platform/backend/sdl_gles3/ttf_glyph_source.h"
#include "platform/core/log.h"

namespace eng {
namespace {

// Names the display the environment points at, e.g. "DISPLAY ':0'"; empty when there is none.
std::string displayName() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string name;
    // With both variables set the Wayland name comes first, as in "WAYLAND_DISPLAY 'wayland-0' or
    // DISPLAY ':0'".
    if (wayland && *wayland) name = std::string("WAYLAND_DISPLAY '") + wayland + "'";
    if (x && *x) name += (name.empty() ? "" : " or ") + std::string("DISPLAY '") + x + "'";
    return name;
}

}  // namespace

SdlWindow::SdlWindow(const SdlWindowDef& def) {
    const char* forcedEnv = std::getenv("SDL_VIDEODRIVER");
    const std::string forced = forcedEnv ? forcedEnv : "";
    std::string where = displayName();
    if (forced.empty() && where.empty()) {
        // Set before choose(), which gives no reason of its own when there is no display and
        // offscreen is not allowed; a successful open() clears it.
        mError = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    } else if (where.empty()) {
        where = "the " + forced + " driver";
    }
    if (choose(def, forced, where)) {
        Log::info(logText("window: ", mDriver, ", ", mGlVersion));
        return;
    }
    Log::error(logText("window: could not create an OpenGL ES 3.0 window", where.empty() ? "" : " on ", where, ": ", mError));
}

SdlWindow::~SdlWindow() { close(); }

bool SdlWindow::choose(const SdlWindowDef& def, const std::string& forced, const std::string& where) {
    const bool askedOffscreen = SDL_strcasecmp(forced.c_str(), "offscreen") == 0;
    if (forced.empty() && where.empty()) {
        // Never probe the console's drivers without a display; only a run that may go unseen gets one.
        if (!def.allowOffscreen) return false;
        Log::info("window: no display (DISPLAY and WAYLAND_DISPLAY are unset), using the offscreen driver");
        return open(def, true);
    }
    if (open(def, false)) {
        // Landing offscreen counts as a fallback only if the environment did not name that driver;
        // if it did, allowOffscreen is not consulted.
        if (!mOffscreen || askedOffscreen) return true;
        // SDL moves on to its offscreen driver by itself when no display answers.
        if (def.allowOffscreen) {
            Log::warning(logText("window: nothing answers on ", where, ", using the offscreen driver"));
            return true;
        }
        close();
        // Written here because the open() that just succeeded left mError empty.
        mError = "nothing answers there";
        return false;
    }
    // If offscreen was already asked for, a second try would use the same driver, so the reason
    // from open() stands.
    if (!def.allowOffscreen || askedOffscreen) return false;
    Log::warning(logText("window: no window on ", where, " (", mError, "), using the offscreen driver"));
    return open(def, true);
}

bool SdlWindow::open(const SdlWindowDef& def, bool forceOffscreen) {
    close();
    // Override priority is what lets the hint win over an SDL_VIDEODRIVER set in the environment.
    if (forceOffscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        mError = std::string("video init failed: ") + SDL_GetError();
        return false;
    }
    // Recorded at once, so close() balances this init even when a later step fails.
    mVideoInit = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    mDriver = driver ? driver : "";
    mOffscreen = mDriver == "offscreen";

    // SDL uses these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    mWindow = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width > 0 ? def.width : 1280,
                               def.height > 0 ? def.height : 720, flags);
    if (!mWindow) {
        // Copied before close(), whose SDL calls could replace the message.
        mError = SDL_GetError();
        close();
        return false;
    }
    mContext = SDL_GL_CreateContext(mWindow);
    if (!mContext) {
        mError = std::string("no GL ES 3.0 context: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_GL_MakeCurrent(mWindow, static_cast<SDL_GLContext>(mContext));
    const GLubyte* version = glGetString(GL_VERSION);
    mGlVersion = version ? reinterpret_cast<const char*>(version) : "";
    // Searching back from position 0 tests only the prefix: "OpenGL ES 3.2 Mesa" passes, while
    // "OpenGL ES 2.0" or an empty string is refused.
    if (mGlVersion.rfind("OpenGL ES 3", 0) != 0) {
        mError = "the context is not OpenGL ES 3 (" + mGlVersion + ")";
        close();
        return false;
    }
    // NOTE: the offscreen driver has no vsync; failing to set it is not an error there.
    if (SDL_GL_SetSwapInterval(def.vsync ? 1 : 0) != 0 && def.vsync && !mOffscreen)
        Log::info("window: vsync unavailable");
    mError.clear();
    return true;
}

// Releases in reverse order of creation: the context, its window, then the video subsystem. Each
// member is reset, so this can undo a half-finished open(), and a second call does nothing.
void SdlWindow::close() {
    if (mContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    mContext = nullptr;
    if (mWindow) SDL_DestroyWindow(mWindow);
    mWindow = nullptr;
    if (mVideoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    mVideoInit = false;
}

glm::ivec2 SdlWindow::drawableSize() const {
    if (!mWindow) return {0, 0};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(mWindow, &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindow::windowSize() const {
    if (!mWindow) return {0, 0};
    int w = 0, h = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    return {w, h};
}

void SdlWindow::present() {
    if (mWindow) SDL_GL_SwapWindow(mWindow);
}

void SdlWindow::setFullscreen(bool on) {
    // Flag 0 returns to an ordinary window.
    if (mWindow && SDL_SetWindowFullscreen(mWindow, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::warning(logText("window: fullscreen: ", SDL_GetError()));
}

void SdlWindow::setSize(int width, int height) {
    ENG_CHECK(mWindow && width > 0 && height > 0, , "window: bad size");
    SDL_SetWindowSize(mWindow, width, height);
}

void SdlWindow::makeCurrent() {
    if (ok()) SDL_GL_MakeCurrent(mWindow, static_cast<SDL_GLContext>(mContext));
}

std::unique_ptr<GlyphSource> SdlWindow::openFont(const std::string& path, const std::string& fallback) {
    // The caller owns the new source; the window keeps no hold on it.
    return std::make_unique<TtfGlyphSource>(path, fallback);
}

bool SdlWindow::writePng(const std::string& path, int width, int height, std::span<const uint8_t> rgba, std::string* why) {
    return PngWriter::write(path, width, height, rgba, why);
}

}  // namespace eng
