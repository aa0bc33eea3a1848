/*
 * Opens the first usable font file, then turns code points into cropped 8-bit alpha bitmaps and
 * font units into pixel metrics. open() fills mData, mFont and mPath together and only on success,
 * so a null mFont means there is no font, and metrics() and rasterise() then give empty results.
 * Both use the same em-based scale for a pixel size, which keeps glyphs and line spacing in step.
 */
#include "platform/backend/web_gles3/stb_glyph_source.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"

namespace eng {

struct StbGlyphSource::Font {
    stbtt_fontinfo info;
    int ascent = 0;   // font units
    int descent = 0;  // font units, negative below the baseline
    int lineGap = 0;
};

StbGlyphSource::StbGlyphSource(const std::string& path, const std::string& fallback) {
    for (const std::string* p : {&path, &fallback}) {
        if (p->empty()) continue;
        if (open(*p)) return;
        Log::warning(logText("font: cannot open '", *p, "'"));
    }
    Log::error("font: no font, text will not be drawn");
}

// Defined here because unique_ptr needs the complete Font to delete it, and the header only
// declares that type.
StbGlyphSource::~StbGlyphSource() = default;

bool StbGlyphSource::open(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto font = std::make_unique<Font>();
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (data.empty() || offset < 0 || !stbtt_InitFont(&font->info, data.data(), offset)) return false;
    stbtt_GetFontVMetrics(&font->info, &font->ascent, &font->descent, &font->lineGap);
    mData = std::move(data);  // the vector's buffer stays where stb_truetype points
    mFont = std::move(font);
    mPath = path;
    return true;
}

FontMetrics StbGlyphSource::metrics(int pixelSize) {
    if (!mFont || pixelSize <= 0) return {};
    const float scale = stbtt_ScaleForMappingEmToPixels(&mFont->info, static_cast<float>(pixelSize));
    const float ascent = std::ceil(static_cast<float>(mFont->ascent) * scale);
    // The font's descent is negative and the result positive: -480 units at a scale of 1/64 is
    // -7.5, which rounds up to -7 and is returned as 7.
    const float descent = -std::ceil(static_cast<float>(mFont->descent) * scale);
    // Rounded once from the unrounded sum, so it can differ from ascent plus descent. At 1/64,
    // 1900 and -480 units with no gap give 38, while the parts give 30 and 7.
    const float lineHeight = std::ceil(static_cast<float>(mFont->ascent - mFont->descent + mFont->lineGap) * scale);
    return {ascent, descent, lineHeight};
}

bool StbGlyphSource::rasterise(char32_t codePoint, int pixelSize, GlyphBitmap& out) {
    if (!mFont || pixelSize <= 0) return false;
    const int glyph = stbtt_FindGlyphIndex(&mFont->info, static_cast<int>(codePoint));
    // Glyph 0 is the font's missing-glyph shape. Returning false leaves `out` untouched, unlike a
    // blank glyph, which returns true with an advance and no bitmap.
    if (glyph == 0) return false;
    const float scale = stbtt_ScaleForMappingEmToPixels(&mFont->info, static_cast<float>(pixelSize));
    int advance = 0, leftBearing = 0;
    stbtt_GetGlyphHMetrics(&mFont->info, glyph, &advance, &leftBearing);
    out.advance = std::round(static_cast<float>(advance) * scale);
    out.width = out.height = out.bearingX = out.bearingY = 0;
    out.alpha.clear();

    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&mFont->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return true;  // blank, such as a space
    mScratch.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    stbtt_MakeGlyphBitmap(&mFont->info, mScratch.data(), w, h, w, scale, scale, glyph);

    // Crop to the inked texels, as the desktop source does. y0 is the box's top, up from the
    // baseline as a negative number.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (mScratch[static_cast<std::size_t>(y * w + x)]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // No texel had ink, so right is still -1 and left is still w.
    if (right < left) return true;
    out.width = right - left + 1;
    out.height = bottom - top + 1;
    out.bearingX = x0 + left;
    // Distance from the baseline up to the first inked row: a box top of -20 with one empty row
    // gives 19.
    out.bearingY = -(y0 + top);
    out.alpha.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    // Rows are w apart in the scratch bitmap but out.width apart in the result, which has no
    // padding.
    for (int y = 0; y < out.height; ++y)
        std::copy_n(mScratch.begin() + (top + y) * w + left, out.width, out.alpha.begin() + y * out.width);
    return true;
}

}  // namespace eng
