/*
 * Runs the world, particle and UI passes in that order, then writes captures and requested
 * screenshots of the same frame. The GL objects live in Gl, which exists only when the window had
 * a context; the calls that need it test for it first. All passes are handed one mStats, which
 * draw() clears at the start. The window and the offscreen target both go through drawAt(), and
 * differ only in the bound framebuffer, the size and the canvas.
 */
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
#include "platform/backend/sdl_gles3/gl_window.h"
#include "platform/core/log.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/text_layout.h"

namespace eng {

// Members are built in the order declared and destroyed in reverse: the atlas needs the font, the
// layout needs the atlas, and the world and UI passes need the texture store. Moving a pass up
// would hand it a reference to an object not yet built.
struct GlRenderer::Gl {
    Gl(GlWindow& window, const MeshLibrary& meshes, const TextureLibrary* library, const SpriteAtlas& sprites,
       const GlRendererDef& def)
        : font(window.openFont(def.fontPath, def.fallbackFontPath)),
          glyphs(*font, def.glyphAtlasSize),
          layout(glyphs),
          textures(library),
          world(meshes, textures),
          ui(sprites, glyphs, layout, textures),
          limitFramesInFlight(def.limitFramesInFlight) {}
    ~Gl() {
        if (inFlight) glDeleteSync(inFlight);
    }
    std::unique_ptr<GlyphSource> font;
    GlyphAtlas glyphs;
    TextLayout layout;
    GlTextureStore textures;
    GlWorldPass world;
    GlParticlePass particles;
    GlUiPass ui;
    GlRenderTarget offscreen;
    std::vector<uint8_t> pixels;
    bool limitFramesInFlight;
    GLsync inFlight = nullptr;  // the last frame's end
};

GlRenderer::GlRenderer(GlWindow& window, const MeshLibrary& meshes, const GlRendererDef& def,
                       const TextureLibrary* textures)
    : mWindow(window) {
    if (!window.ok()) {
        Log::error("renderer: the window has no GL context");
        return;
    }
    window.makeCurrent();
    mGl = std::make_unique<Gl>(window, meshes, textures, mSprites, def);
}

GlRenderer::~GlRenderer() {
    // mGl is destroyed after this body has run, and its GL deletions need the context current.
    if (mGl) mWindow.makeCurrent();
}

bool GlRenderer::ok() const { return mGl && mGl->world.ok() && mGl->particles.ok() && mGl->ui.ok(); }

glm::ivec2 GlRenderer::drawableSize() const { return mWindow.drawableSize(); }

const std::string& GlRenderer::glVersion() const { return mWindow.glVersion(); }

void GlRenderer::drawAt(const RenderFrame& frame, glm::ivec2 size, glm::vec2 canvas) {
    mGl->world.draw(frame, size, mStats);
    mGl->particles.draw(frame, size, mStats);
    mGl->ui.draw(frame, size, canvas, mStats);
}

void GlRenderer::draw(const RenderFrame& frame) {
    if (!mGl) return;
    const auto start = std::chrono::steady_clock::now();
    mStats = {};
    const glm::ivec2 size = mWindow.drawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawAt(frame, size, GlUiPass::canvasFor(frame.uiSize, size));
    glFlush();
    // Taken before the fence wait below, so time spent waiting for the GPU is not counted.
    mStats.submitMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Let at most one frame wait in the driver. A driver that falls behind (the software one
    // behind the offscreen window) otherwise queues frame after frame: hundreds of megabytes.
    if (mGl->limitFramesInFlight) {
        if (mGl->inFlight) {
            // The fence is the previous frame's, so once it signals only the frame just submitted
            // can still be running. The wait gives up after 1,000,000,000 ns, one second, and
            // drawing goes on either way.
            glClientWaitSync(mGl->inFlight, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
            glDeleteSync(mGl->inFlight);
        }
        mGl->inFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }

    if (mCapturing) {
        char name[32];
        // Frame 7 becomes "/0007 shot.png"; from 10000 on the number grows wider.
        std::snprintf(name, sizeof(name), "/%04d shot.png", mCaptureFrame);
        mCapturePath.assign(mCaptureFolder).append(name);
        GlRenderTarget::readPixels(size, mGl->pixels);
        // A failed write ends the capture and does not count the frame, so a full disk is not
        // tried again on every draw.
        if (mWindow.writePng(mCapturePath, size.x, size.y, mGl->pixels))
            ++mCaptureFrame;
        else
            stopFrameCapture();
    }
    if (!mPendingShots.empty()) {
        std::vector<PendingShot> shots;
        // Taking the list first leaves mPendingShots empty for requests that come in later.
        shots.swap(mPendingShots);
        bool read = false;
        // Failures are logged where they happen; success is quiet, as frame capture writes every frame.
        for (const PendingShot& shot : shots) {
            // Shots at scale 1 share one read: scales 1, 1, 2, 1 read the window twice, as the 2
            // overwrites the pixels in between.
            if (shot.scale == 1) {
                if (!read) GlRenderTarget::readPixels(size, mGl->pixels);
                read = true;
                mWindow.writePng(shot.path, size.x, size.y, mGl->pixels);
            } else {
                // The offscreen pass reuses the pixel buffer.
                read = false;
                renderToFile(frame, shot.path, shot.scale);
            }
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
    const glm::ivec2 windowSize = mWindow.drawableSize();
    // A 1280x720 window at scale 2 gives a 2560x1440 target. With a zero uiSize the canvas stays
    // 1280x720, so the UI pass works at 2 pixels per UI unit.
    const glm::ivec2 size = windowSize * scale;
    if (!mGl->offscreen.resize(size)) {
        if (why) *why = "no " + std::to_string(size.x) + "x" + std::to_string(size.y) + " render target";
        return false;
    }
    // drawAt() adds to mStats; the copy keeps the offscreen pass out of the window frame's
    // counters.
    const GlStats kept = mStats;
    mGl->offscreen.bind();
    // The UI keeps the window's layout; only the pixel density grows.
    drawAt(frame, size, GlUiPass::canvasFor(frame.uiSize, windowSize));
    GlRenderTarget::readPixels(size, mGl->pixels);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    mStats = kept;
    return mWindow.writePng(path, size.x, size.y, mGl->pixels, why);
}

bool GlRenderer::saveScreenshot(const RenderFrame& frame, const std::string& path, int scale, std::string* why) {
    if (!mGl) {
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
    // The scale is not checked here; a value outside 1..8 is refused when draw() reaches the
    // request.
    mPendingShots.push_back(PendingShot{path, scale});
}

bool GlRenderer::startFrameCapture(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories() returns false without an error for a folder that already exists, so its
    // result is ignored and these two tests decide.
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        Log::error("screenshot: cannot create folder '" + folder + "'");
        return false;
    }
    mCaptureFolder = folder;
    mCaptureFrame = 0;
    mCapturing = true;
    return true;
}

void GlRenderer::stopFrameCapture() { mCapturing = false; }

glm::ivec2 GlRenderer::readPixels(std::vector<uint8_t>& rgba) {
    if (!mGl) return {0, 0};
    const glm::ivec2 size = mWindow.drawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GlRenderTarget::readPixels(size, rgba);
    return size;
}

TextureId GlRenderer::createTexture(int width, int height, std::span<const uint8_t> rgba) {
    return mGl ? mGl->textures.create(width, height, rgba) : 0;
}

bool GlRenderer::updateTexture(TextureId id, int width, int height, std::span<const uint8_t> rgba) {
    return mGl && mGl->textures.update(id, width, height, rgba);
}

void GlRenderer::destroyTexture(TextureId id) {
    if (mGl) mGl->textures.destroy(id);
}

glm::vec2 GlRenderer::measureText(std::string_view text, float fontSize, glm::vec2 uiSize, float wrapWidth) {
    if (!mGl) return {0.0f, 0.0f};
    const glm::ivec2 drawable = mWindow.drawableSize();
    const glm::vec2 canvas = GlUiPass::canvasFor(uiSize, drawable);
    // Must match the scale in GlUiPass::draw(): 2160 pixel rows over a 1080 high canvas give 2. A
    // canvas of zero height falls back to 1 to avoid a division by zero.
    const float scale = canvas.y > 0.0f ? static_cast<float>(drawable.y) / canvas.y : 1.0f;
    return mGl->layout.measure(text, fontSize, scale, wrapWidth);
}

}  // namespace eng
