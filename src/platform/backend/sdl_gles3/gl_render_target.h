// An offscreen framebuffer (RGBA8 colour, 24-bit depth) for screenshots larger than the window,
// and pixel read-back from whichever framebuffer is bound.
#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // (Re)creates the target at `size` pixels; false (and a log line) past the GL limits.
    bool resize(glm::ivec2 size);
    void bind() const;
    glm::ivec2 size() const { return mSize; }
    // Reads the bound framebuffer into `rgba`, top row first, alpha forced opaque.
    static void readPixels(glm::ivec2 size, std::vector<uint8_t>& rgba);

private:
    void release();
    GLuint mFramebuffer = 0, mColour = 0, mDepth = 0;
    glm::ivec2 mSize{0, 0};
};

}  // namespace eng
