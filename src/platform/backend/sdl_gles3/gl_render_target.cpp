/*
 * Owns a framebuffer with one colour and one depth renderbuffer, and copies pixels from the bound
 * framebuffer into memory. resize() must succeed before bind(), since until then the name is 0 and
 * bind() selects the default framebuffer. A rebuild ends with framebuffer 0 bound, so the caller
 * binds the target afterwards. The read-back is static and takes whatever is bound at that moment.
 */
#include "platform/backend/sdl_gles3/gl_render_target.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/log.h"

namespace eng {

GlRenderTarget::~GlRenderTarget() { release(); }

void GlRenderTarget::release() {
    if (mFramebuffer) glDeleteFramebuffers(1, &mFramebuffer);
    if (mColour) glDeleteRenderbuffers(1, &mColour);
    if (mDepth) glDeleteRenderbuffers(1, &mDepth);
    // Zeroed names and size make a second release do nothing and force the next resize() to build
    // anew.
    mFramebuffer = mColour = mDepth = 0;
    mSize = {0, 0};
}

bool GlRenderTarget::resize(glm::ivec2 size) {
    if (size == mSize && mFramebuffer) return true;
    // The old target goes first, so after a failure there is no target at all, not the previous
    // one.
    release();
    GLint maxSize = 0, maxViewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    // The viewport limits count too, as the UI pass sets a viewport of the full target size.
    const int limit = std::min(maxSize, std::min(maxViewport[0], maxViewport[1]));
    if (size.x <= 0 || size.y <= 0 || size.x > limit || size.y > limit) {
        Log::error(logText("render target: size ", size.x, "x", size.y, " outside 1..", limit));
        return false;
    }
    glGenFramebuffers(1, &mFramebuffer);
    glGenRenderbuffers(1, &mColour);
    glGenRenderbuffers(1, &mDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, mColour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::error("render target: framebuffer incomplete");
        release();
        return false;
    }
    mSize = size;
    return true;
}

void GlRenderTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer); }

void GlRenderTarget::readPixels(glm::ivec2 size, std::vector<uint8_t>& rgba) {
    // Four bytes per pixel, so 100 pixels make a 400-byte row. The flip below swaps row y with
    // size.y - 1 - y: of 5 rows, 0 and 4 and then 1 and 3 change places, and row 2 stays.
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    rgba.resize(row * static_cast<std::size_t>(size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows start at the bottom; images start at the top.
    for (int y = 0; y < size.y / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
                         rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y + 1)),
                         rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(size.y - 1 - y)));
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

}  // namespace eng
