// What the GL renderer needs from the platform it draws on: a window whose OpenGL ES 3 (or
// WebGL2) context can be made current, and the platform's own font rasteriser and PNG encoder.
// SdlWindow is the desktop one (SDL_ttf, SDL_image); the browser build has its own (stb).
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/glyph_source.h"

namespace eng {

class GlWindow {
public:
    virtual ~GlWindow() = default;

    // False when there is no usable GL context.
    virtual bool ok() const = 0;
    // The framebuffer in pixels.
    virtual glm::ivec2 drawableSize() const = 0;
    // GL_VERSION as the context reports it.
    virtual const std::string& glVersion() const = 0;
    // Makes the context current on the calling thread.
    virtual void makeCurrent() = 0;

    // A glyph source for `path`, or for `fallback` when that does not open; it logs and draws
    // nothing when neither does.
    virtual std::unique_ptr<GlyphSource> openFont(const std::string& path, const std::string& fallback) = 0;
    // Writes RGBA8 pixels (top row first) as a PNG file; false, logged and with the reason in
    // `why` when given, on failure.
    virtual bool writePng(const std::string& path, int width, int height, std::span<const uint8_t> rgba,
                          std::string* why = nullptr) = 0;
};

}  // namespace eng
