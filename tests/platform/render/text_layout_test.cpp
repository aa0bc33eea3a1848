/*
 * Tests text layout with a made-up font whose glyph sizes are simple enough to work out by hand.
 * Text goes in as UTF-8, is split into code points, each is looked up in GlyphAtlas by code point
 * and pixel size, and quads come out. The atlas asks the font only for glyphs it has not seen,
 * which BoxFont counts. At size 20 a character advances 10 pixels and a line is 20 high with 24
 * between lines; most expected numbers rest on that.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/text_layout.h"

namespace {

// Monospaced boxes: every glyph advances 0.5 em and inks a 0.4 x 0.7 em box on the baseline;
// spaces have no ink and nothing beyond ASCII exists.
class BoxFont : public eng::GlyphSource {
public:
    int rasterised = 0;
    bool knowsQuestionMark = true;
    bool rasterise(char32_t cp, int size, eng::GlyphBitmap& out) override {
        // Returning false means the font lacks the glyph, which leads to the fallback. It comes
        // before the counter, so only glyphs really made are counted.
        if (cp > 0x7f || (cp == U'?' && !knowsQuestionMark)) return false;
        ++rasterised;
        out.advance = size * 0.5f;
        out.bearingX = 0;
        out.width = cp == U' ' ? 0 : static_cast<int>(size * 0.4f);
        out.height = cp == U' ' ? 0 : static_cast<int>(size * 0.7f);
        // The top of the box is its own height above the baseline, which puts its bottom exactly
        // on it.
        out.bearingY = out.height;
        out.alpha.assign(static_cast<std::size_t>(out.width * out.height), 255);
        return true;
    }
    eng::FontMetrics metrics(int size) override { return {size * 0.8f, size * 0.2f, size * 1.2f}; }
};

class TextLayoutTest : public ::testing::Test {
protected:
    // The order matters: the atlas is built on the font and the layout on the atlas, and members
    // are constructed in the order they are declared.
    BoxFont font;
    eng::GlyphAtlas atlas{font, 256};
    eng::TextLayout layout{atlas};
};

TEST_F(TextLayoutTest, MeasuresLongerTextWiderAndMoreLinesTaller) {
    EXPECT_FLOAT_EQ(layout.measure("abcd", 20).x, 40.0f);
    EXPECT_FLOAT_EQ(layout.measure("ab", 20).x, 20.0f);
    EXPECT_FLOAT_EQ(layout.measure("ab", 20).y, 20.0f);  // ascent + descent
    const glm::vec2 two = layout.measure("abcd\nab", 20);
    EXPECT_FLOAT_EQ(two.x, 40.0f);
    // 20 for the first line plus a line height of 20 * 1.2 = 24.
    EXPECT_FLOAT_EQ(two.y, 44.0f);  // plus one line height
    EXPECT_FLOAT_EQ(layout.measure("", 20).x, 0.0f);
}

// Scale 2 rasterises size 20 at 40 texels, so the glyph is 16 texels wide but still drawn 8 wide.
// Measured sizes stay in UI units and must not change with the scale.
TEST_F(TextLayoutTest, RasterScaleKeepsUiSizesButRasterisesSharper) {
    EXPECT_FLOAT_EQ(layout.measure("abcd", 20, 2.0f).x, 40.0f);
    std::vector<eng::GlyphQuad> quads;
    eng::UiText t;
    t.fontSize = 20;
    t.align = eng::TextAlign::LowerLeft;
    t.rect = {0, 0, 100, 100};
    layout.layout(t, "a", 2.0f, quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].rect.width, 8.0f);  // 0.4 em of 40 texels, drawn at half size
    EXPECT_EQ(atlas.glyph(U'a', 40)->width, 16);
}

TEST_F(TextLayoutTest, WrapBreaksAtSpacesToFitTheWidth) {
    // Ten pixels per character; 60 px fits "aaa bb" but not "aaa bb c".
    EXPECT_FLOAT_EQ(layout.measure("aaa bb c", 20, 1.0f, 60.0f).x, 60.0f);
    // Two lines, so 20 + 24. The space at the break is not measured: "aaa bb " would be 70 wide.
    EXPECT_FLOAT_EQ(layout.measure("aaa bb c", 20, 1.0f, 60.0f).y, 44.0f);
    // A word longer than the width stays whole on its own line.
    EXPECT_FLOAT_EQ(layout.measure("aaaaaaaaa b", 20, 1.0f, 60.0f).x, 90.0f);
    EXPECT_FLOAT_EQ(layout.measure("aaa bb c", 20).y, 20.0f) << "no wrapping without a width";
}

// The y axis points up and a quad's y is its bottom, which here is the baseline. For UpperLeft
// that is 300 - 16 = 284; for LowerRight it is 200 plus the descent of 4. Centring works on the
// advance of 10 and the line height of 20, not on the 8 x 14 ink: 100 + 95 = 195 and 200 + 40 + 4
// = 244.
TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInsideTheRectangle) {
    const struct {
        eng::TextAlign align;
        float left, bottom;  // of the single glyph 'a' (8 x 14 px at size 20)
    } cases[] = {
        {eng::TextAlign::UpperLeft, 100, 300 - 16},  // top minus the ascent
        {eng::TextAlign::MiddleCenter, 100 + (200 - 10) / 2.0f, 200 + (100 - 20) / 2.0f + 4},
        {eng::TextAlign::LowerRight, 100 + 200 - 10, 200 + 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        eng::UiText t;
        t.fontSize = 20;
        t.align = c.align;
        t.rect = {100, 200, 200, 100};
        std::vector<eng::GlyphQuad> quads;
        layout.layout(t, "a", 1.0f, quads);
        ASSERT_EQ(quads.size(), 1u);
        // Half a pixel of slack lets the layout round positions to whole pixels.
        EXPECT_NEAR(quads[0].rect.x, c.left, 0.51f);
        EXPECT_NEAR(quads[0].rect.y, c.bottom, 0.51f);
    }
}

TEST_F(TextLayoutTest, GlyphsAreRasterisedOncePerSizeAndSpacesDrawNothing) {
    std::vector<eng::GlyphQuad> quads;
    eng::UiText t;
    t.fontSize = 20;
    layout.layout(t, "aa a", 1.0f, quads);
    EXPECT_EQ(quads.size(), 3u);
    EXPECT_EQ(font.rasterised, 2);  // 'a' and ' '
    // layout() appends to the list, so the quads of all three calls pile up. The last comparison
    // needs this: front is the size 20 glyph and back the size 30 one.
    layout.layout(t, "aa a", 1.0f, quads);
    EXPECT_EQ(font.rasterised, 2);
    t.fontSize = 30;
    layout.layout(t, "a", 1.0f, quads);
    EXPECT_EQ(font.rasterised, 3);
    EXPECT_NE(quads.front().uvMin, quads.back().uvMin) << "each glyph has its own place in the atlas";
}

TEST_F(TextLayoutTest, Utf8DecodesMultiByteAndReplacesMalformedBytes) {
    const struct {
        std::string text;
        std::u32string expected;
    } cases[] = {
        {"a\xc3\x97z", U"a\u00d7z"},
        {"\xe2\x96\x88", U"\u2588"},
        {"\xf0\x9f\x90\xb1", U"\U0001F431"},
        {"\xff" "a", U"\ufffda"},
        {"\xc3", U"\ufffd"},             // cut short at the end
        {"\xe2\x28\xa1", U"\ufffd(\ufffd"},  // bad continuation byte
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::u32string got;
        // nextCodePoint moves pos past what it read, and must do so for bad bytes too or this loop
        // would not end. A broken sequence gives up only its bad lead byte: after E2, the 28 is
        // read again as "(", and the lone A1 becomes a second replacement. The split literal
        // "\xff" "a" keeps the a from being taken as another hex digit.
        for (std::size_t pos = 0; pos < c.text.size();) got.push_back(eng::TextLayout::nextCodePoint(c.text, pos));
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(TextLayoutTest, MissingGlyphsShowAsAQuestionMarkOrNothing) {
    std::vector<eng::GlyphQuad> quads;
    eng::UiText t;
    t.fontSize = 20;
    layout.layout(t, "\xc3\x97", 1.0f, quads);
    EXPECT_EQ(quads.size(), 1u);
    // The question mark that stands in also gives its advance, so measuring and drawing agree.
    EXPECT_FLOAT_EQ(layout.measure("\xc3\x97", 20).x, 10.0f);

    BoxFont bare;
    bare.knowsQuestionMark = false;
    eng::GlyphAtlas bareAtlas(bare, 256);
    eng::TextLayout bareLayout(bareAtlas);
    quads.clear();
    // With no question mark either, the unknown character leaves no quad and only the a is drawn.
    bareLayout.layout(t, "a\xc3\x97", 1.0f, quads);
    EXPECT_EQ(quads.size(), 1u);
}

TEST_F(TextLayoutTest, AFullAtlasWarnsOnceAndKeepsTheGlyphsItHas) {
    eng::Log::startCapture();
    std::vector<eng::GlyphQuad> quads;
    eng::UiText t;
    t.fontSize = 20;
    layout.layout(t, "a", 1.0f, quads);
    // 256 x 256 texels hold only a few hundred 8 x 14 glyphs: sizes 100..200 overflow it.
    for (int size = 100; size < 200; ++size) atlas.glyph(U'b', size);
    quads.clear();
    layout.layout(t, "a", 1.0f, quads);
    EXPECT_EQ(quads.size(), 1u);
    int warnings = 0;
    for (const auto& l : eng::Log::captured()) warnings += l.text.find("glyph atlas: image full") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    // A glyph that found no room still comes back, marked as not drawable, so text keeps its
    // spacing.
    EXPECT_FALSE(atlas.glyph(U'b', 199)->drawable);
    EXPECT_GT(atlas.glyph(U'b', 199)->advance, 0.0f) << "still advances the pen";
    eng::Log::reset();
}

// Dirty rows run from dirtyBegin up to but not including dirtyEnd, and equal values mean nothing
// is waiting. The atlas holds one byte per texel, row after row, so a texel is at row * size +
// column; BoxFont fills its boxes solid, so the glyph's first texel must be 255.
TEST_F(TextLayoutTest, DirtyRowsCoverNewGlyphsUntilMarkedClean) {
    atlas.markClean();
    atlas.glyph(U'a', 20);
    EXPECT_LT(atlas.dirtyBegin(), atlas.dirtyEnd());
    const eng::Glyph* g = atlas.glyph(U'a', 20);
    const int row = static_cast<int>(g->uvMin.y * atlas.size());
    EXPECT_GE(row, atlas.dirtyBegin());
    EXPECT_LE(row + g->height, atlas.dirtyEnd());
    EXPECT_EQ(atlas.pixels()[static_cast<std::size_t>(row * atlas.size()) + static_cast<std::size_t>(g->uvMin.x * atlas.size())], 255);
    atlas.markClean();
    atlas.glyph(U'a', 20);
    EXPECT_EQ(atlas.dirtyBegin(), atlas.dirtyEnd()) << "cached glyphs change nothing";
}

}  // namespace
