// Draws a RenderFrame with OpenGL ES 3.0: the lit, fogged, bent world, then the UI (sprites from
// the procedural atlas, text through the glyph atlas). Also owns textures, text measuring,
// screenshots (optionally at a whole multiple of the window size) and capture-every-frame.
// Create after the window and destroy before it; main thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/sdl_gles3/gl_stats.h"
#include "platform/render/mesh_library.h"
#include "platform/render/render_frame.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/texture_library.h"

namespace eng {

class GlWindow;

struct GlRendererDef {
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string fallbackFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    int glyphAtlasSize = 2048;  // texels per side
    // Waits for the frame before last to finish before a new one is queued (see draw()). Off
    // where the host paces frames itself and may not wait on a fence (WebGL).
    bool limitFramesInFlight = true;
};

class GlRenderer {
public:
    // All three must outlive the renderer (`textures` may be null); the window's context must be current.
    GlRenderer(GlWindow& window, const MeshLibrary& meshes, const GlRendererDef& def = {},
               const TextureLibrary* textures = nullptr);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when the window has no context or a shader failed to build (draw() then only clears).
    bool ok() const;
    // Draws into the window's back buffer (call window.present() after), then takes any requested
    // screenshot and the frame-capture file.
    void draw(const RenderFrame& frame);
    const GlStats& stats() const { return mStats; }

    // RGBA8, width * height * 4 bytes, top row first; 0 on bad input.
    TextureId createTexture(int width, int height, std::span<const uint8_t> rgba);
    // Replaces the image behind `id` (size may change); false for unknown ids or bad input.
    bool updateTexture(TextureId id, int width, int height, std::span<const uint8_t> rgba);
    void destroyTexture(TextureId id);

    // -1 and a warning for unknown names.
    int spriteId(std::string_view name) const { return mSprites.spriteId(name); }
    const SpriteAtlas& sprites() const { return mSprites; }
    // Size in UI pixels of `text` at `fontSize` (em, UI pixels), as draw() will lay it out for
    // a frame with `uiSize` (zero: drawable pixels); wrapWidth <= 0 does not wrap.
    glm::vec2 measureText(std::string_view text, float fontSize, glm::vec2 uiSize = glm::vec2(0.0f), float wrapWidth = 0.0f);

    // Draws `frame` offscreen at `scale` times the drawable size and writes it as a PNG now;
    // on failure the reason goes to `why` when given.
    bool saveScreenshot(const RenderFrame& frame, const std::string& path, int scale = 1, std::string* why = nullptr);
    // The next draw() also writes its frame to `path` at `scale` times the drawable size; every
    // request made before it is written, in order.
    void requestScreenshot(const std::string& path, int scale = 1);
    // Requests the next draw() has still to write.
    std::size_t pendingScreenshots() const { return mPendingShots.size(); }
    // Every following draw() writes "<folder>/<frame number, 4 digits at least> shot.png",
    // numbered from 0; creates the folder. False when the folder cannot be made.
    bool startFrameCapture(const std::string& folder);
    void stopFrameCapture();
    int capturedFrames() const { return mCaptureFrame; }
    // Reads the back buffer as last drawn, top row first.
    glm::ivec2 readPixels(std::vector<uint8_t>& rgba);

    glm::ivec2 drawableSize() const;
    const std::string& glVersion() const;

private:
    struct Gl;
    void drawAt(const RenderFrame& frame, glm::ivec2 size, glm::vec2 canvas);
    bool renderToFile(const RenderFrame& frame, const std::string& path, int scale, std::string* why = nullptr);

    GlWindow& mWindow;
    SpriteAtlas mSprites;
    std::unique_ptr<Gl> mGl;
    GlStats mStats;
    struct PendingShot {
        std::string path;
        int scale;
    };
    std::vector<PendingShot> mPendingShots;
    std::string mCaptureFolder;
    std::string mCapturePath;
    int mCaptureFrame = 0;
    bool mCapturing = false;
};

}  // namespace eng
