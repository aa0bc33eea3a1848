/*
 * Turns a frame's UI quads and texts into one vertex list on the CPU, then draws it in frame
 * order, so later quads cover earlier ones. draw() sets the clip for each quad and hands it to
 * addSprite() or to the text layout; both paths end in addRect(), which adds four vertices or
 * none. The runs and the index buffer rely on that count of four. Changed glyph rows are uploaded
 * after the layout and before the draw calls.
 */
#include "platform/backend/sdl_gles3/gl_ui_pass.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/sdl_gles3/gl_vertex_layout.h"
#include "platform/core/math_util.h"

namespace eng {
namespace {

// The locations follow the order of the attribute list in the constructor, so the two must change
// together.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 aParams;
uniform mat4 uProjection;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColour;
out vec4 vParams;
void main() {
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
    vUv = aUv;
    vLocal = aLocal;
    vColour = aColour;
    vParams = aParams;
}
)";

// The params are x: 1 for a glyph, y: fill method, z: fill amount, w: 1 for a library texture.
// Methods 1 and 2 cut along x and y, 3 by angle; the thresholds sit at halves because the method
// arrives as a float. Straight right of the centre turn is 0.25, and straight left it is -0.25,
// lifted to 0.75, so an amount of 0.5 keeps the right half. A glyph's texel scales only the alpha.
const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec2 vLocal;
in vec4 vColour;
in vec4 vParams;
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    float amount = vParams.z;
    if (vParams.y > 0.5 && vParams.y < 1.5 && vLocal.x > amount) discard;
    if (vParams.y > 1.5 && vParams.y < 2.5 && vLocal.y > amount) discard;
    if (vParams.y > 2.5 && amount < 1.0) {
        // Clockwise from twelve o'clock.
        vec2 d = vLocal - vec2(0.5);
        float turn = atan(d.x, d.y) / 6.28318530718;
        if (turn < 0.0) turn += 1.0;
        if (turn > amount) discard;
    }
    vec4 c = vColour;
    if (vParams.x > 0.5) c.a *= texture(uGlyphs, vUv).r;
    else if (vParams.w > 0.5) c *= texture(uTexture, vUv);
    else c *= texture(uSprites, vUv);
    fragColour = c;
}
)";

// Rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp keeps the cast within 0..255.
uint8_t toByte(float v) { return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f); }

GLuint makeTexture(GLenum format, int w, int h, const void* pixels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
    // No mipmaps are made, so GL's default minifying filter, which needs them, would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace

GlUiPass::GlUiPass(const SpriteAtlas& sprites, GlyphAtlas& glyphs, TextLayout& layout, GlTextureStore& textures)
    : mSprites(sprites), mGlyphs(glyphs), mLayout(layout), mTextures(textures) {
    // On failure no textures or buffers are made, and draw() stops at its ok() test.
    if (!mProgram.build("ui", kVertexShader, kFragmentShader)) return;
    mUProjection = mProgram.uniform("uProjection");
    mUSprites = mProgram.uniform("uSprites");
    mUGlyphs = mProgram.uniform("uGlyphs");
    mUTexture = mProgram.uniform("uTexture");
    mSpriteTexture = makeTexture(GL_RGBA, sprites.width(), sprites.height(), sprites.pixels().data());
    mGlyphTexture = makeTexture(GL_RED, glyphs.size(), glyphs.size(), glyphs.pixels().data());
    mGlyphs.markClean();

    glGenVertexArrays(1, &mVao);
    glGenBuffers(1, &mVertexBuffer);
    glGenBuffers(1, &mIndexBuffer);
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    // This binding is stored in the vertex array, so draw() gets the index buffer back with it.
    // The GL_ARRAY_BUFFER binding is not, which is why draw() binds that one again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    setVertexLayout(sizeof(Vertex), {{2, GL_FLOAT, offsetof(Vertex, position)},
                                     {2, GL_FLOAT, offsetof(Vertex, uv)},
                                     {2, GL_FLOAT, offsetof(Vertex, local)},
                                     {4, GL_UNSIGNED_BYTE, offsetof(Vertex, colour)},
                                     {4, GL_FLOAT, offsetof(Vertex, params)}});
    glBindVertexArray(0);
}

GlUiPass::~GlUiPass() {
    const GLuint textures[] = {mSpriteTexture, mGlyphTexture};
    glDeleteTextures(2, textures);
    const GLuint buffers[] = {mVertexBuffer, mIndexBuffer};
    glDeleteBuffers(2, buffers);
    if (mVao) glDeleteVertexArrays(1, &mVao);
}

glm::vec2 GlUiPass::canvasFor(glm::vec2 uiSize, glm::ivec2 drawable) {
    return uiSize.x > 0.0f && uiSize.y > 0.0f ? uiSize : glm::vec2(drawable);
}

// Adds one quad, cut to mClip when one is set. With glyph at 1 the quad's fill method, texture and
// rotation are ignored and mTextRect stands in for its rectangle, so draw() must set that first.
void GlUiPass::addRect(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, const UiQuad& quad, float glyph) {
    // p0 is the bottom-left; uv0 is the texel at the top-left, so v runs against y.
    if (mClip && p1.x > p0.x && p1.y > p0.y) {
        // Cut to the clip on the CPU, texture coordinates with it: one draw call stays one.
        const glm::vec2 c0{mClip->x, mClip->y}, c1{mClip->x + mClip->width, mClip->y + mClip->height};
        const glm::vec2 q0 = glm::max(p0, c0), q1 = glm::min(p1, c1);
        if (q0.x >= q1.x || q0.y >= q1.y) return;
        // The shares of the quad at which the cut begins and ends. For y 0..100 clipped to 50..100
        // they are 0.5 and 1; with v 0 at the top and 1 at the bottom, the mixes below give v
        // 0..0.5, the upper half of the image.
        const glm::vec2 t0 = (q0 - p0) / (p1 - p0), t1 = (q1 - p0) / (p1 - p0);
        const glm::vec2 u0{glm::mix(uv0.x, uv1.x, t0.x), glm::mix(uv1.y, uv0.y, t1.y)};
        const glm::vec2 u1{glm::mix(uv0.x, uv1.x, t1.x), glm::mix(uv1.y, uv0.y, t0.y)};
        p0 = q0;
        p1 = q1;
        uv0 = u0;
        uv1 = u1;
    }
    const UiRect& r = glyph > 0.5f ? mTextRect : quad.rect;
    const glm::vec2 origin{r.x, r.y};
    // A side of zero gives a factor of 0 instead of infinity, so local stays finite.
    const glm::vec2 inv{r.width != 0.0f ? 1.0f / r.width : 0.0f, r.height != 0.0f ? 1.0f / r.height : 0.0f};
    const float method = glyph > 0.5f ? 0.0f : static_cast<float>(quad.fill);
    const float textured = glyph < 0.5f && quad.texture != 0 ? 1.0f : 0.0f;
    const glm::vec4 params{glyph, method, clamp01(quad.fillAmount), textured};
    const uint8_t c[4] = {toByte(quad.colour.r), toByte(quad.colour.g), toByte(quad.colour.b), toByte(quad.colour.a)};
    // Bottom-left, bottom-right, top-right, top-left: uvs and the index pattern in draw() depend
    // on this order.
    const glm::vec2 corners[4] = {{p0.x, p0.y}, {p1.x, p0.y}, {p1.x, p1.y}, {p0.x, p1.y}};
    const glm::vec2 uvs[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
    // Turned about the quad's own centre; the fill coordinates stay those of the unturned quad.
    const bool turned = glyph < 0.5f && quad.rotation != 0.0f;
    // The centre of the full rectangle, not of this piece, so that nine slices turn as one.
    const glm::vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    const float cs = std::cos(quad.rotation), sn = std::sin(quad.rotation);
    for (int i = 0; i < 4; ++i) {
        Vertex v;
        const glm::vec2 d = corners[i] - centre;
        v.position = turned ? centre + glm::vec2(cs * d.x - sn * d.y, sn * d.x + cs * d.y) : corners[i];
        v.uv = uvs[i];
        // Measured across the full rectangle, so slices and clipped pieces fill as one quad: in a
        // 200 wide quad the piece from 50 to 150 gets 0.25..0.75.
        v.local = (corners[i] - origin) * inv;
        std::copy(c, c + 4, v.colour);
        v.params = params;
        mVertices.push_back(v);
    }
}

void GlUiPass::addSprite(const UiQuad& quad) {
    const glm::vec2 p0{quad.rect.x, quad.rect.y}, p1{quad.rect.x + quad.rect.width, quad.rect.y + quad.rect.height};
    if (quad.texture != 0) {
        // The whole texture; a new run of draws starts where the texture changes.
        if (mRuns.empty() || (mRuns.back().texture != 0 && mRuns.back().texture != quad.texture))
            mRuns.push_back({quad.texture, mVertices.size() / 4});
        // A run without a texture takes on the first one that comes. Sprite, texture 5, sprite, 5,
        // 7 make two runs: quads 0..3 with 5, and from quad 4 on with 7.
        mRuns.back().texture = quad.texture;
        addRect(p0, p1, quad.uvOffset, quad.uvOffset + glm::vec2(1.0f), quad, 0.0f);
        return;
    }
    const Sprite* s = quad.sprite >= 0 ? mSprites.sprite(quad.sprite) : nullptr;
    if (!s) {
        // Plain rectangle (or an unknown sprite id): the centre of the white block.
        const Sprite* white = mSprites.sprite(mSprites.whiteId());
        // All corners get this one coordinate, so the rectangle samples a single white spot and
        // keeps the quad's colour.
        const glm::vec2 uv = (white->uvMin + white->uvMax) * 0.5f;
        addRect(p0, p1, uv, uv, quad, 0.0f);
        return;
    }
    if (!quad.sliced || s->border <= 0) {
        addRect(p0, p1, s->uvMin, s->uvMax, quad, 0.0f);
        return;
    }
    // Nine-slice: corners keep their texel size (one texel per UI pixel), shrunk to fit small rects.
    const float bx = std::min(static_cast<float>(s->border), std::abs(quad.rect.width) * 0.5f);
    // A border of 8 in a rectangle 10 high becomes 5, leaving a middle row of zero height instead
    // of corners that overlap.
    const float by = std::min(static_cast<float>(s->border), std::abs(quad.rect.height) * 0.5f);
    const glm::vec2 texel = (s->uvMax - s->uvMin) / glm::vec2(static_cast<float>(s->width), static_cast<float>(s->height));
    const float xs[4] = {p0.x, p0.x + bx, p1.x - bx, p1.x};
    const float ys[4] = {p0.y, p0.y + by, p1.y - by, p1.y};
    const float us[4] = {s->uvMin.x, s->uvMin.x + bx * texel.x, s->uvMax.x - bx * texel.x, s->uvMax.x};
    // v falls while ys rises, since the sprite's top row has the smallest v.
    const float vs[4] = {s->uvMax.y, s->uvMax.y - by * texel.y, s->uvMin.y + by * texel.y, s->uvMin.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            addRect({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, quad, 0.0f);
}

void GlUiPass::uploadGlyphs() {
    if (mGlyphs.dirtyBegin() == mGlyphs.dirtyEnd()) return;
    const int rows = mGlyphs.dirtyEnd() - mGlyphs.dirtyBegin();
    glBindTexture(GL_TEXTURE_2D, mGlyphTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The pointer skips the rows before the dirty ones at one byte per texel: for rows 100 up to
    // 140 of a 2048 wide atlas it starts at byte 204,800 and 81,920 bytes are sent.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, mGlyphs.dirtyBegin(), mGlyphs.size(), rows, GL_RED, GL_UNSIGNED_BYTE,
                    mGlyphs.pixels().data() + static_cast<std::size_t>(mGlyphs.dirtyBegin()) * static_cast<std::size_t>(mGlyphs.size()));
    mGlyphs.markClean();
}

void GlUiPass::draw(const RenderFrame& frame, glm::ivec2 size, glm::vec2 canvas, GlStats& stats) {
    if (!ok() || frame.ui.empty() || canvas.x <= 0.0f || canvas.y <= 0.0f) return;
    const float scale = static_cast<float>(size.y) / canvas.y;
    mVertices.clear();
    mRuns.clear();
    // The draw loop needs a run that starts at quad 0; without it, sprites and glyphs ahead of the
    // first library texture would belong to no run and not be drawn.
    mRuns.push_back({0, 0});
    for (const UiQuad& quad : frame.ui) {
        mClip = quad.clip >= 0 && static_cast<std::size_t>(quad.clip) < frame.uiClips.size()
                    ? &frame.uiClips[static_cast<std::size_t>(quad.clip)]
                    : nullptr;
        if (quad.text < 0) {
            addSprite(quad);
            ++stats.uiQuads;
            continue;
        }
        if (static_cast<std::size_t>(quad.text) >= frame.texts.size()) continue;
        const UiText& t = frame.texts[static_cast<std::size_t>(quad.text)];
        mGlyphQuads.clear();
        mLayout.layout(t, frame.text(t), scale, mGlyphQuads);
        UiQuad style;
        style.colour = t.colour;
        mTextRect = t.rect;
        for (const GlyphQuad& g : mGlyphQuads)
            addRect({g.rect.x, g.rect.y}, {g.rect.x + g.rect.width, g.rect.y + g.rect.height}, g.uvMin, g.uvMax, style, 1.0f);
        stats.glyphs += static_cast<uint32_t>(mGlyphQuads.size());
    }
    mClip = nullptr;
    const std::size_t quads = mVertices.size() / 4;
    if (quads == 0) return;
    uploadGlyphs();

    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    const std::size_t bytes = mVertices.size() * sizeof(Vertex);
    // Orphaned every frame, as the world pass's instances are.
    if (bytes > mVertexCapacity) mVertexCapacity = std::max(bytes, mVertexCapacity * 2);
    // The capacity at least doubles when it grows: a need of 70,000 bytes against 60,000 gives
    // 120,000. Passing null asks for fresh storage, so the copy need not wait for a draw still
    // reading the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mVertexCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), mVertices.data());
    // The pattern is the same for each quad, e.g. quad 1 is 4, 5, 6, 4, 6, 7, so the indices are
    // rebuilt only when the quads outgrow them.
    if (quads > mIndexQuads) {
        mIndexQuads = std::max(quads, mIndexQuads * 2);
        mIndices.clear();
        for (uint32_t q = 0; q < mIndexQuads; ++q) {
            const uint32_t b = q * 4;
            mIndices.insert(mIndices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mIndices.size() * 4), mIndices.data(), GL_STATIC_DRAW);
    }

    const glm::mat4 projection = glm::ortho(0.0f, canvas.x, 0.0f, canvas.y, -1.0f, 1.0f);
    glUseProgram(mProgram.id());
    glUniformMatrix4fv(mUProjection, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(mUSprites, 0);
    glUniform1i(mUGlyphs, 1);
    glUniform1i(mUTexture, 2);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, mGlyphTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mSpriteTexture);

    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one: half-transparent over opaque gives 0.5 + 0.5 = 1,
    // where the colour's factor would give 0.25 + 0.5 = 0.75 and leave the target partly
    // transparent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const auto start = std::chrono::steady_clock::now();
    // One draw per run of quads that share a library texture (sprites and glyphs join any run).
    for (std::size_t i = 0; i < mRuns.size(); ++i) {
        const std::size_t first = mRuns[i].firstQuad;
        const std::size_t end = i + 1 < mRuns.size() ? mRuns[i + 1].firstQuad : quads;
        // A run is empty when all its quads were clipped away.
        if (end <= first) continue;
        // Unit 2 is made active before glName(), which may upload a library texture and bind it;
        // with unit 0 active that would replace the sprite atlas.
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, mRuns[i].texture != 0 ? mTextures.glName(mRuns[i].texture) : 0);
        glActiveTexture(GL_TEXTURE0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
    stats.drawCallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace eng
