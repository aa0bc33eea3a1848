// The game window: SDL2 with an OpenGL ES 3.0 context. SDL_VIDEODRIVER=offscreen asks for SDL's
// offscreen driver (EGL), so rendering works on a headless machine; without a display (no DISPLAY
// or WAYLAND_DISPLAY, or one nothing answers on) it falls back to that driver only when the def
// allows it, and fails otherwise. Destroy renderers before the window.
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/backend/sdl_gles3/gl_window.h"

struct SDL_Window;

namespace eng {

struct SdlWindowDef {
    std::string title = "Lane Cats";
    int width = 1280;  // window units (points on high-density screens)
    int height = 720;
    bool fullscreen = false;  // desktop-sized borderless fullscreen
    bool resizable = true;
    bool vsync = true;
    bool allowOffscreen = true;  // fall back to the offscreen driver when no real window can be made
};

class SdlWindow final : public GlWindow {
public:
    explicit SdlWindow(const SdlWindowDef& def = {});
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False when neither a real nor an offscreen window with a GL ES 3 context could be made.
    bool ok() const override { return mWindow != nullptr && mContext != nullptr; }
    // Why the window could not be made; empty once it is.
    const std::string& error() const { return mError; }
    // Size of the framebuffer in pixels (differs from the window size on high-density screens).
    glm::ivec2 drawableSize() const override;
    glm::ivec2 windowSize() const;
    // Shows the frame drawn since the last present (swaps buffers).
    void present();
    void setFullscreen(bool on);
    // Window units; the drawable follows on the next frame.
    void setSize(int width, int height);
    // True on SDL's offscreen driver.
    bool offscreen() const { return mOffscreen; }
    const std::string& videoDriver() const { return mDriver; }
    // GL_VERSION as reported by the context, e.g. "OpenGL ES 3.2 Mesa 22.3.6".
    const std::string& glVersion() const override { return mGlVersion; }
    // For the input backend, which needs the window for text input and relative mouse.
    SDL_Window* handle() const { return mWindow; }
    // Makes this window's GL context current on the calling thread.
    void makeCurrent() override;
    // SDL_ttf glyphs and SDL_image PNGs.
    std::unique_ptr<GlyphSource> openFont(const std::string& path, const std::string& fallback) override;
    bool writePng(const std::string& path, int width, int height, std::span<const uint8_t> rgba,
                  std::string* why = nullptr) override;

private:
    // Opens on the driver the environment asks for, falling back to offscreen where allowed.
    bool choose(const SdlWindowDef& def, const std::string& forced, const std::string& where);
    bool open(const SdlWindowDef& def, bool forceOffscreen);
    void close();
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    bool mVideoInit = false;
    bool mOffscreen = false;
    std::string mDriver;
    std::string mGlVersion;
    std::string mError;
};

}  // namespace eng
