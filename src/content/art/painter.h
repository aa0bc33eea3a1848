// A small CPU painter for the front end's images (logo, countdown, hints, spinner): shapes given
// as signed distances in pixels (negative inside, y up from the image's bottom-left) are
// composited over an RGBA image with one pixel of anti-aliasing, or a wider soft edge for glows
// and shadows. Each fill only visits the box it is given, so busy images stay quick to paint.
// Also the rounded "bubble" letters the titles are written in.
#pragma once
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/texture_library.h"

namespace content::paint {

// Pixel box, y up: [x0, x1) x [y0, y1).
struct Box {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    Box grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

// The box `half` either side of `c`.
inline Box boxAround(glm::vec2 c, glm::vec2 half) { return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y}; }

// A shape's distances sampled once at the pixel centres of a box, for shapes drawn in several
// layers (shadow, outline, fill, gloss): each layer then reads the table instead of the shape.
class Field {
public:
    template <class Shape>
    Field(const Box& box, Shape&& shape)
        : mX0(static_cast<int>(std::floor(box.x0))), mY0(static_cast<int>(std::floor(box.y0))),
          mW(std::max(1, static_cast<int>(std::ceil(box.x1)) - mX0)), mH(std::max(1, static_cast<int>(std::ceil(box.y1)) - mY0)),
          mD(static_cast<std::size_t>(mW) * static_cast<std::size_t>(mH)) {
        for (int y = 0; y < mH; ++y)
            for (int x = 0; x < mW; ++x)
                mD[static_cast<std::size_t>(y) * static_cast<std::size_t>(mW) + static_cast<std::size_t>(x)] =
                    shape(glm::vec2{static_cast<float>(mX0 + x) + 0.5f, static_cast<float>(mY0 + y) + 0.5f});
    }
    // Bilinear between the samples; far outside the box, a large distance.
    float at(glm::vec2 p) const;
    Box box() const { return {static_cast<float>(mX0), static_cast<float>(mY0), static_cast<float>(mX0 + mW), static_cast<float>(mY0 + mH)}; }

private:
    int mX0, mY0, mW, mH;
    std::vector<float> mD;
};

// Signed distances, pixels.
float circle(glm::vec2 p, glm::vec2 c, float r);
float ellipse(glm::vec2 p, glm::vec2 c, glm::vec2 radii);
float roundBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r);
float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r);
// A round-ended stroke along an ellipse's arc from `from` to `to` degrees (either way round).
float arc(glm::vec2 p, glm::vec2 c, glm::vec2 radii, float from, float to, float r);
float polygon(glm::vec2 p, const std::vector<glm::vec2>& pts);
// Rotates p about c by `degrees` (counter-clockwise), for drawing turned shapes.
glm::vec2 turn(glm::vec2 p, glm::vec2 c, float degrees);

class Painter {
public:
    Painter(int width, int height);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    Box whole() const { return {0.0f, 0.0f, static_cast<float>(mWidth), static_cast<float>(mHeight)}; }

    // Composites `colour(p)` where `shape(p)` < 0 inside `box`; `soft` widens the edge (pixels).
    template <class Shape, class Colour>
    void fill(const Box& box, Shape&& shape, Colour&& colour, float soft = 0.0f) {
        const int x0 = clampX(box.x0), x1 = clampX(box.x1 + 1.0f), y0 = clampY(box.y0), y1 = clampY(box.y1 + 1.0f);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const float d = shape(p);
                if (d > soft + 0.5f) continue;
                over(x, y, colour(p), coverage(d, soft));
            }
    }
    template <class Shape>
    void fill(const Box& box, Shape&& shape, glm::vec4 colour, float soft = 0.0f) {
        fill(box, shape, [colour](glm::vec2) { return colour; }, soft);
    }
    // Lowers alpha where the shape covers (cut-outs).
    template <class Shape>
    void erase(const Box& box, Shape&& shape) {
        const int x0 = clampX(box.x0), x1 = clampX(box.x1 + 1.0f), y0 = clampY(box.y0), y1 = clampY(box.y1 + 1.0f);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const float d = shape(glm::vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                if (d > 0.5f) continue;
                mPixels[index(x, y)].a *= 1.0f - coverage(d, 0.0f);
            }
    }

    glm::vec4 at(int x, int y) const { return mPixels[index(x, y)]; }
    // RGBA8, top row first. Texels left fully transparent take `bleed` as their colour, so
    // filtering at the edges blends towards it (the outline's colour) rather than white.
    eng::TextureImage image(glm::vec3 bleed) const;

private:
    static float coverage(float d, float soft);
    void over(int x, int y, glm::vec4 c, float cover);
    int clampX(float v) const;
    int clampY(float v) const;
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(x); }

    int mWidth = 0, mHeight = 0;
    std::vector<glm::vec4> mPixels;  // straight alpha, bottom row first
};

// Rounded letters drawn as strokes: capitals A C E G L N O S T, digits 1 2 3, "!" and space.
// Laid out from `origin` (the baseline's left end) with cap height `em`; `weight` is the
// stroke's half width as a fraction of em. Unknown characters take a space's room.
class BubbleText {
public:
    BubbleText(std::string_view text, glm::vec2 origin, float em, float weight = 0.12f, float spacing = 0.14f);
    // Distance to the strokes' edges, pixels.
    float distance(glm::vec2 p) const;
    // The ink's bounds (strokes included).
    Box bounds() const { return mBounds; }
    float width() const { return mBounds.x1 - mBounds.x0; }
    // The width a text would take, without building it.
    static float measure(std::string_view text, float em, float weight = 0.12f, float spacing = 0.14f);

private:
    // A letter's strokes as one run of segments each (arcs laid out once, not per pixel).
    struct Letter {
        std::vector<std::vector<glm::vec2>> strokes;
        Box box;
    };
    std::vector<Letter> mLetters;
    float mRadius = 0.0f;
    Box mBounds;
};

}  // namespace content::paint
