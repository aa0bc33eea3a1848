/*
 * Turns UTF-8 text into positioned glyph quads, or only into the size of the block. Both paths
 * first run breakLines, which decodes the text, sums glyph advances and leaves byte ranges with
 * widths in mLines, scratch storage rebuilt on each call. They then combine those lines with the
 * metrics of the same pixel size, dividing by the scale to get back to UI pixels.
 */
#include "platform/render/text_layout.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Needs pos < text.size(), as the lead byte is read unchecked. Every path moves pos on by at least
// one byte, so the calling loops end.
char32_t TextLayout::nextCodePoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text uses up the rest as one U+FFFD, which keeps the
    // loop below in bounds.
    if (pos + static_cast<std::size_t>(extra) >= text.size()) {
        pos = text.size();
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + static_cast<std::size_t>(i));
        if ((b & 0xC0) != 0x80) {
            // Stops on the offending byte, not past it, so it is decoded afresh: C3 41 gives
            // U+FFFD, then 'A'.
            pos += static_cast<std::size_t>(i);
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return cp;
}

int TextLayout::breakLines(std::string_view text, float fontSize, float rasterScale, float wrapWidth) {
    mLines.clear();
    const float scale = rasterScale > 0.0f ? rasterScale : 1.0f;
    // Size 18 at scale 1.5 rasterises at 27 pixels.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    const float toUi = 1.0f / scale;

    std::size_t lineBegin = 0, pos = 0;
    float width = 0.0f;
    std::size_t lastSpace = std::string_view::npos;  // byte index of the last space in the line
    float widthAtSpace = 0.0f;
    while (pos < text.size()) {
        const std::size_t at = pos;
        const char32_t cp = nextCodePoint(text, pos);
        if (cp == U'\n') {
            mLines.push_back({lineBegin, at, width});
            lineBegin = pos;
            width = 0.0f;
            lastSpace = std::string_view::npos;
            continue;
        }
        const Glyph* g = mAtlas.glyph(cp, pixelSize);
        const float advance = g ? g->advance * toUi : 0.0f;
        // Spaces never trigger a wrap, so they may hang over the edge; a word with no space before
        // it on its line overflows instead of being split.
        if (wrapWidth > 0.0f && cp != U' ' && width + advance > wrapWidth && lastSpace != std::string_view::npos) {
            mLines.push_back({lineBegin, lastSpace, widthAtSpace});
            lineBegin = lastSpace + 1;
            // The space itself is dropped at the break.
            const Glyph* space = mAtlas.glyph(U' ', pixelSize);
            // Leaves the width of the part-word carried to the new line. With 10-wide glyphs, "ab
            // cd" and a wrap of 45, 'd' would reach 50: the line closes at 20 and width drops from
            // 40 to 10, for 'c'.
            width -= widthAtSpace + (space ? space->advance * toUi : 0.0f);
            lastSpace = std::string_view::npos;
        }
        if (cp == U' ') {
            lastSpace = at;
            widthAtSpace = width;
        }
        width += advance;
    }
    // Pushed even for empty text, so the size() - 1 in measure and layout cannot wrap below zero.
    mLines.push_back({lineBegin, text.size(), width});
    return pixelSize;
}

glm::vec2 TextLayout::measure(std::string_view text, float fontSize, float rasterScale, float wrapWidth) {
    const int pixelSize = breakLines(text, fontSize, rasterScale, wrapWidth);
    const float toUi = 1.0f / (rasterScale > 0.0f ? rasterScale : 1.0f);
    const FontMetrics m = mAtlas.metrics(pixelSize);
    float w = 0.0f;
    for (const Line& l : mLines) w = std::max(w, l.width);
    const float h = (m.ascent + m.descent + m.lineHeight * static_cast<float>(mLines.size() - 1)) * toUi;
    return {w, h};
}

void TextLayout::layout(const UiText& t, std::string_view utf8, float rasterScale, std::vector<GlyphQuad>& out) {
    const float scale = rasterScale > 0.0f ? rasterScale : 1.0f;
    const int pixelSize = breakLines(utf8, t.fontSize, scale, t.wrap ? t.rect.width : 0.0f);
    const float toUi = 1.0f / scale;
    const FontMetrics m = mAtlas.metrics(pixelSize);
    const float ascent = m.ascent * toUi, lineHeight = m.lineHeight * toUi;
    const float blockHeight = (m.ascent + m.descent) * toUi + lineHeight * static_cast<float>(mLines.size() - 1);

    const int align = static_cast<int>(t.align);
    const int column = align % 3, row = align / 3;  // row 0 is the top
    const float top = t.rect.y + t.rect.height;
    float blockTop = top;
    // With y up, a rect at 100 of height 50 and a block of 20 give a top of 135, leaving 15 above
    // and below.
    if (row == 1) blockTop = t.rect.y + (t.rect.height + blockHeight) * 0.5f;
    if (row == 2) blockTop = t.rect.y + blockHeight;

    for (std::size_t i = 0; i < mLines.size(); ++i) {
        const Line& line = mLines[i];
        float penX = t.rect.x;
        if (column == 1) penX = t.rect.x + (t.rect.width - line.width) * 0.5f;
        if (column == 2) penX = t.rect.x + t.rect.width - line.width;
        // Whole drawable pixels keep glyphs crisp.
        penX = std::round(penX * scale) * toUi;
        const float baseline = std::round((blockTop - ascent - lineHeight * static_cast<float>(i)) * scale) * toUi;
        std::size_t pos = line.begin;
        while (pos < line.end) {
            const char32_t cp = nextCodePoint(utf8, pos);
            const Glyph* g = mAtlas.glyph(cp, pixelSize);
            // Adds no advance, just as breakLines counts zero for a missing glyph, so the widths
            // used for alignment match what is drawn.
            if (!g) continue;
            if (g->drawable) {
                GlyphQuad q;
                q.rect = {penX + static_cast<float>(g->bearingX) * toUi,
                          baseline + static_cast<float>(g->bearingY - g->height) * toUi,
                          static_cast<float>(g->width) * toUi, static_cast<float>(g->height) * toUi};
                q.uvMin = g->uvMin;
                q.uvMax = g->uvMax;
                out.push_back(q);
            }
            penX += g->advance * toUi;
        }
    }
}

}  // namespace eng
