// Glyph cache: each (code point, pixel size) is rasterised once by a GlyphSource and packed in
// shelves into one single-channel coverage image that the renderer uploads when it changes.
// When the image is full, new glyphs are not drawn (one warning); cached ones keep working.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/glyph_source.h"

namespace eng {

struct Glyph {
    float advance = 0.0f;  // pixels at the glyph's own size
    int width = 0, height = 0;
    int bearingX = 0, bearingY = 0;
    glm::vec2 uvMin{0.0f};  // top-left in the atlas image
    glm::vec2 uvMax{0.0f};
    bool drawable = false;  // false for blanks (space) and glyphs that did not fit
};

class GlyphAtlas {
public:
    // The source must outlive the atlas.
    explicit GlyphAtlas(GlyphSource& source, int imageSize = 2048);

    // Rasterises on first use. Falls back to '?' for code points the font lacks; null only when
    // the font has neither, or the size is not positive.
    const Glyph* glyph(char32_t codePoint, int pixelSize);
    FontMetrics metrics(int pixelSize);

    int size() const { return mSize; }
    // size * size coverage bytes, top row first.
    const std::vector<uint8_t>& pixels() const { return mPixels; }
    // Rows [dirtyBegin, dirtyEnd) changed since the last markClean(); empty when equal.
    int dirtyBegin() const { return mDirtyBegin; }
    int dirtyEnd() const { return mDirtyEnd; }
    void markClean() { mDirtyBegin = mDirtyEnd = 0; }
    std::size_t glyphCount() const { return mGlyphs.size(); }

private:
    bool pack(const GlyphBitmap& bitmap, Glyph& glyph);
    GlyphSource& mSource;
    int mSize;
    std::vector<uint8_t> mPixels;
    std::unordered_map<uint64_t, Glyph> mGlyphs;
    std::vector<std::pair<int, FontMetrics>> mMetrics;
    GlyphBitmap mScratch;
    int mShelfX = 1, mShelfY = 1, mShelfHeight = 0;
    int mDirtyBegin = 0, mDirtyEnd = 0;
    bool mWarnedFull = false;
};

}  // namespace eng
