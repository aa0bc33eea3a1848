/*
 * Draws 2D shapes from signed distances, negative inside, zero on the edge and positive outside.
 * The shape functions and Field::at answer with such a distance for a point, Painter::coverage
 * turns a distance into an opacity, and Painter::over blends a colour with that opacity into a
 * float canvas. Painter::image finally converts the canvas to bytes. BubbleText flattens its
 * letters into polylines once, in its constructor, and then answers distance queries from them.
 * Coordinates have y pointing up until image flips the rows.
 */
#include "content/art/painter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

#include "platform/core/math_util.h"

namespace content::paint {

using glm::vec2;
using glm::vec4;

float Field::at(vec2 p) const {
    // Samples sit at pixel centres, so the half pixel is taken off: p.x = mX0 + 0.5 lands exactly
    // on column 0.
    const float fx = p.x - 0.5f - static_cast<float>(mX0), fy = p.y - 0.5f - static_cast<float>(mY0);
    // More than one pixel beyond the outer samples counts as far away; nearer than that, the
    // clamps below repeat the edge sample. The grid needs at least one sample each way, or those
    // clamps get an upper limit below the lower one.
    if (fx < -1.0f || fy < -1.0f || fx > static_cast<float>(mW) || fy > static_cast<float>(mH)) return 1e6f;
    const int x0 = std::clamp(static_cast<int>(std::floor(fx)), 0, mW - 1), y0 = std::clamp(static_cast<int>(std::floor(fy)), 0, mH - 1);
    const int x1 = std::min(x0 + 1, mW - 1), y1 = std::min(y0 + 1, mH - 1);
    const float tx = eng::clamp01(fx - static_cast<float>(x0)), ty = eng::clamp01(fy - static_cast<float>(y0));
    const auto d = [&](int x, int y) { return mD[static_cast<std::size_t>(y) * static_cast<std::size_t>(mW) + static_cast<std::size_t>(x)]; };
    return glm::mix(glm::mix(d(x0, y0), d(x1, y0), tx), glm::mix(d(x0, y1), d(x1, y1), tx), ty);
}

float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

float ellipse(vec2 p, vec2 c, vec2 radii) {
    // Scaled-circle distance, corrected by the gradient: close enough for anti-aliased edges.
    const vec2 q = (p - c) / radii;
    const float k = glm::length(q);
    // At the centre the gradient would divide by zero, so the depth to the nearest edge is
    // returned directly. Both radii must be nonzero.
    if (k < 1e-6f) return -std::min(radii.x, radii.y);
    const vec2 grad = q / (radii * k);
    return (k - 1.0f) / glm::length(grad);
}

// `half` includes the rounding, so r should not exceed its smaller side. Outside, the first term
// measures to the rounded corner; inside, the second gives the depth. With half (4, 2) and r = 1,
// the centre has q = (-3, -1) and the result is -2.
float roundBox(vec2 p, vec2 c, vec2 half, float r) {
    const vec2 q = glm::abs(p - c) - half + vec2(r);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float segment(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    const float len = glm::dot(ba, ba);
    // A segment of zero length becomes a round dot; the '!' glyph relies on this for its point.
    const float h = len > 0.0f ? eng::clamp01(glm::dot(pa, ba) / len) : 0.0f;
    return glm::length(pa - ba * h) - r;
}

// Angles are in degrees, anticlockwise from +x, and `to` may be below `from` to run the other way.
// The curve is approximated by 20 chords, which for a full circle dip about 1.2% of the radius
// inside the true one.
float arc(vec2 p, vec2 c, vec2 radii, float from, float to, float r) {
    constexpr int kSteps = 20;
    float d = std::numeric_limits<float>::max();
    const auto at = [&](float deg) {
        const float a = glm::radians(deg);
        return c + radii * vec2(std::cos(a), std::sin(a));
    };
    vec2 a = at(from);
    for (int i = 1; i <= kSteps; ++i) {
        const vec2 b = at(from + (to - from) * static_cast<float>(i) / kSteps);
        d = std::min(d, segment(p, a, b, r));
        a = b;
    }
    return d;
}

// Works for either winding. It needs at least one vertex, and neighbouring vertices, last and
// first included, must differ, or the projection divides zero by zero.
float polygon(vec2 p, const std::vector<vec2>& v) {
    const int n = static_cast<int>(v.size());
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        const vec2 e = v[static_cast<std::size_t>(j)] - v[static_cast<std::size_t>(i)];
        const vec2 w = p - v[static_cast<std::size_t>(i)];
        const vec2 b = w - e * eng::clamp01(glm::dot(w, e) / glm::dot(e, e));
        d = std::min(d, glm::dot(b, b));
        // Counts the edges crossed by a ray from p, flipping the sign at each. Using >= at one end
        // and < at the other counts a vertex lying on the ray once, not twice.
        const bool c1 = p.y >= v[static_cast<std::size_t>(i)].y, c2 = p.y < v[static_cast<std::size_t>(j)].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

vec2 turn(vec2 p, vec2 c, float degrees) {
    const float a = glm::radians(degrees);
    const vec2 q = p - c;
    return c + vec2(std::cos(a) * q.x - std::sin(a) * q.y, std::sin(a) * q.x + std::cos(a) * q.y);
}

// mPixels is sized from mWidth and mHeight, so the class must declare those two before it.
Painter::Painter(int width, int height)
    : mWidth(std::max(width, 1)), mHeight(std::max(height, 1)),
      mPixels(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight), vec4(0.0f)) {}

float Painter::coverage(float d, float soft) {
    // Hard edges ramp over one pixel: d = -0.5 is fully covered, 0 is half and 0.5 is clear.
    // Softer ones ease from -soft to soft, so soft = 2 and d = 1 give t = 0.25 and about 0.16.
    if (soft <= 0.5f) return eng::clamp01(0.5f - d);
    const float t = eng::clamp01((soft - d) / (2.0f * soft));
    return t * t * (3.0f - 2.0f * t);
}

void Painter::over(int x, int y, vec4 c, float cover) {
    const float a = eng::clamp01(c.a) * cover;
    // Also keeps outA above zero for the division below. x and y are not checked here, so callers
    // must stay on the canvas.
    if (a <= 0.0f) return;
    vec4& px = mPixels[index(x, y)];
    const float outA = a + px.a * (1.0f - a);
    // Colours are stored without alpha multiplied in, hence the division: half-opaque red over a
    // clear pixel stays full red with alpha 0.5.
    const glm::vec3 rgb = (glm::vec3(c) * a + glm::vec3(px) * px.a * (1.0f - a)) / outA;
    px = vec4(rgb, outA);
}

// The result may equal mWidth, one past the last column, so it suits an exclusive end but not a
// direct index.
int Painter::clampX(float v) const { return std::clamp(static_cast<int>(std::floor(v)), 0, mWidth); }
int Painter::clampY(float v) const { return std::clamp(static_cast<int>(std::floor(v)), 0, mHeight); }

eng::TextureImage Painter::image(glm::vec3 bleed) const {
    eng::TextureImage out{mWidth, mHeight, std::vector<uint8_t>(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight) * 4)};
    const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(eng::clamp01(v) * 255.0f)); };
    for (int row = 0; row < mHeight; ++row)
        for (int x = 0; x < mWidth; ++x) {
            // Row 0 of the output is the top, while canvas y points up: with a height of 4, row 0
            // reads y = 3.
            const vec4 c = mPixels[index(x, mHeight - 1 - row)];
            // Untouched pixels take the bleed colour, so texture filtering at a shape's edge
            // doesn't mix in the black they were cleared to.
            const glm::vec3 rgb = c.a > 0.0f ? glm::vec3(c) : bleed;
            uint8_t* px = &out.rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(x)) * 4];
            px[0] = byte(rgb.r);
            px[1] = byte(rgb.g);
            px[2] = byte(rgb.b);
            px[3] = byte(c.a);
        }
    return out;
}

// ---- bubble letters ----------------------------------------------------------------------------

namespace {

struct GlyphStroke {
    vec2 a{0.0f}, b{0.0f};  // a segment; for an arc, b is unused
    bool isArc = false;
    vec2 centre{0.0f}, radii{0.0f};
    float from = 0.0f, to = 0.0f;
};

GlyphStroke line(vec2 a, vec2 b) { return GlyphStroke{.a = a, .b = b}; }
GlyphStroke bend(vec2 centre, vec2 radii, float from, float to) {
    return GlyphStroke{.isArc = true, .centre = centre, .radii = radii, .from = from, .to = to};
}

struct GlyphShape {
    float width = 0.4f;  // advance of the strokes' centre lines, in em
    std::vector<GlyphStroke> strokes;
};

// Centre lines in em, baseline at 0, cap height at 1.
GlyphShape glyph(char c) {
    switch (c) {
        case 'A': return {0.7f, {line({0.0f, 0.0f}, {0.35f, 1.0f}), line({0.35f, 1.0f}, {0.7f, 0.0f}), line({0.16f, 0.36f}, {0.54f, 0.36f})}};
        case 'C': return {0.64f, {bend({0.38f, 0.5f}, {0.38f, 0.5f}, 52.0f, 308.0f)}};
        case 'E': return {0.5f, {line({0.0f, 0.0f}, {0.0f, 1.0f}), line({0.0f, 1.0f}, {0.5f, 1.0f}), line({0.0f, 0.5f}, {0.4f, 0.5f}),
                                 line({0.0f, 0.0f}, {0.5f, 0.0f})}};
        // The arc ends at 360 degrees, which is (0.76, 0.5), where both straight strokes start.
        case 'G': return {0.76f, {bend({0.38f, 0.5f}, {0.38f, 0.5f}, 50.0f, 360.0f), line({0.76f, 0.5f}, {0.44f, 0.5f}),
                                  line({0.76f, 0.5f}, {0.76f, 0.2f})}};
        case 'L': return {0.52f, {line({0.0f, 0.0f}, {0.0f, 1.0f}), line({0.0f, 0.0f}, {0.52f, 0.0f})}};
        case 'N': return {0.64f, {line({0.0f, 0.0f}, {0.0f, 1.0f}), line({0.0f, 1.0f}, {0.64f, 0.0f}), line({0.64f, 0.0f}, {0.64f, 1.0f})}};
        case 'O': return {0.76f, {bend({0.38f, 0.5f}, {0.38f, 0.5f}, 0.0f, 360.0f)}};
        // The upper arc ends and the lower one starts at (0.3, 0.5), so the two bends join into
        // one stroke.
        case 'S': return {0.6f, {bend({0.3f, 0.75f}, {0.3f, 0.25f}, 25.0f, 270.0f), bend({0.3f, 0.25f}, {0.3f, 0.25f}, 90.0f, -155.0f)}};
        case 'T': return {0.64f, {line({0.0f, 1.0f}, {0.64f, 1.0f}), line({0.32f, 1.0f}, {0.32f, 0.0f})}};
        case '1': return {0.36f, {line({0.3f, 0.0f}, {0.3f, 1.0f}), line({0.3f, 1.0f}, {0.0f, 0.76f})}};
        case '2': return {0.62f, {bend({0.31f, 0.69f}, {0.31f, 0.31f}, 165.0f, -35.0f), line({0.56f, 0.51f}, {0.0f, 0.0f}),
                                  line({0.0f, 0.0f}, {0.62f, 0.0f})}};
        case '3': return {0.6f, {bend({0.29f, 0.75f}, {0.29f, 0.25f}, 155.0f, -90.0f), bend({0.29f, 0.26f}, {0.31f, 0.26f}, 90.0f, -155.0f)}};
        case '!': return {0.0f, {line({0.0f, 0.4f}, {0.0f, 1.0f}), line({0.0f, 0.0f}, {0.0f, 0.0f})}};
        // Unlisted characters, space and lower case included, draw nothing and take up 0.4 em.
        default: return {0.4f, {}};
    }
}

}  // namespace

float BubbleText::measure(std::string_view text, float em, float weight, float spacing) {
    float x = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        x += glyph(text[i]).width * em;
        if (i + 1 < text.size()) x += (2.0f * weight + spacing) * em;
    }
    return x + 2.0f * weight * em;
}

BubbleText::BubbleText(std::string_view text, vec2 origin, float em, float weight, float spacing) : mRadius(weight * em) {
    mBounds = {origin.x, origin.y - mRadius, origin.x + measure(text, em, weight, spacing), origin.y + em + mRadius};
    // Centre lines start one stroke radius in, so the ink's left edge falls on origin.x. origin.y
    // is the baseline, and strokes reach mRadius below it.
    float x = origin.x + mRadius;
    for (const char c : text) {
        const GlyphShape g = glyph(c);
        if (!g.strokes.empty()) {
            Letter letter;
            const vec2 at{x, origin.y};
            for (const GlyphStroke& s : g.strokes) {
                std::vector<vec2> line;
                if (s.isArc) {
                    constexpr int kSteps = 20;
                    for (int i = 0; i <= kSteps; ++i) {
                        const float a = glm::radians(s.from + (s.to - s.from) * static_cast<float>(i) / kSteps);
                        line.push_back(at + (s.centre + s.radii * vec2(std::cos(a), std::sin(a))) * em);
                    }
                } else {
                    line = {at + s.a * em, at + s.b * em};
                }
                letter.strokes.push_back(std::move(line));
            }
            // Has to enclose the strokes with their thickness, because distance skips a letter on
            // the strength of this box alone.
            letter.box = Box{x - mRadius, origin.y - mRadius, x + g.width * em + mRadius, origin.y + em + mRadius};
            mLetters.push_back(std::move(letter));
        }
        // Must advance by the same gap as measure, or mBounds would no longer fit the letters.
        x += (g.width + 2.0f * weight + spacing) * em;
    }
}

float BubbleText::distance(vec2 p) const {
    // Stays at the largest float when no letter has strokes, so such text reads as infinitely far
    // away.
    float best = std::numeric_limits<float>::max();
    for (const Letter& l : mLetters) {
        // A letter's distance is at least its box's, so far letters are skipped cheaply.
        const float bx = std::max({l.box.x0 - p.x, p.x - l.box.x1, 0.0f});
        const float by = std::max({l.box.y0 - p.y, p.y - l.box.y1, 0.0f});
        if (std::sqrt(bx * bx + by * by) > best) continue;
        for (const std::vector<vec2>& line : l.strokes)
            for (std::size_t i = 1; i < line.size(); ++i) best = std::min(best, segment(p, line[i - 1], line[i], mRadius));
    }
    return best;
}

}  // namespace content::paint
