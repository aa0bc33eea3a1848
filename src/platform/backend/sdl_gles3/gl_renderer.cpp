#include "platform/backend/sdl_gles3/gl_renderer.h"

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/backend/sdl_gles3/gl_particle_pass.h"
#include "platform/backend/sdl_gles3/gl_render_target.h"
#include "platform/backend/sdl_gles3/gl_texture_store.h"
#include "platform/backend/sdl_gles3/gl_ui_pass.h"
#include "platform/backend/sdl_gles3/gl_world_pass.h"
#include "platform/backend/sdl_gles3/png_writer.h"
#include "platform/backend/sdl_gles3/sdl_window.h"
#include "platform/backend/sdl_gles3/ttf_glyph_source.h"
#include "platform/core/log.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/text_layout.h"

namespace eng {

struct GlRenderer::Gl {
    Gl(const MeshLibrary& meshes, const TextureLibrary* library, const SpriteAtlas& sprites, const GlRendererDef& def)
        : font(def.fontPath, def.fallbackFontPath),
          glyphs(font, def.glyphAtlasSize),
          layout(glyphs),
          textures(library),
          world(meshes, textures),
          ui(sprites, glyphs, layout) {}
    ~Gl() {
        if (inFlight) glDeleteSync(inFlight);
    }
    TtfGlyphSource font;
    GlyphAtlas glyphs;
    TextLayout layout;
    GlTextureStore textures;
    GlWorldPass world;
    GlParticlePass particles;
    GlUiPass ui;
    GlRenderTarget offscreen;
    std::vector<uint8_t> pixels;
    GLsync inFlight = nullptr;  // the last frame's end
};

GlRenderer::GlRenderer(SdlWindow& window, const MeshLibrary& meshes, const GlRendererDef& def,
                       const TextureLibrary* textures)
    : window_(window) {
    if (!window.ok()) {
        Log::error("renderer: the window has no GL context");
        return;
    }
    window.makeCurrent();
    gl_ = std::make_unique<Gl>(meshes, textures, sprites_, def);
}

GlRenderer::~GlRenderer() {
    if (gl_) window_.makeCurrent();
}

bool GlRenderer::ok() const { return gl_ && gl_->world.ok() && gl_->particles.ok() && gl_->ui.ok(); }

glm::ivec2 GlRenderer::drawableSize() const { return window_.drawableSize(); }

const std::string& GlRenderer::glVersion() const { return window_.glVersion(); }

void GlRenderer::drawAt(const RenderFrame& frame, glm::ivec2 size, glm::vec2 canvas) {
    gl_->world.draw(frame, size, stats_);
    gl_->particles.draw(frame, size, stats_);
    gl_->ui.draw(frame, size, canvas, stats_);
}

void GlRenderer::draw(const RenderFrame& frame) {
    if (!gl_) return;
    const auto start = std::chrono::steady_clock::now();
    stats_ = {};
    const glm::ivec2 size = window_.drawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawAt(frame, size, GlUiPass::canvasFor(frame.uiSize, size));
    glFlush();
    stats_.submitMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Let at most one frame wait in the driver. A driver that falls behind (the software one
    // behind the offscreen window) otherwise queues frame after frame: hundreds of megabytes.
    if (gl_->inFlight) {
        glClientWaitSync(gl_->inFlight, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
        glDeleteSync(gl_->inFlight);
    }
    gl_->inFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);

    if (capturing_) {
        char name[32];
        std::snprintf(name, sizeof(name), "/%04d shot.png", captureFrame_);
        capturePath_.assign(captureFolder_).append(name);
        GlRenderTarget::readPixels(size, gl_->pixels);
        if (PngWriter::write(capturePath_, size.x, size.y, gl_->pixels))
            ++captureFrame_;
        else
            stopFrameCapture();
    }
    if (!pendingShot_.empty()) {
        const std::string path = std::move(pendingShot_);
        pendingShot_.clear();
        if (pendingScale_ == 1) {
            GlRenderTarget::readPixels(size, gl_->pixels);
            PngWriter::write(path, size.x, size.y, gl_->pixels);
        } else {
            renderToFile(frame, path, pendingScale_);
        }
    }
}

bool GlRenderer::renderToFile(const RenderFrame& frame, const std::string& path, int scale, std::string* why) {
    if (scale < 1 || scale > 8) {
        const std::string reason = "scale " + std::to_string(scale) + " outside 1..8";
        Log::warning("screenshot: " + reason);
        if (why) *why = reason;
        return false;
    }
    const glm::ivec2 windowSize = window_.drawableSize();
    const glm::ivec2 size = windowSize * scale;
    if (!gl_->offscreen.resize(size)) {
        if (why) *why = "no " + std::to_string(size.x) + "x" + std::to_string(size.y) + " render target";
        return false;
    }
    const GlStats kept = stats_;
    gl_->offscreen.bind();
    // The UI keeps the window's layout; only the pixel density grows.
    drawAt(frame, size, GlUiPass::canvasFor(frame.uiSize, windowSize));
    GlRenderTarget::readPixels(size, gl_->pixels);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    stats_ = kept;
    return PngWriter::write(path, size.x, size.y, gl_->pixels, why);
}

bool GlRenderer::saveScreenshot(const RenderFrame& frame, const std::string& path, int scale, std::string* why) {
    if (!gl_) {
        if (why) *why = "the renderer did not start";
        return false;
    }
    return renderToFile(frame, path, scale, why);
}

void GlRenderer::requestScreenshot(const std::string& path, int scale) {
    if (path.empty()) {
        Log::warning("screenshot: empty path");
        return;
    }
    pendingShot_ = path;
    pendingScale_ = scale;
}

bool GlRenderer::startFrameCapture(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        Log::error("screenshot: cannot create folder '" + folder + "'");
        return false;
    }
    captureFolder_ = folder;
    captureFrame_ = 0;
    capturing_ = true;
    return true;
}

void GlRenderer::stopFrameCapture() { capturing_ = false; }

glm::ivec2 GlRenderer::readPixels(std::vector<uint8_t>& rgba) {
    if (!gl_) return {0, 0};
    const glm::ivec2 size = window_.drawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GlRenderTarget::readPixels(size, rgba);
    return size;
}

TextureId GlRenderer::createTexture(int width, int height, std::span<const uint8_t> rgba) {
    return gl_ ? gl_->textures.create(width, height, rgba) : 0;
}

bool GlRenderer::updateTexture(TextureId id, int width, int height, std::span<const uint8_t> rgba) {
    return gl_ && gl_->textures.update(id, width, height, rgba);
}

void GlRenderer::destroyTexture(TextureId id) {
    if (gl_) gl_->textures.destroy(id);
}

glm::vec2 GlRenderer::measureText(std::string_view text, float fontSize, glm::vec2 uiSize, float wrapWidth) {
    if (!gl_) return {0.0f, 0.0f};
    const glm::ivec2 drawable = window_.drawableSize();
    const glm::vec2 canvas = GlUiPass::canvasFor(uiSize, drawable);
    const float scale = canvas.y > 0.0f ? static_cast<float>(drawable.y) / canvas.y : 1.0f;
    return gl_->layout.measure(text, fontSize, scale, wrapWidth);
}

}  // namespace eng
