/*
 * Paints an atlas of UI icons in code when a SpriteAtlas is constructed. Each icon is a recipe
 * that fills or erases shapes in a square cell; a shape is a function giving the signed distance
 * from a point to its edge, and small shapes combine into larger ones. The constructor gives each
 * recipe a padded cell and records a Sprite for it, which lookups then reach from name to id to
 * Sprite. Order matters within a recipe, since later fills paint over earlier ones.
 */
#include "platform/render/sprite_atlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include <glm/gtc/constants.hpp>

#include "platform/core/log.h"
#include "platform/core/math_util.h"

namespace eng {
namespace {

using glm::vec2;
using glm::vec4;

// Signed distances in the sprite's unit square (y up); negative inside.
float sdCircle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// `half` includes the rounding, so r must not exceed the smaller half size. The box is shrunk by
// r, measured, then grown again. With half 0.48 and r 0.2, a point 0.48 right of the centre gives
// q = (0.2, -0.28) and 0.2 - 0.2 = 0, on the edge.
float sdRoundBox(vec2 p, vec2 c, vec2 half, float r) {
    const vec2 q = glm::abs(p - c) - half + vec2(r);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float sdBox(vec2 p, vec2 c, vec2 half) { return sdRoundBox(p, c, half, 0.0f); }

// h is how far along a to b the nearest point lies; clamping it rounds the ends. r is half the
// stroke width, and a and b must differ because their squared distance is the divisor.
float sdSegment(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    const float h = clamp01(glm::dot(pa, ba) / glm::dot(ba, ba));
    return glm::length(pa - ba * h) - r;
}

// Works for concave outlines and either winding order. The loop keeps the smallest squared
// distance to an edge, so one square root at the end is enough, and flips the sign for each edge
// that a horizontal ray from p crosses: an odd count means inside. Neighbouring points must
// differ.
float sdPolygon(vec2 p, std::initializer_list<vec2> pts) {
    const vec2* v = pts.begin();
    const int n = static_cast<int>(pts.size());
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * clamp01(glm::dot(w, e) / glm::dot(e, e));
        d = std::min(d, glm::dot(b, b));
        // One end of an edge counts and the other does not, so a ray through a vertex keeps the
        // right parity and a horizontal edge causes no flip.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Negative is inside, so the smaller value joins two shapes, the larger keeps their overlap, and
// negating b turns it inside out. Results are not exact distances everywhere, but coverage only
// needs them near the edge.
float unite(float a, float b) { return std::min(a, b); }
float cut(float a, float b) { return std::max(a, -b); }
float intersect(float a, float b) { return std::max(a, b); }

using Shape = std::function<float(vec2)>;

// Paints into one sprite cell of the atlas image.
class Cell {
public:
    // Holds a reference, so the image must outlive the cell. The cell has to fit inside the image,
    // as forEach does not check bounds.
    Cell(std::vector<uint8_t>& image, int x, int y, int size) : mImage(image), mX(x), mY(y), mSize(size) {}

    // Composites `colour` over the cell where the shape covers it (one texel of anti-aliasing).
    void fill(const Shape& shape, vec4 colour) {
        forEach([&](uint8_t* px, vec2 p) {
            // Turns distance into coverage across one texel: at size 128, a distance of 0 gives
            // 0.5, 1/256 inside gives 1 and 1/256 outside gives 0.
            const float cover = clamp01(0.5f - shape(p) * static_cast<float>(mSize));
            const float a = colour.a * cover;
            // Leaves uncovered texels with their white colour, and keeps outA above zero for the
            // division below.
            if (a <= 0.0f) return;
            const float da = px[3] / 255.0f;
            const float outA = a + da * (1.0f - a);
            for (int c = 0; c < 3; ++c) {
                const float dc = px[c] / 255.0f;
                // Source-over for straight alpha: colours are weighted by alpha, then divided by
                // the resulting alpha. Grey 0.72 at half coverage over opaque white gives 0.72 *
                // 0.5 + 1 * 0.5 = 0.86.
                const float oc = (colour[c] * a + dc * da * (1.0f - a)) / outA;
                px[c] = static_cast<uint8_t>(std::lround(clamp01(oc) * 255.0f));
            }
            px[3] = static_cast<uint8_t>(std::lround(outA * 255.0f));
        });
    }
    // Clears alpha where the shape covers the cell.
    void erase(const Shape& shape) {
        forEach([&](uint8_t* px, vec2 p) {
            const float cover = clamp01(0.5f - shape(p) * static_cast<float>(mSize));
            // Only alpha changes, so a half-erased edge still filters towards the icon's own
            // colour.
            px[3] = static_cast<uint8_t>(std::lround(px[3] * (1.0f - cover)));
        });
    }

private:
    template <class F>
    void forEach(F&& f) {
        for (int row = 0; row < mSize; ++row) {
            for (int col = 0; col < mSize; ++col) {
                // Samples texel centres. Rows run down while p.y runs up, hence the flip: at size
                // 128, row 0 samples y = 0.996 and row 127 samples y = 0.004.
                const vec2 p{(static_cast<float>(col) + 0.5f) / static_cast<float>(mSize),
                             1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(mSize)};
                uint8_t* px = &mImage[(static_cast<std::size_t>(mY + row) * SpriteAtlas::imageSize +
                                       static_cast<std::size_t>(mX + col)) * 4];
                f(px, p);
            }
        }
    }
    std::vector<uint8_t>& mImage;
    int mX, mY, mSize;
};

const vec4 kWhite{1.0f};
const vec4 kGrey{0.72f, 0.72f, 0.72f, 1.0f};

// Turns the sample point counter-clockwise, so the drawn shape turns clockwise. After one turn
// (0.5, 0.12) becomes (0.88, 0.5), the tip of arrowRight, so the arrow points down.
vec2 rotateAboutCentre(vec2 p, int quarterTurns) {
    vec2 q = p - vec2(0.5f);
    for (int i = 0; i < quarterTurns; ++i) q = {-q.y, q.x};
    return q + vec2(0.5f);
}

float arrowRight(vec2 p) {
    return sdPolygon(p, {{0.12f, 0.40f}, {0.52f, 0.40f}, {0.52f, 0.20f}, {0.88f, 0.50f},
                         {0.52f, 0.80f}, {0.52f, 0.60f}, {0.12f, 0.60f}});
}

float speaker(vec2 p) {
    return unite(sdBox(p, {0.22f, 0.5f}, {0.09f, 0.12f}),
                 sdPolygon(p, {{0.22f, 0.38f}, {0.46f, 0.18f}, {0.46f, 0.82f}, {0.22f, 0.62f}}));
}

// Ten points 36 degrees apart, starting straight up and alternating between radius 0.47 and 0.19.
// starAt() repeats the centre (0.5, 0.47) and the radius 0.47, so change them together.
float starShape(vec2 p) {
    vec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        const float r = (i % 2 == 0) ? 0.47f : 0.19f;
        const float a = glm::half_pi<float>() + static_cast<float>(i) * glm::pi<float>() / 5.0f;
        pts[i] = vec2(0.5f, 0.47f) + r * vec2(std::cos(a), std::sin(a));
    }
    return sdPolygon(p, {pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6], pts[7], pts[8], pts[9]});
}

// The upper half of a ring from radius 0.15 to 0.24, with legs centred on that band at 0.195. The
// left leg ends 0.16 below the centre, so the body's top must lie above that point for the two to
// join.
float shackle(vec2 p, vec2 centre, bool open) {
    const float arc = intersect(cut(sdCircle(p, centre, 0.24f), sdCircle(p, centre, 0.15f)), centre.y - p.y);
    const float left = sdBox(p, {centre.x - 0.195f, centre.y - 0.08f}, {0.045f, 0.08f});
    const float right = sdBox(p, {centre.x + 0.195f, centre.y - 0.08f}, {0.045f, open ? 0.0f : 0.08f});
    return unite(arc, unite(left, right));
}

// Turns the sample point clockwise, so the drawn shape turns counter-clockwise.
vec2 rotateAbout(vec2 p, vec2 centre, float radians) {
    const vec2 q = p - centre;
    const float c = std::cos(radians), s = std::sin(radians);
    return centre + vec2(c * q.x + s * q.y, -s * q.x + c * q.y);
}

vec2 onCircle(vec2 centre, float radius, float degrees) {
    const float a = glm::radians(degrees);
    return centre + radius * vec2(std::cos(a), std::sin(a));
}

// A round-ended stroke along a circular arc from `from` to `to` degrees (either way round).
float sdArc(vec2 p, vec2 centre, float radius, float from, float to, float width) {
    // The arc is 24 straight strokes whose round ends fill the joints; `width` is the half width,
    // as in sdSegment. When `to` is below `from` it runs clockwise: 170 to -40 moves -8.75 degrees
    // a step.
    constexpr int kSteps = 24;
    float d = 1e9f;
    vec2 a = onCircle(centre, radius, from);
    for (int i = 1; i <= kSteps; ++i) {
        const vec2 b = onCircle(centre, radius, from + (to - from) * static_cast<float>(i) / kSteps);
        d = std::min(d, sdSegment(p, a, b, width));
        a = b;
    }
    return d;
}

// "2x" in round strokes, as on the multiplier token.
float twoTimes(vec2 p) {
    const vec2 c{0.32f, 0.6f};
    const float w = 0.06f;
    // The arc's end, about (0.435, 0.504). The diagonal starts from the same point, so the digit
    // has no gap.
    const vec2 hookEnd = onCircle(c, 0.15f, -40.0f);
    float d = sdArc(p, c, 0.15f, 170.0f, -40.0f, w);
    d = unite(d, sdSegment(p, hookEnd, {0.15f, 0.22f}, w));
    d = unite(d, sdSegment(p, {0.15f, 0.22f}, {0.48f, 0.22f}, w));
    d = unite(d, sdSegment(p, {0.6f, 0.22f}, {0.86f, 0.5f}, w * 0.85f));
    return unite(d, sdSegment(p, {0.6f, 0.5f}, {0.86f, 0.22f}, w * 0.85f));
}

float musicNotes(vec2 p) {
    const float heads = unite(sdCircle(p, {0.3f, 0.24f}, 0.11f), sdCircle(p, {0.72f, 0.32f}, 0.11f));
    const float stems = unite(sdBox(p, {0.385f, 0.52f}, {0.03f, 0.28f}), sdBox(p, {0.805f, 0.6f}, {0.03f, 0.28f}));
    const float beam = sdPolygon(p, {{0.355f, 0.7f}, {0.835f, 0.8f}, {0.835f, 0.92f}, {0.355f, 0.82f}});
    return unite(heads, unite(stems, beam));
}

// One tooth at the top is measured eight times, with the sample point turned 45 degrees further
// each time. Teeth start at y 0.73, inside the disc that ends at 0.8, so they join it. The hole is
// cut last.
float gear(vec2 p) {
    const vec2 c{0.5f, 0.5f};
    float d = sdCircle(p, c, 0.3f);
    for (int i = 0; i < 8; ++i) {
        const vec2 q = rotateAbout(p, c, glm::radians(45.0f * static_cast<float>(i)));
        d = unite(d, sdRoundBox(q, {0.5f, 0.82f}, {0.075f, 0.09f}, 0.025f));
    }
    return cut(d, sdCircle(p, c, 0.13f));
}

float rosette(vec2 p, vec2 c) {
    float d = sdCircle(p, c, 0.27f);
    for (int i = 0; i < 14; ++i) d = unite(d, sdCircle(p, onCircle(c, 0.27f, 360.0f * static_cast<float>(i) / 14.0f), 0.06f));
    return d;
}

// A star of outer radius `r` about `c` (points up).
float starAt(vec2 p, vec2 c, float r) { return starShape(vec2(0.5f, 0.47f) + (p - c) * (0.47f / r)) * (r / 0.47f); }

struct SpriteRecipe {
    const char* name;
    // Zero for icons that are not sliced. For the panel, the rounding ends 0.02 + 0.2 of the cell
    // from its edge, 28.16 of 128 texels, and so fits in a border of 32.
    int border;
    std::function<void(Cell&)> paint;
};

// List order sets both cell and id: the first recipe gets id 1, after the white block, and
// inserting one shifts the ids of those behind it.
std::vector<SpriteRecipe> recipes() {
    return {
        {"panel", 32, [](Cell& c) { c.fill([](vec2 p) { return sdRoundBox(p, {0.5f, 0.5f}, {0.48f, 0.48f}, 0.2f); }, kWhite); }},
        {"panel_outline", 32,
         [](Cell& c) {
             // The hole has half size and rounding both reduced by 0.06, so the frame is equally
             // wide along the sides and round the corners, 7.68 texels.
             c.fill([](vec2 p) {
                 return cut(sdRoundBox(p, {0.5f, 0.5f}, {0.48f, 0.48f}, 0.2f),
                            sdRoundBox(p, {0.5f, 0.5f}, {0.42f, 0.42f}, 0.14f));
             }, kWhite);
         }},
        {"button", 36,
         [](Cell& c) {
             c.fill([](vec2 p) { return sdRoundBox(p, {0.5f, 0.5f}, {0.48f, 0.48f}, 0.22f); }, kGrey);
             // The white face starts at y 0.12 and the grey box at 0.02, which leaves a grey lip
             // of 12.8 texels along the bottom.
             c.fill([](vec2 p) { return sdRoundBox(p, {0.5f, 0.55f}, {0.48f, 0.43f}, 0.22f); }, kWhite);
         }},
        // Sliced only: corners as round as the border, and the shape filling the cell's height, so
        // a bar thinner than twice the border still has its edges in the corner slices.
        {"bar", 30, [](Cell& c) { c.fill([](vec2 p) { return sdRoundBox(p, {0.5f, 0.5f}, {0.48f, 0.48f}, 0.24f); }, kWhite); }},
        {"circle", 0, [](Cell& c) { c.fill([](vec2 p) { return sdCircle(p, {0.5f, 0.5f}, 0.47f); }, kWhite); }},
        {"ring", 0,
         [](Cell& c) {
             c.fill([](vec2 p) { return cut(sdCircle(p, {0.5f, 0.5f}, 0.47f), sdCircle(p, {0.5f, 0.5f}, 0.36f)); }, kWhite);
         }},
        // As thin as panel_outline's frame at button sizes: the focus ring of round buttons.
        {"ring_thin", 0,
         [](Cell& c) {
             c.fill([](vec2 p) { return cut(sdCircle(p, {0.5f, 0.5f}, 0.47f), sdCircle(p, {0.5f, 0.5f}, 0.41f)); }, kWhite);
         }},
        {"coin", 0,
         [](Cell& c) {
             c.fill([](vec2 p) { return sdCircle(p, {0.5f, 0.5f}, 0.47f); }, {0.86f, 0.58f, 0.08f, 1.0f});
             c.fill([](vec2 p) { return sdCircle(p, {0.5f, 0.5f}, 0.38f); }, {1.0f, 0.82f, 0.2f, 1.0f});
             c.fill([](vec2 p) { return sdRoundBox(p, {0.5f, 0.5f}, {0.07f, 0.22f}, 0.06f); }, {0.86f, 0.58f, 0.08f, 1.0f});
         }},
        {"heart", 0,
         [](Cell& c) {
             c.fill([](vec2 p) {
                 return unite(unite(sdCircle(p, {0.31f, 0.64f}, 0.2f), sdCircle(p, {0.69f, 0.64f}, 0.2f)),
                              sdPolygon(p, {{0.13f, 0.57f}, {0.5f, 0.1f}, {0.87f, 0.57f}, {0.5f, 0.66f}}));
             }, kWhite);
         }},
        {"star", 0, [](Cell& c) { c.fill(starShape, kWhite); }},
        {"magnet", 0,
         [](Cell& c) {
             c.fill([](vec2 p) {
                 const vec2 o{0.5f, 0.55f};
                 // p.y - o.y is negative below the centre, so the lower half of the ring stays.
                 // The legs continue it upwards: x 0.14 to 0.32 is the ring's own band, 0.5 - 0.36
                 // to 0.5 - 0.18.
                 const float u = intersect(cut(sdCircle(p, o, 0.36f), sdCircle(p, o, 0.18f)), p.y - o.y);
                 return unite(u, unite(sdBox(p, {0.23f, 0.69f}, {0.09f, 0.14f}), sdBox(p, {0.77f, 0.69f}, {0.09f, 0.14f})));
             }, kWhite);
             c.fill([](vec2 p) { return unite(sdBox(p, {0.23f, 0.86f}, {0.09f, 0.05f}), sdBox(p, {0.77f, 0.86f}, {0.09f, 0.05f})); }, kGrey);
         }},
        {"shoe", 0,
         [](Cell& c) {
             c.fill([](vec2 p) {
                 const float sole = sdRoundBox(p, {0.5f, 0.25f}, {0.4f, 0.06f}, 0.05f);
                 const float upper = sdPolygon(p, {{0.12f, 0.3f}, {0.9f, 0.3f}, {0.88f, 0.42f}, {0.62f, 0.5f},
                                                   {0.46f, 0.76f}, {0.16f, 0.76f}});
                 return unite(sole, upper);
             }, kWhite);
             c.fill([](vec2 p) { return sdSegment(p, {0.2f, 0.62f}, {0.4f, 0.62f}, 0.025f); }, kGrey);
         }},
        {"jetpack", 0,
         [](Cell& c) {
             c.fill([](vec2 p) {
                 return unite(unite(sdSegment(p, {0.34f, 0.45f}, {0.34f, 0.78f}, 0.13f),
                                    sdSegment(p, {0.66f, 0.45f}, {0.66f, 0.78f}, 0.13f)),
                              sdBox(p, {0.5f, 0.66f}, {0.16f, 0.07f}));
             }, kWhite);
             c.fill([](vec2 p) {
                 return unite(sdPolygon(p, {{0.25f, 0.3f}, {0.43f, 0.3f}, {0.34f, 0.05f}}),
                              sdPolygon(p, {{0.57f, 0.3f}, {0.75f, 0.3f}, {0.66f, 0.05f}}));
             }, kGrey);
         }},
        {"arrow_right", 0, [](Cell& c) { c.fill([](vec2 p) { return arrowRight(p); }, kWhite); }},
        {"arrow_up", 0, [](Cell& c) { c.fill([](vec2 p) { return arrowRight(rotateAboutCentre(p, 3)); }, kWhite); }},
        {"arrow_left", 0, [](Cell& c) { c.fill([](vec2 p) { return arrowRight(rotateAboutCentre(p, 2)); }, kWhite); }},
        {"arrow_down", 0, [](Cell& c) { c.fill([](vec2 p) { return arrowRight(rotateAboutCentre(p, 1)); }, kWhite); }},
        {"pause", 0,
         [](Cell& c) {
             c.fill([](vec2 p) {
                 return unite(sdRoundBox(p, {0.34f, 0.5f}, {0.1f, 0.32f}, 0.04f), sdRoundBox(p, {0.66f, 0.5f}, {0.1f, 0.32f}, 0.04f));
             }, kWhite);
         }},
        {"play", 0, [](Cell& c) { c.fill([](vec2 p) { return sdPolygon(p, {{0.28f, 0.16f}, {0.84f, 0.5f}, {0.28f, 0.84f}}) ; }, kWhite); }},
        {"home", 0,
         [](Cell& c) {
             c.fill([](vec2 p) {
                 const float house = unite(sdPolygon(p, {{0.08f, 0.52f}, {0.92f, 0.52f}, {0.5f, 0.9f}}),
                                           sdBox(p, {0.5f, 0.32f}, {0.28f, 0.22f}));
                 return cut(house, sdBox(p, {0.5f, 0.21f}, {0.08f, 0.12f}));
             }, kWhite);
         }},
        {"sound_on", 0,
         [](Cell& c) {
             c.fill([](vec2 p) {
                 const vec2 o{0.46f, 0.5f};
                 // Negative in the quarter to the right of `o`, where the horizontal offset
                 // exceeds the vertical one, so it trims both rings to wave arcs.
                 const float cone = std::abs(p.y - o.y) - (p.x - o.x);
                 const float w1 = intersect(cut(sdCircle(p, o, 0.25f), sdCircle(p, o, 0.19f)), cone);
                 const float w2 = intersect(cut(sdCircle(p, o, 0.4f), sdCircle(p, o, 0.34f)), cone);
                 return unite(speaker(p), unite(w1, w2));
             }, kWhite);
         }},
        {"sound_off", 0,
         [](Cell& c) {
             c.fill([](vec2 p) {
                 return unite(speaker(p), unite(sdSegment(p, {0.6f, 0.36f}, {0.86f, 0.64f}, 0.045f),
                                                sdSegment(p, {0.6f, 0.64f}, {0.86f, 0.36f}, 0.045f)));
             }, kWhite);
         }},
        {"music", 0, [](Cell& c) { c.fill(musicNotes, kWhite); }},
        {"tick", 0,
         [](Cell& c) {
             c.fill([](vec2 p) {
                 return unite(sdSegment(p, {0.18f, 0.5f}, {0.4f, 0.26f}, 0.07f), sdSegment(p, {0.4f, 0.26f}, {0.84f, 0.76f}, 0.07f));
             }, kWhite);
         }},
        {"cross", 0,
         [](Cell& c) {
             c.fill([](vec2 p) {
                 return unite(sdSegment(p, {0.2f, 0.2f}, {0.8f, 0.8f}, 0.07f), sdSegment(p, {0.2f, 0.8f}, {0.8f, 0.2f}, 0.07f));
             }, kWhite);
         }},
        {"plus", 0,
         [](Cell& c) {
             c.fill([](vec2 p) { return unite(sdBox(p, {0.5f, 0.5f}, {0.36f, 0.08f}), sdBox(p, {0.5f, 0.5f}, {0.08f, 0.36f})); }, kWhite);
         }},
        {"lock", 0,
         [](Cell& c) {
             c.fill([](vec2 p) { return sdRoundBox(p, {0.5f, 0.5f}, {0.36f, 0.44f}, 0.08f); }, kWhite);
             // Erased after the fill, so the keyhole is transparent and shows whatever lies behind
             // the icon.
             c.erase([](vec2 p) {
                 return unite(sdCircle(p, {0.5f, 0.6f}, 0.1f), sdPolygon(p, {{0.45f, 0.6f}, {0.4f, 0.28f}, {0.6f, 0.28f}, {0.55f, 0.6f}}));
             });
         }},
        {"padlock", 0,
         [](Cell& c) {
             c.fill([](vec2 p) { return unite(sdRoundBox(p, {0.5f, 0.33f}, {0.32f, 0.25f}, 0.06f), shackle(p, {0.5f, 0.62f}, false)); }, kWhite);
             c.erase([](vec2 p) { return unite(sdCircle(p, {0.5f, 0.36f}, 0.06f), sdBox(p, {0.5f, 0.26f}, {0.025f, 0.08f})); });
         }},
        {"padlock_open", 0,
         [](Cell& c) {
             c.fill([](vec2 p) { return unite(sdRoundBox(p, {0.5f, 0.33f}, {0.32f, 0.25f}, 0.06f), shackle(p, {0.5f, 0.72f}, true)); }, kWhite);
             c.erase([](vec2 p) { return unite(sdCircle(p, {0.5f, 0.36f}, 0.06f), sdBox(p, {0.5f, 0.26f}, {0.025f, 0.08f})); });
         }},
        {"2x", 0, [](Cell& c) { c.fill(twoTimes, kWhite); }},
        {"ball", 0,
         [](Cell& c) {
             const vec2 o{0.47f, 0.53f};
             c.fill([o](vec2 p) { return sdCircle(p, o, 0.37f); }, kWhite);
             // Wound strands of yarn, kept inside the ball, and a loose end.
             c.fill([o](vec2 p) {
                 const float inside = sdCircle(p, o, 0.33f);
                 // The absolute distance minus a half width turns an outline into a stroke, here
                 // 0.044 wide, along a large circle centred outside the ball.
                 float strands = std::abs(sdCircle(p, {0.1f, 0.95f}, 0.55f)) - 0.022f;
                 strands = unite(strands, std::abs(sdCircle(p, {0.95f, 0.9f}, 0.5f)) - 0.022f);
                 strands = unite(strands, std::abs(sdCircle(p, {0.55f, -0.05f}, 0.45f)) - 0.022f);
                 return intersect(strands, inside);
             }, kGrey);
             c.fill([](vec2 p) { return sdArc(p, {0.86f, 0.3f}, 0.1f, 180.0f, 330.0f, 0.025f); }, kWhite);
         }},
        {"clock_ring", 0,
         [](Cell& c) {
             const vec2 o{0.5f, 0.45f};
             c.fill([o](vec2 p) {
                 float d = cut(sdCircle(p, o, 0.41f), sdCircle(p, o, 0.33f));
                 d = unite(d, sdRoundBox(p, {0.5f, 0.9f}, {0.09f, 0.04f}, 0.02f));
                 d = unite(d, sdBox(p, {0.5f, 0.84f}, {0.035f, 0.04f}));
                 for (int i = 0; i < 12; ++i) {
                     const float a = 30.0f * static_cast<float>(i);
                     // Ticks end at 0.29, clear of the ring's inner edge at 0.33. i % 3 is zero at
                     // 0, 90, 180 and 270 degrees, which get the thicker stroke.
                     d = unite(d, sdSegment(p, onCircle(o, 0.24f, a), onCircle(o, 0.29f, a), i % 3 ? 0.012f : 0.022f));
                 }
                 return d;
             }, kWhite);
         }},
        {"video", 0,
         [](Cell& c) {
             c.fill([](vec2 p) {
                 return unite(sdRoundBox(p, {0.4f, 0.5f}, {0.3f, 0.22f}, 0.07f),
                              sdPolygon(p, {{0.66f, 0.5f}, {0.92f, 0.7f}, {0.92f, 0.3f}}));
             }, kWhite);
             c.erase([](vec2 p) { return sdPolygon(p, {{0.32f, 0.38f}, {0.32f, 0.62f}, {0.5f, 0.5f}}); });
         }},
        {"share", 0,
         [](Cell& c) {
             c.fill([](vec2 p) {
                 const vec2 a{0.72f, 0.78f}, b{0.27f, 0.5f}, d{0.72f, 0.22f};
                 float s = unite(sdSegment(p, a, b, 0.035f), sdSegment(p, b, d, 0.035f));
                 s = unite(s, unite(sdCircle(p, a, 0.12f), sdCircle(p, d, 0.12f)));
                 return unite(s, sdCircle(p, b, 0.12f));
             }, kWhite);
         }},
        {"replay", 0,
         [](Cell& c) {
             c.fill([](vec2 p) {
                 const vec2 o{0.5f, 0.48f};
                 const float r = 0.3f;
                 // Runs 320 degrees clockwise from 125 to -195, the same direction as 165, which
                 // leaves a 40 degree gap for the arrow head.
                 const float ring = sdArc(p, o, r, 125.0f, -195.0f, 0.065f);
                 const float t = glm::radians(125.0f);
                 const vec2 end = onCircle(o, r, 125.0f);
                 // `ahead` is the counter-clockwise tangent at the arc's start, so the head's base
                 // straddles the stroke and its tip points into the gap.
                 const vec2 radial{std::cos(t), std::sin(t)}, ahead{-std::sin(t), std::cos(t)};
                 const vec2 tip = end + ahead * 0.16f;
                 const float head = sdPolygon(p, {end + radial * 0.15f, tip, end - radial * 0.15f});
                 return unite(ring, head);
             }, kWhite);
         }},
        {"save", 0,
         [](Cell& c) {
             // An arrow down into a tray: keep this.
             c.fill([](vec2 p) {
                 float d = unite(sdSegment(p, {0.5f, 0.84f}, {0.5f, 0.46f}, 0.065f),
                                 sdPolygon(p, {{0.26f, 0.52f}, {0.74f, 0.52f}, {0.5f, 0.27f}}));
                 float tray = unite(sdSegment(p, {0.15f, 0.36f}, {0.15f, 0.15f}, 0.055f),
                                    sdSegment(p, {0.85f, 0.36f}, {0.85f, 0.15f}, 0.055f));
                 tray = unite(tray, sdSegment(p, {0.15f, 0.15f}, {0.85f, 0.15f}, 0.055f));
                 return unite(d, tray);
             }, kWhite);
         }},
        {"trophy", 0,
         [](Cell& c) {
             c.fill([](vec2 p) {
                 const float bowl = unite(sdBox(p, {0.5f, 0.77f}, {0.27f, 0.09f}),
                                          intersect(sdCircle(p, {0.5f, 0.68f}, 0.27f), p.y - 0.68f));
                 float handles = unite(std::abs(sdCircle(p, {0.22f, 0.68f}, 0.1f)) - 0.03f,
                                       std::abs(sdCircle(p, {0.78f, 0.68f}, 0.1f)) - 0.03f);
                 handles = intersect(handles, 0.85f - p.y);
                 float d = unite(bowl, handles);
                 d = unite(d, sdPolygon(p, {{0.44f, 0.42f}, {0.56f, 0.42f}, {0.54f, 0.26f}, {0.46f, 0.26f}}));
                 d = unite(d, sdRoundBox(p, {0.5f, 0.2f}, {0.2f, 0.07f}, 0.03f));
                 return d;
             }, kWhite);
             c.fill([](vec2 p) { return starAt(p, {0.5f, 0.68f}, 0.13f); }, kGrey);
         }},
        {"new_best", 0,
         [](Cell& c) {
             const vec2 o{0.5f, 0.6f};
             c.fill([](vec2 p) {
                 // Painted first: the upper ends lie inside the rosette's disc and disappear under
                 // it.
                 return unite(sdPolygon(p, {{0.3f, 0.48f}, {0.46f, 0.4f}, {0.38f, 0.04f}, {0.3f, 0.12f}, {0.2f, 0.08f}}),
                              sdPolygon(p, {{0.54f, 0.4f}, {0.7f, 0.48f}, {0.8f, 0.08f}, {0.7f, 0.12f}, {0.62f, 0.04f}}));
             }, kGrey);
             c.fill([o](vec2 p) { return rosette(p, o); }, kWhite);
             c.fill([o](vec2 p) { return std::abs(sdCircle(p, o, 0.22f)) - 0.012f; }, kGrey);
             c.fill([o](vec2 p) { return starAt(p, o, 0.16f); }, kGrey);
         }},
        {"settings", 0, [](Cell& c) { c.fill(gear, kWhite); }},
        {"close", 0,
         [](Cell& c) {
             c.fill([](vec2 p) { return sdCircle(p, {0.5f, 0.5f}, 0.46f); }, kWhite);
             c.erase([](vec2 p) {
                 return unite(sdSegment(p, {0.33f, 0.33f}, {0.67f, 0.67f}, 0.065f),
                              sdSegment(p, {0.33f, 0.67f}, {0.67f, 0.33f}, 0.065f));
             });
         }},
        // The notes struck through, with a gap cut around the stroke so it reads on any tint.
        {"music_off", 0,
         [](Cell& c) {
             c.fill([](vec2 p) {
                 const vec2 a{0.12f, 0.9f}, b{0.9f, 0.1f};
                 // Clearing 0.09 on either side of the line and drawing 0.045 of it leaves a gap
                 // of 0.045, or 5.76 texels, on each side.
                 return unite(cut(musicNotes(p), sdSegment(p, a, b, 0.09f)), sdSegment(p, a, b, 0.045f));
             }, kWhite);
         }},
    };
}

constexpr int kCell = 128;
// Gap between cells in texels, so linear filtering at a cell's edge does not pick up its
// neighbour.
constexpr int kPad = 2;

}  // namespace

// Pixels start white and transparent, the white block is added first, then each recipe paints the
// next cell. A sprite is recorded right after its cell is painted, so ids and cells stay in step.
SpriteAtlas::SpriteAtlas() : mPixels(static_cast<std::size_t>(imageSize) * imageSize * 4, 0) {
    // Transparent texels are white so filtering at edges does not darken tinted icons.
    for (std::size_t i = 0; i < mPixels.size(); i += 4) mPixels[i] = mPixels[i + 1] = mPixels[i + 2] = 255;

    const auto addSprite = [&](const char* name, int x, int y, int size, int border) {
        Sprite s;
        s.name = name;
        s.x = x;
        s.y = y;
        s.width = s.height = size;
        s.border = border;
        s.uvMin = {static_cast<float>(x) / imageSize, static_cast<float>(y) / imageSize};
        s.uvMax = {static_cast<float>(x + size) / imageSize, static_cast<float>(y + size) / imageSize};
        mSprites.push_back(std::move(s));
    };

    // A solid block for plain rectangles, sampled at its centre.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) mPixels[(static_cast<std::size_t>(row) * imageSize + static_cast<std::size_t>(col)) * 4 + 3] = 255;
    addSprite("white", 0, 0, 8, 0);
    // The id addSprite has just given out, so the block has to stay the first sprite added.
    mWhite = 0;

    // A cell takes 130 texels with its pad, and one more pad closes the row: a width of 1024 would
    // hold 1022 / 130 = 7 cells.
    const int perRow = (imageSize - kPad) / (kCell + kPad);
    int slot = 0;
    const int perColumn = (imageSize - kPad) / (kCell + kPad);
    for (const SpriteRecipe& recipe : recipes()) {
        // Slot 0 of the first row holds the white block.
        const int cellIndex = ++slot;
        // Ends the loop, so the recipes after this one get no sprite either and spriteId() returns
        // -1 for them.
        if (cellIndex >= perRow * perColumn) {
            Log::error(std::string("sprite atlas: no room for '") + recipe.name + "'");
            break;
        }
        // Index 1 lands at x = 2 + 130 = 132, y = 2.
        const int x = kPad + (cellIndex % perRow) * (kCell + kPad);
        const int y = kPad + (cellIndex / perRow) * (kCell + kPad);
        Cell cell(mPixels, x, y, kCell);
        recipe.paint(cell);
        addSprite(recipe.name, x, y, kCell, recipe.border);
    }
}

// Scans and compares strings, so keep the id rather than asking again each frame. An unknown name
// logs on each call and gives -1, which UiQuad draws as a plain rectangle.
int SpriteAtlas::spriteId(std::string_view name) const {
    for (std::size_t i = 0; i < mSprites.size(); ++i)
        if (mSprites[i].name == name) return static_cast<int>(i);
    Log::warning("sprite atlas: no sprite '" + std::string(name) + "'");
    return -1;
}

// Points into mSprites, so it must not outlive the atlas. An id out of range, -1 included, gives
// null.
const Sprite* SpriteAtlas::sprite(int id) const {
    if (id < 0 || id >= static_cast<int>(mSprites.size())) return nullptr;
    return &mSprites[static_cast<std::size_t>(id)];
}

// y counts down from the first image row. Positions outside the image read as transparent black.
glm::vec4 SpriteAtlas::texel(int x, int y) const {
    if (x < 0 || y < 0 || x >= imageSize || y >= imageSize) return glm::vec4(0.0f);
    const uint8_t* p = &mPixels[(static_cast<std::size_t>(y) * imageSize + static_cast<std::size_t>(x)) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

}  // namespace eng
