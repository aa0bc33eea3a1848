/*
 * Opens the WebGL2 canvas the game draws into and keeps its drawing buffer matched to the page.
 * The constructor asks for the context, makes it current and then calls fitToPage(), which fills
 * in mDrawable and mCss. Without a context it stops early: mContext stays 0, so ok() is false and
 * error() holds the reason. Later fitToPage() calls follow the page's layout.
 */
#include "platform/backend/web_gles3/web_window.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/web_gles3/stb_glyph_source.h"
#include "platform/backend/web_gles3/stb_png_writer.h"
#include "platform/core/log.h"

namespace eng {

WebWindow::WebWindow(const WebWindowDef& def) : mDef(def) {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 2;
    a.minorVersion = 0;
    a.alpha = EM_FALSE;
    a.depth = EM_TRUE;
    a.stencil = EM_FALSE;
    // The desktop window asks for no multisampling either: the same picture on both.
    a.antialias = EM_FALSE;
    a.premultipliedAlpha = EM_FALSE;
    a.preserveDrawingBuffer = EM_FALSE;
    a.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    a.enableExtensionsByDefault = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(mDef.canvas.c_str(), &a);
    // Emscripten reports failure as zero or a negative code. Leaving mContext at 0 also makes
    // makeCurrent() and the destructor do nothing.
    if (context <= 0) {
        mError = "the browser gave no WebGL2 context";
        Log::error("window: " + mError);
        return;
    }
    mContext = static_cast<int>(context);
    // Must come before glGetString, which reads from the current context.
    emscripten_webgl_make_context_current(context);
    const GLubyte* version = glGetString(GL_VERSION);
    // glGetString may return null, and a std::string cannot be built from that.
    mGlVersion = version ? reinterpret_cast<const char*>(version) : "";
    fitToPage();
    Log::info(logText("window: ", mGlVersion, ", ", mDrawable.x, "x", mDrawable.y, " pixels"));
}

WebWindow::~WebWindow() {
    if (mContext) emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(mContext));
}

void WebWindow::makeCurrent() {
    if (mContext) emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(mContext));
}

bool WebWindow::fitToPage() {
    double cssW = 0.0, cssH = 0.0;
    if (emscripten_get_element_css_size(mDef.canvas.c_str(), &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS) return false;
    // With the default cap of 2, a 390 by 844 canvas at ratio 3 gets a 780 by 1688 buffer.
    // std::clamp needs maxPixelRatio to be at least 1.
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, mDef.maxPixelRatio);
    const glm::ivec2 want(std::max(1, static_cast<int>(std::lround(cssW * ratio))),
                          std::max(1, static_cast<int>(std::lround(cssH * ratio))));
    // Stored before the early return, since the CSS size can change while the rounded pixel size
    // stays the same.
    mCss = glm::vec2(static_cast<float>(cssW), static_cast<float>(cssH));
    if (want == mDrawable) return false;
    // Setting a canvas's size clears it even when the size is unchanged, hence the comparison
    // above.
    emscripten_set_canvas_element_size(mDef.canvas.c_str(), want.x, want.y);
    mDrawable = want;
    return true;
}

std::unique_ptr<GlyphSource> WebWindow::openFont(const std::string& path, const std::string& fallback) {
    return std::make_unique<StbGlyphSource>(path, fallback);
}

bool WebWindow::writePng(const std::string& path, int width, int height, std::span<const uint8_t> rgba, std::string* why) {
    return StbPngWriter::write(path, width, height, rgba, why);
}

}  // namespace eng
