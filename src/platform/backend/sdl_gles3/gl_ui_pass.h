// The UI pass: every sprite, plain rectangle, texture and glyph of the frame in alpha-blended,
// orthographic draws over the world, in the frame's order: one draw, plus one more each time a
// library texture changes. Sprites come from the procedural atlas, glyphs from the glyph atlas
// (uploaded as it grows), textures from the texture store. Fills are cut in the fragment shader.
#pragma once
#include <GLES3/gl3.h>

#include <vector>

#include "platform/backend/sdl_gles3/gl_program.h"
#include "platform/backend/sdl_gles3/gl_stats.h"
#include "platform/backend/sdl_gles3/gl_texture_store.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/render_frame.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/text_layout.h"

namespace eng {

class GlUiPass {
public:
    // All four must outlive the pass; needs a current GL context.
    GlUiPass(const SpriteAtlas& sprites, GlyphAtlas& glyphs, TextLayout& layout, GlTextureStore& textures);
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    bool ok() const { return mProgram.ok(); }
    // Draws over the bound framebuffer of `size` pixels without clearing it; `canvas` is the UI
    // canvas in UI pixels that fills the framebuffer.
    void draw(const RenderFrame& frame, glm::ivec2 size, glm::vec2 canvas, GlStats& stats);
    // The canvas a frame asks for: its uiSize, or the drawable's pixels when that is zero.
    static glm::vec2 canvasFor(glm::vec2 uiSize, glm::ivec2 drawable);

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec2 local;  // 0..1 across the quad's rectangle, for fills
        uint8_t colour[4];
        glm::vec4 params;  // glyph (1) or sprite (0), fill method, fill amount, textured (1)
    };
    // Quads from firstQuad on draw with `texture` bound (0: none needed yet).
    struct Run {
        TextureId texture = 0;
        std::size_t firstQuad = 0;
    };
    void addSprite(const UiQuad& quad);
    void addRect(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, const UiQuad& quad, float glyph);
    void uploadGlyphs();

    const SpriteAtlas& mSprites;
    GlyphAtlas& mGlyphs;
    TextLayout& mLayout;
    GlTextureStore& mTextures;
    GlProgram mProgram;
    GLint mUProjection = -1, mUSprites = -1, mUGlyphs = -1, mUTexture = -1;
    GLuint mSpriteTexture = 0, mGlyphTexture = 0, mVao = 0, mVertexBuffer = 0, mIndexBuffer = 0;
    std::size_t mVertexCapacity = 0;  // bytes
    std::size_t mIndexQuads = 0;      // quads the index buffer covers
    std::vector<Vertex> mVertices;
    std::vector<uint32_t> mIndices;
    std::vector<GlyphQuad> mGlyphQuads;
    std::vector<Run> mRuns;
    UiRect mTextRect;
    // The clip of the entry being added; null draws it whole.
    const UiRect* mClip = nullptr;
};

}  // namespace eng
