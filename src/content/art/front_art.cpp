/*
 * Builds each picture as a stack of fills on a Painter, so a later fill covers an earlier one and
 * the order of calls is the order of depth. A shape is a signed distance in pixels, negative
 * inside: min joins two shapes, max keeps their overlap, and subtracting a number grows the shape
 * by that much. An inked part is therefore filled twice, first grown in ink and then at its own
 * size in colour. The public functions pass a name and a paint function to textureOnce, which runs
 * the painting just when the library lacks that name. Coordinates are pixels with y pointing up.
 */
#include "content/art/front_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "content/art/painter.h"
#include "platform/core/math_util.h"
#include "platform/render/render_system.h"
#include "platform/render/texture_library.h"

namespace content::front_art {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;
using paint::Box;
using paint::Painter;

// The same ink as kInkRgb, but opaque for outlines; the three-channel one is paired with a lower
// alpha for shadows and creases. Change both together or the two will differ in hue.
const vec4 kInk{0.13f, 0.09f, 0.26f, 1.0f};
const vec3 kInkRgb{0.13f, 0.09f, 0.26f};
const vec4 kWhite{1.0f};
const vec4 kCream{1.0f, 0.96f, 0.88f, 1.0f};

// The name alone decides whether anything is painted, so two pictures sharing one would both show
// whichever was asked for first. A changed paint function has no effect while its name is already
// in the library.
template <class Paint>
eng::TextureId textureOnce(std::string_view name, Paint&& paintIt) {
    eng::TextureLibrary& lib = eng::RenderSystem::textures();
    if (lib.contains(name)) return lib.find(name);
    return lib.add(name, paintIt());
}

// Between `top` and `bottom` by height in [y0, y1].
auto vertical(vec4 bottom, vec4 top, float y0, float y1) {
    // Captures by value because the returned function outlives these parameters. Heights outside
    // the range keep the end colours, and y0 must differ from y1 or the division has no meaning.
    // With 0 and 256, a pixel at height 64 is a quarter of the way from bottom to top.
    return [=](vec2 p) { return glm::mix(bottom, top, eng::clamp01((p.y - y0) / (y1 - y0))); };
}

// Title lettering: a soft shadow, the ink outline, a warm gradient and a gloss on the upper half.
void bubbleLetters(Painter& pt, const paint::BubbleText& text, vec4 bottom, vec4 top, float outline) {
    const Box b = text.bounds();
    const float h = b.y1 - b.y0;
    const vec2 drop{0.0f, -h * 0.06f};
    // The strokes' distances once, read by every layer.
    const paint::Field d(b.grown(outline + h * 0.12f + 2.0f), [&](vec2 p) { return text.distance(p); });
    // Sampling at p - drop looks higher up in the letters, which moves the shadow down by 6% of
    // their height.
    pt.fill(b.grown(outline + h * 0.12f), [&](vec2 p) { return d.at(p - drop) - outline; }, vec4(kInkRgb, 0.45f), h * 0.04f);
    pt.fill(b.grown(outline + 2.0f), [&](vec2 p) { return d.at(p) - outline; }, kInk);
    pt.fill(b.grown(2.0f), [&](vec2 p) { return d.at(p); }, vertical(bottom, top, b.y0, b.y1));
    const float midY = b.y0 + h * 0.55f;
    // The overlap of two shapes: the letters shrunk by 5% of their height, and everything above
    // midY. For letters 100 pixels high the gloss starts 55 above their foot and stays 5 inside
    // their edge.
    pt.fill(b, [&](vec2 p) { return std::max(d.at(p) + h * 0.05f, midY - p.y); }, vec4(1.0f, 1.0f, 1.0f, 0.35f));
}

// ---- the logo ----------------------------------------------------------------------------------

struct CatFace {
    vec2 centre;
    float scale;  // 1: a head 390 pixels wide
    // Turns face units into pixels: with the centre at (512, 436) and scale 1, at(0, -215) is
    // (512, 221). Lengths go through len instead, which scales without moving, so radii and
    // outlines keep their proportion at another scale.
    vec2 at(float x, float y) const { return centre + vec2(x, y) * scale; }
    float len(float v) const { return v * scale; }
};

float catHead(vec2 p, const CatFace& f) {
    float d = paint::ellipse(p, f.at(0, 0), vec2(f.len(192), f.len(156)));
    // Cheek tufts.
    for (float side : {-1.0f, 1.0f}) {
        // Multiplying x by the side mirrors the tuft. Taking 6 off the distance rounds the
        // triangle's corners as well as growing it.
        d = std::min(d, paint::polygon(p, {f.at(side * 150, 10), f.at(side * 212, -42), f.at(side * 150, -60)}) - f.len(6));
        d = std::min(d, paint::polygon(p, {f.at(side * 160, -40), f.at(side * 196, -92), f.at(side * 120, -100)}) - f.len(6));
    }
    return d;
}

float catEar(vec2 p, const CatFace& f, float side, float inset) {
    // The triangle is grown by 14 less the inset. The fur uses inset 0 and grows by 14; the pink
    // inside uses 34, which gives -20 and shrinks the same triangle, leaving an even border of
    // fur.
    const float grow = f.len(14) - f.len(inset);
    return paint::polygon(p, {f.at(side * 168, 48), f.at(side * 138, 218), f.at(side * 38, 128)}) - grow;
}

float catBody(vec2 p, const CatFace& f) { return paint::ellipse(p, f.at(0, -215), vec2(f.len(160), f.len(120))); }

void paintCat(Painter& pt, const CatFace& f) {
    // Each part visits only the box round it.
    const auto near = [&](float x, float y, float hx, float hy) { return paint::boxAround(f.at(x, y), vec2(f.len(hx), f.len(hy))); };
    const float line = f.len(10);
    const vec4 furTop{1.0f, 0.68f, 0.26f, 1.0f}, furBottom{0.96f, 0.47f, 0.12f, 1.0f};
    const vec4 stripe{0.84f, 0.34f, 0.08f, 1.0f};
    // One gradient over the whole figure, not one for each part, so body, ears and head have the
    // same colour wherever they meet.
    const auto fur = vertical(furBottom, furTop, f.at(0, -200).y, f.at(0, 200).y);

    // Body, then ears, then the head over them, each inked first.
    const Box body = near(0, -215, 176, 136);
    pt.fill(body, [&](vec2 p) { return catBody(p, f) - line; }, kInk);
    pt.fill(body, [&](vec2 p) { return catBody(p, f); }, fur);
    // The bib is cut to the body's shape less 2 units, so it cannot spill over the ink.
    pt.fill(near(0, -190, 82, 74), [&](vec2 p) { return std::max(paint::ellipse(p, f.at(0, -190), vec2(f.len(78), f.len(70))), catBody(p, f) + f.len(2)); }, kCream);
    for (float side : {-1.0f, 1.0f}) {
        const Box ear = near(side * 103, 133, 100, 120);
        pt.fill(ear, [&](vec2 p) { return catEar(p, f, side, 0) - line; }, kInk);
        pt.fill(ear, [&](vec2 p) { return catEar(p, f, side, 0); }, fur);
        pt.fill(ear, [&](vec2 p) { return catEar(p, f, side, 34); }, vec4(1.0f, 0.63f, 0.67f, 1.0f));
    }
    const Box head = near(0, 20, 236, 184);
    // The head's outline is measured once here, then read by its ink, its fur and the seven
    // stripes clipped to it.
    const paint::Field headShape(head, [&](vec2 p) { return catHead(p, f); });
    pt.fill(head, [&](vec2 p) { return headShape.at(p) - line; }, kInk);
    pt.fill(head, [&](vec2 p) { return headShape.at(p); }, fur);

    // Tabby stripes on the brow and the cheeks, kept inside the head.
    const auto inHead = [&](float d, vec2 p) { return std::max(d, headShape.at(p) + f.len(2)); };
    // The upper and lower end of each stripe. The middle one starts at 156, right on the head's
    // top edge, and relies on inHead to trim its round end.
    const vec2 brow[3][2] = {{{0, 156}, {0, 102}}, {{-46, 150}, {-38, 110}}, {{46, 150}, {38, 110}}};
    for (int i = 0; i < 3; ++i)
        pt.fill(near(0, 132, 70, 40), [&](vec2 p) { return inHead(paint::segment(p, f.at(brow[i][0].x, brow[i][0].y), f.at(brow[i][1].x, brow[i][1].y), f.len(i == 0 ? 13 : 10)), p); }, stripe);
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 2; ++i) {
            const float y = 20.0f - 30.0f * static_cast<float>(i);
            pt.fill(near(side * 173, y - 3, 36, 14), [&](vec2 p) { return inHead(paint::segment(p, f.at(side * 196, y), f.at(side * 150, y - 6), f.len(8)), p); }, stripe);
        }

    // Blush, muzzle and chin.
    for (float side : {-1.0f, 1.0f})
        pt.fill(near(side * 108, -32, 40, 26), [&](vec2 p) { return paint::ellipse(p, f.at(side * 108, -32), vec2(f.len(30), f.len(16))); }, vec4(1.0f, 0.45f, 0.5f, 0.45f), f.len(4));
    const auto muzzle = [&](vec2 p) {
        // Two cheeks and a chin joined by min before filling, so they become one cream patch with
        // no seams.
        return std::min({paint::ellipse(p, f.at(-32, -52), vec2(f.len(52), f.len(40))), paint::ellipse(p, f.at(32, -52), vec2(f.len(52), f.len(40))),
                         paint::ellipse(p, f.at(0, -88), vec2(f.len(40), f.len(28)))});
    };
    pt.fill(near(0, -66, 88, 56), muzzle, kCream);

    // Eyes: ink rims, green irises, slit pupils and two catchlights each.
    for (float side : {-1.0f, 1.0f}) {
        const vec2 c = f.at(side * 74, 26);
        const Box eye = paint::boxAround(c, vec2(f.len(48), f.len(54)));
        // The rim is 9 units wider than the iris all round, and that difference is the visible ink
        // line.
        pt.fill(eye, [&](vec2 p) { return paint::ellipse(p, c, vec2(f.len(44), f.len(50))); }, kInk);
        pt.fill(eye, [&](vec2 p) { return paint::ellipse(p, c, vec2(f.len(35), f.len(41))); },
                vertical(vec4(0.3f, 0.72f, 0.22f, 1.0f), vec4(0.62f, 0.9f, 0.38f, 1.0f), c.y - f.len(40), c.y + f.len(40)));
        pt.fill(eye, [&](vec2 p) { return paint::ellipse(p, c + vec2(0, -f.len(2)), vec2(f.len(14), f.len(33))); }, kInk);
        // The catchlight offsets are not multiplied by the side: both eyes catch the light from
        // the same direction, where mirrored ones would look cross-lit.
        pt.fill(eye, [&](vec2 p) { return paint::circle(p, c + vec2(f.len(12), f.len(18)), f.len(11)); }, kWhite);
        pt.fill(eye, [&](vec2 p) { return paint::circle(p, c + vec2(-f.len(12), -f.len(16)), f.len(5)); }, kWhite);
    }

    // Nose, mouth and whiskers.
    const Box nose = near(0, -34, 32, 24);
    // The same triangle grown by 7 and then by 3 leaves a rim of 4 units with rounded corners.
    pt.fill(nose, [&](vec2 p) { return paint::polygon(p, {f.at(-20, -22), f.at(20, -22), f.at(0, -44)}) - f.len(7); }, kInk);
    pt.fill(nose, [&](vec2 p) { return paint::polygon(p, {f.at(-20, -22), f.at(20, -22), f.at(0, -44)}) - f.len(3); }, vec4(0.98f, 0.46f, 0.56f, 1.0f));
    pt.fill(near(0, -53, 8, 14), [&](vec2 p) { return paint::segment(p, f.at(0, -46), f.at(0, -60), f.len(4)); }, kInk);
    for (float side : {-1.0f, 1.0f}) {
        // Each arc runs through the lower half of its ellipse. The inner ends land near (0, -60),
        // where the line down from the nose stops, so the three strokes join.
        pt.fill(near(side * 16, -66, 24, 16), [&](vec2 p) { return paint::arc(p, f.at(side * 16, -58), vec2(f.len(16), f.len(14)), -10.0f, -170.0f, f.len(4)); }, kInk);
        for (int i = 0; i < 3; ++i) {
            // Gives 10, -4 and -18. The outer end moves 2.4 times as far as the inner one, so the
            // whiskers fan out instead of running parallel.
            const float dy = 10.0f - 14.0f * static_cast<float>(i);
            const vec2 a = f.at(side * 70, -52 + dy), b = f.at(side * 176, -40 + dy * 2.4f);
            pt.fill(paint::boxAround((a + b) * 0.5f, glm::abs(b - a) * 0.5f + vec2(f.len(6))),
                    [&](vec2 p) { return paint::segment(p, a, b, f.len(3)); }, kInk);
        }
    }
}

void paintPaw(Painter& pt, vec2 c, float s) {
    const Box b{c.x - 80 * s, c.y - 60 * s, c.x + 80 * s, c.y + 60 * s};
    // At scale 1 the paw with its 9 pixels of ink reaches 61 by 45 from the centre, inside the 80
    // by 60 box. A larger paw needs a larger box.
    const auto paw = [&](vec2 p) { return paint::ellipse(p, c, vec2(52 * s, 36 * s)); };
    pt.fill(b, [&](vec2 p) { return paw(p) - 9 * s; }, kInk);
    pt.fill(b, paw, vertical(vec4(0.94f, 0.88f, 0.8f, 1.0f), kCream, c.y - 30 * s, c.y + 30 * s));
    for (float x : {-16.0f, 16.0f})
        pt.fill(b, [&](vec2 p) { return paint::segment(p, c + vec2(x, 30) * s, c + vec2(x, 12) * s, 3.5f * s); }, kInk);
}

eng::TextureImage paintLogo() {
    Painter pt(static_cast<int>(kLogoSize.x), static_cast<int>(kLogoSize.y));
    paintCat(pt, CatFace{{512.0f, 436.0f}, 1.0f});
    const float em = 104.0f;
    const float width = paint::BubbleText::measure("LANE CATS", em);
    const paint::BubbleText title("LANE CATS", {(kLogoSize.x - width) * 0.5f, 66.0f}, em);
    // The sign the cat holds up, the title on it.
    const Box t = title.bounds();
    const vec2 mid{(t.x0 + t.x1) * 0.5f, (t.y0 + t.y1) * 0.5f};
    const vec2 half{(t.x1 - t.x0) * 0.5f + 34.0f, (t.y1 - t.y0) * 0.5f + 24.0f};
    const auto sign = [&](vec2 p) { return paint::roundBox(p, mid, half, 44.0f); };
    // Room for the sign's 34 pixel margin, its 10 of ink and the 8 of shadow softness, 52 in all;
    // below, the smaller margin leaves space for the shadow's 10 pixel drop.
    const Box around = t.grown(70.0f);
    pt.fill(around, [&](vec2 p) { return sign(p + vec2(0.0f, 10.0f)) - 10.0f; }, vec4(kInkRgb, 0.4f), 8.0f);
    pt.fill(around, [&](vec2 p) { return sign(p) - 10.0f; }, kInk);
    pt.fill(around, sign, vertical(vec4(0.04f, 0.45f, 0.64f, 1.0f), vec4(0.1f, 0.72f, 0.8f, 1.0f), mid.y - half.y, mid.y + half.y));
    // The absolute value turns the filled sign into a line: a band 5 pixels wide, centred 9 inside
    // the edge.
    pt.fill(around, [&](vec2 p) { return std::abs(sign(p) + 9.0f) - 2.5f; }, vec4(1.0f, 1.0f, 1.0f, 0.3f));
    bubbleLetters(pt, title, vec4(1.0f, 0.58f, 0.1f, 1.0f), vec4(1.0f, 0.95f, 0.42f, 1.0f), 9.0f);
    const float top = mid.y + half.y;
    // The paws come last and straddle the sign's upper edge, so they seem to grip it from behind.
    paintPaw(pt, {mid.x - 124.0f, top - 4.0f}, 0.95f);
    paintPaw(pt, {mid.x + 124.0f, top - 4.0f}, 0.95f);
    return pt.image(kInkRgb);
}

// ---- backdrop, glow, spinner ------------------------------------------------------------------

eng::TextureImage paintBackdrop() {
    Painter pt(4, 256);
    // A constant distance of -1 puts every pixel inside, so the fill is the gradient alone. It
    // changes only with height, hence the picture just 4 pixels wide.
    pt.fill(pt.whole(), [](vec2) { return -1.0f; }, vertical(vec4(0.1f, 0.42f, 0.72f, 1.0f), vec4(0.33f, 0.19f, 0.56f, 1.0f), 0.0f, 256.0f));
    return pt.image(vec3(0.0f));
}

eng::TextureImage paintGlow() {
    Painter pt(128, 128);
    pt.fill(pt.whole(), [](vec2) { return -1.0f; }, [](vec2 p) {
        // Reaches 1 at 62 pixels, short of the picture's edge at 64, so no square border shows.
        // The squared falloff gives an alpha of 0.25 halfway out.
        const float r = eng::clamp01(glm::length(p - vec2(64.0f)) / 62.0f);
        return vec4(1.0f, 1.0f, 1.0f, (1.0f - r) * (1.0f - r));
    });
    return pt.image(vec3(1.0f));
}

// A paw print about the origin, toes towards +y, in pixels of a 1-scale print.
float pawPrint(vec2 q) {
    float d = paint::ellipse(q, {0.0f, -8.0f}, {19.0f, 16.0f});
    const vec2 toes[4] = {{-20.0f, 12.0f}, {-7.0f, 23.0f}, {7.0f, 23.0f}, {20.0f, 12.0f}};
    for (const vec2& t : toes) d = std::min(d, paint::ellipse(q, t, {7.0f, 9.0f}));
    return d;
}

eng::TextureImage paintSpinner() {
    Painter pt(256, 256);
    const vec2 centre{128.0f, 128.0f};
    constexpr int kPaws = 8;
    for (int i = 0; i < kPaws; ++i) {
        // The first at the top leads a clockwise spin; the rest fade out behind it.
        const float angle = 90.0f + 45.0f * static_cast<float>(i);
        const float a = glm::radians(angle);
        const vec2 at = centre + 88.0f * vec2(std::cos(a), std::sin(a));
        // Falls from 1 in steps of an eighth. Squared in the colour below, it gives the second paw
        // an alpha of about 0.72 and the last about 0.16.
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(kPaws);
        const vec4 colour = i == 0 ? vec4(1.0f, 0.62f, 0.16f, 1.0f) : vec4(1.0f, 1.0f, 1.0f, 0.15f + 0.75f * fade * fade);
        // Toes along the clockwise direction of travel.
        const float heading = angle - 90.0f;
        // The farthest toe reaches just over 33 pixels from the print's origin, so 34 holds the
        // print at any rotation.
        const Box b{at.x - 34.0f, at.y - 34.0f, at.x + 34.0f, at.y + 34.0f};
        // The sample is turned, not the print. At the top the heading is 0, towards +x, so a pixel
        // to the right has to be turned by 90 to land on the toes at +y.
        pt.fill(b, [&](vec2 p) { return pawPrint(paint::turn(p - at, vec2(0.0f), 90.0f - heading)); }, colour);
    }
    return pt.image(vec3(1.0f, 0.8f, 0.6f));
}

// ---- countdown ---------------------------------------------------------------------------------

eng::TextureImage paintCountDown(const char* text, vec4 bottom, vec4 top) {
    Painter pt(static_cast<int>(kCountDownSize.x), static_cast<int>(kCountDownSize.y));
    const vec2 centre = kCountDownSize * 0.5f;
    // A burst of light behind the figure.
    pt.fill(pt.whole(), [&](vec2 p) { return paint::circle(p, centre, 150.0f); }, vec4(glm::vec3(top), 0.35f), 40.0f);
    const float margin = 24.0f;
    // The largest size whose letters and shadow, 12% of the height at each end, fit between the
    // margins: about 245. A text 2.2 ems wide is limited by width instead, to about 206.
    const float byHeight = (kCountDownSize.y - 2.0f * margin) / (1.0f + 2.0f * 0.12f) - 26.0f;
    const float byWidth = (kCountDownSize.x - 2.0f * margin) / (paint::BubbleText::measure(text, 1.0f) + 0.05f);
    const float em = std::min(byHeight, byWidth);
    const float width = paint::BubbleText::measure(text, em);
    const paint::BubbleText figure(text, {centre.x - width * 0.5f, centre.y - em * 0.5f}, em);
    bubbleLetters(pt, figure, bottom, top, std::max(8.0f, em * 0.05f));
    return pt.image(kInkRgb);
}

// ---- tutorial hints ----------------------------------------------------------------------------

eng::TextureImage paintHand() {
    Painter pt(static_cast<int>(kHandSize.x), static_cast<int>(kHandSize.y));
    const Box all = pt.whole();
    const auto hand = [](vec2 p) {
        float d = paint::roundBox(p, {128.0f, 96.0f}, {50.0f, 48.0f}, 26.0f);
        // The finger's round end reaches y 239 at x 113. The header publishes that fingertip as a
        // fraction of the picture, so moving it means changing the header too.
        d = std::min(d, paint::segment(p, {113.0f, 124.0f}, {113.0f, 220.0f}, 19.0f));
        d = std::min({d, paint::circle(p, {142.0f, 130.0f}, 17.0f), paint::circle(p, {165.0f, 122.0f}, 15.5f), paint::circle(p, {180.0f, 106.0f}, 13.0f)});
        d = std::min(d, paint::segment(p, {84.0f, 104.0f}, {66.0f, 140.0f}, 15.0f));
        return d;
    };
    const auto cuff = [](vec2 p) { return paint::roundBox(p, {128.0f, 30.0f}, {58.0f, 26.0f}, 10.0f); };
    pt.fill(all, [&](vec2 p) { return cuff(p) - 7.0f; }, kInk);
    pt.fill(all, cuff, vertical(vec4(0.2f, 0.44f, 0.88f, 1.0f), vec4(0.38f, 0.64f, 1.0f, 1.0f), 6.0f, 56.0f));
    // Drawn after the cuff so the palm and its ink overlap the sleeve's upper edge.
    pt.fill(all, [&](vec2 p) { return hand(p) - 7.0f; }, kInk);
    pt.fill(all, hand, vertical(vec4(0.84f, 0.86f, 0.94f, 1.0f), kWhite, 60.0f, 200.0f));
    pt.fill(all, [](vec2 p) { return paint::roundBox(p, {113.0f, 207.0f}, {9.0f, 10.0f}, 7.0f); }, vec4(1.0f, 0.86f, 0.9f, 1.0f));
    pt.fill(all, [](vec2 p) { return paint::segment(p, {138.0f, 112.0f}, {150.0f, 106.0f}, 2.5f); }, vec4(kInkRgb, 0.55f));
    pt.fill(all, [](vec2 p) { return paint::segment(p, {160.0f, 104.0f}, {170.0f, 98.0f}, 2.5f); }, vec4(kInkRgb, 0.55f));
    return pt.image(kInkRgb);
}

// A fat arrow pointing right, its trail fading towards the tail, over a soft shadow; `frame`
// maps the picture's pixel to the right-pointing arrow's (turning it for the other ways).
template <class Frame>
eng::TextureImage paintArrow(int width, int height, Frame&& frame) {
    // The arrow is always described in a 512 by 192 frame, whatever the picture's size. The frame
    // function must keep lengths, as a mirror or quarter turn does, or outline and softness would
    // be stretched.
    Painter pt(width, height);
    const auto arrow = [](vec2 q) {
        const float shaft = paint::roundBox(q, {220.0f, 96.0f}, {170.0f, 24.0f}, 24.0f);
        const float head = paint::polygon(q, {{352.0f, 28.0f}, {470.0f, 96.0f}, {352.0f, 164.0f}}) - 10.0f;
        return std::min(shaft, head);
    };
    const Box all = pt.whole();
    pt.fill(all, [&](vec2 p) { return arrow(frame(p)) - 6.0f; }, [&](vec2 p) {
        return vec4(kInkRgb, 0.55f * eng::clamp01((frame(p).x - 60.0f) / 200.0f));
    }, 10.0f);
    pt.fill(all, [&](vec2 p) { return arrow(frame(p)); }, [&](vec2 p) {
        // Measured along the arrow, not the picture, so the trail fades towards the tail in all
        // directions. Opacity rises from 0.15 at x 50 to full at 310, before the head begins.
        const float t = eng::clamp01((frame(p).x - 50.0f) / 260.0f);
        return vec4(1.0f, 1.0f, 1.0f, 0.15f + 0.85f * t);
    });
    return pt.image(vec3(1.0f));
}

}  // namespace

eng::TextureId logoTexture() { return textureOnce("front/logo", paintLogo); }
eng::TextureId backdropTexture() { return textureOnce("front/backdrop", paintBackdrop); }
eng::TextureId glowTexture() { return textureOnce("front/glow", paintGlow); }
eng::TextureId spinnerTexture() { return textureOnce("front/spinner", paintSpinner); }

std::array<eng::TextureId, 4> countDownTextures() {
    // The entries are evaluated in the order written, and the first call paints all four, so none
    // is left to be painted in the middle of a countdown.
    return {
        textureOnce("front/count_3", [] { return paintCountDown("3", {0.92f, 0.2f, 0.26f, 1.0f}, {1.0f, 0.52f, 0.46f, 1.0f}); }),
        textureOnce("front/count_2", [] { return paintCountDown("2", {1.0f, 0.46f, 0.1f, 1.0f}, {1.0f, 0.78f, 0.32f, 1.0f}); }),
        textureOnce("front/count_1", [] { return paintCountDown("1", {1.0f, 0.7f, 0.08f, 1.0f}, {1.0f, 0.96f, 0.45f, 1.0f}); }),
        textureOnce("front/count_go", [] { return paintCountDown("GO!", {0.16f, 0.7f, 0.24f, 1.0f}, {0.62f, 1.0f, 0.45f, 1.0f}); }),
    };
}

eng::TextureId handTexture() { return textureOnce("front/hand", paintHand); }

eng::TextureId swipeArrowTexture(Swipe direction) {
    const int w = static_cast<int>(kArrowSize.x), h = static_cast<int>(kArrowSize.y);
    switch (direction) {
        case Swipe::Right: return textureOnce("front/arrow_right", [&] { return paintArrow(w, h, [](vec2 p) { return p; }); });
        case Swipe::Left:
            // A mirror is enough, as the arrow is symmetrical about its length: pixel (32, 96)
            // reads the tip at (480, 96).
            return textureOnce("front/arrow_left", [&] { return paintArrow(w, h, [&](vec2 p) { return vec2(kArrowSize.x - p.x, p.y); }); });
        case Swipe::Up:
            // Width and height are swapped for the upright picture. Pixel (96, 480) near the top
            // reads (480, 96), the tip; for Down, pixel (96, 32) reads the same point.
            return textureOnce("front/arrow_up", [&] { return paintArrow(h, w, [&](vec2 p) { return vec2(p.y, kArrowSize.y - p.x); }); });
        case Swipe::Down:
            return textureOnce("front/arrow_down", [&] { return paintArrow(h, w, [&](vec2 p) { return vec2(kArrowSize.x - p.y, p.x); }); });
    }
    // Reached only by a value outside the four enumerators, since each case returns.
    return 0;
}

}  // namespace content::front_art
