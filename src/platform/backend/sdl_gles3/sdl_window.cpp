#include "platform/backend/sdl_gles3/sdl_window.h"

#include <SDL.h>
#include <GLES3/gl3.h>

#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"

namespace eng {
namespace {

// Names the display the environment points at, e.g. "DISPLAY ':0'"; empty when there is none.
std::string displayName() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string name;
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
        error_ = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    } else if (where.empty()) {
        where = "the " + forced + " driver";
    }
    if (choose(def, forced, where)) {
        Log::info(logText("window: ", driver_, ", ", glVersion_));
        return;
    }
    Log::error(logText("window: could not create an OpenGL ES 3.0 window", where.empty() ? "" : " on ", where, ": ", error_));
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
        if (!offscreen_ || askedOffscreen) return true;
        // SDL moves on to its offscreen driver by itself when no display answers.
        if (def.allowOffscreen) {
            Log::warning(logText("window: nothing answers on ", where, ", using the offscreen driver"));
            return true;
        }
        close();
        error_ = "nothing answers there";
        return false;
    }
    if (!def.allowOffscreen || askedOffscreen) return false;
    Log::warning(logText("window: no window on ", where, " (", error_, "), using the offscreen driver"));
    return open(def, true);
}

bool SdlWindow::open(const SdlWindowDef& def, bool forceOffscreen) {
    close();
    if (forceOffscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("video init failed: ") + SDL_GetError();
        return false;
    }
    videoInit_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    driver_ = driver ? driver : "";
    offscreen_ = driver_ == "offscreen";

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
    window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width > 0 ? def.width : 1280,
                               def.height > 0 ? def.height : 720, flags);
    if (!window_) {
        error_ = SDL_GetError();
        close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("no GL ES 3.0 context: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    const GLubyte* version = glGetString(GL_VERSION);
    glVersion_ = version ? reinterpret_cast<const char*>(version) : "";
    if (glVersion_.rfind("OpenGL ES 3", 0) != 0) {
        error_ = "the context is not OpenGL ES 3 (" + glVersion_ + ")";
        close();
        return false;
    }
    // NOTE: the offscreen driver has no vsync; failing to set it is not an error there.
    if (SDL_GL_SetSwapInterval(def.vsync ? 1 : 0) != 0 && def.vsync && !offscreen_)
        Log::info("window: vsync unavailable");
    error_.clear();
    return true;
}

void SdlWindow::close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInit_ = false;
}

glm::ivec2 SdlWindow::drawableSize() const {
    if (!window_) return {0, 0};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindow::windowSize() const {
    if (!window_) return {0, 0};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void SdlWindow::present() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void SdlWindow::setFullscreen(bool on) {
    if (window_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::warning(logText("window: fullscreen: ", SDL_GetError()));
}

void SdlWindow::setSize(int width, int height) {
    ENG_CHECK(window_ && width > 0 && height > 0, , "window: bad size");
    SDL_SetWindowSize(window_, width, height);
}

void SdlWindow::makeCurrent() {
    if (ok()) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

}  // namespace eng
