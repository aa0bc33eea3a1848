// The game's canvas in a browser page: a WebGL2 context (the GL passes' OpenGL ES 3.0 as the
// browser offers it) on the page's "#canvas", its drawing buffer kept at the canvas's CSS size
// times the device pixel ratio (capped, since phones report 3 and more and fill rate is what a
// phone's browser runs short of). Fonts come from stb_truetype, PNGs from stb_image_write.
#pragma once
#include <string>

#include "platform/backend/sdl_gles3/gl_window.h"

namespace eng {

struct WebWindowDef {
    std::string canvas = "#canvas";
    // Drawing-buffer pixels per CSS pixel at most.
    double maxPixelRatio = 2.0;
};

class WebWindow final : public GlWindow {
public:
    explicit WebWindow(const WebWindowDef& def = {});
    ~WebWindow() override;
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    bool ok() const override { return mContext != 0; }
    const std::string& error() const { return mError; }
    glm::ivec2 drawableSize() const override { return mDrawable; }
    // The canvas in CSS pixels, as pointer events give positions.
    glm::vec2 cssSize() const { return mCss; }
    const std::string& glVersion() const override { return mGlVersion; }
    void makeCurrent() override;
    std::unique_ptr<GlyphSource> openFont(const std::string& path, const std::string& fallback) override;
    bool writePng(const std::string& path, int width, int height, std::span<const uint8_t> rgba,
                  std::string* why = nullptr) override;

    // Follows the page's layout: resizes the drawing buffer when the canvas's CSS size or the
    // pixel ratio changed (a rotated phone, a resized window). True when the size changed.
    bool fitToPage();

private:
    WebWindowDef mDef;
    int mContext = 0;
    glm::ivec2 mDrawable{0, 0};
    glm::vec2 mCss{0.0f, 0.0f};
    std::string mGlVersion;
    std::string mError;
};

}  // namespace eng
