/*
 * Serves glyphs and font metrics from caches, asking the glyph source only on a miss. A miss
 * rasterises into one shared scratch bitmap, packs its coverage into the image and widens the
 * range of dirty rows, which the image's user reads and then resets. Entries are not evicted, so
 * shelf space only gets used up.
 */
#include "platform/render/glyph_atlas.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/log.h"

namespace eng {

GlyphAtlas::GlyphAtlas(GlyphSource& source, int imageSize)
    : mSource(source), mSize(std::max(64, imageSize)), mPixels(static_cast<std::size_t>(mSize) * static_cast<std::size_t>(mSize), 0) {}

FontMetrics GlyphAtlas::metrics(int pixelSize) {
    for (const auto& [size, m] : mMetrics)
        if (size == pixelSize) return m;
    // Sizes of zero or less get all-zero metrics without reaching the font.
    const FontMetrics m = pixelSize > 0 ? mSource.metrics(pixelSize) : FontMetrics{};
    mMetrics.emplace_back(pixelSize, m);
    return m;
}

const Glyph* GlyphAtlas::glyph(char32_t codePoint, int pixelSize) {
    if (pixelSize <= 0 || pixelSize > 1024) return nullptr;
    // Size in the high 32 bits, code point in the low 32, so the same letter at two sizes has two
    // entries.
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | static_cast<uint64_t>(codePoint);
    // Handing out addresses is sound because unordered_map keeps its elements in place when it
    // rehashes.
    if (auto it = mGlyphs.find(key); it != mGlyphs.end()) return &it->second;

    if (!mSource.rasterise(codePoint, pixelSize, mScratch)) {
        // Ends the recursion below when the font lacks '?' itself.
        if (codePoint == U'?') return nullptr;
        const Glyph* fallback = glyph(U'?', pixelSize);
        if (!fallback) return nullptr;
        // Cache the stand-in under this code point too, so the font is asked only once.
        return &mGlyphs.emplace(key, *fallback).first->second;
    }
    Glyph g;
    g.advance = mScratch.advance;
    g.width = mScratch.width;
    g.height = mScratch.height;
    g.bearingX = mScratch.bearingX;
    g.bearingY = mScratch.bearingY;
    // The length test keeps pack() from reading past a short alpha buffer.
    const bool hasInk = g.width > 0 && g.height > 0 &&
                        mScratch.alpha.size() >= static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height);
    // A glyph that is blank or did not fit is still cached with its advance, so text keeps its
    // spacing.
    g.drawable = hasInk && pack(mScratch, g);
    return &mGlyphs.emplace(key, g).first->second;
}

bool GlyphAtlas::pack(const GlyphBitmap& bitmap, Glyph& glyph) {
    const int w = bitmap.width, h = bitmap.height;
    // Each glyph leaves one empty pixel to its right and below, so neighbours do not bleed in when
    // sampled. In a 64-pixel image, glyphs 30 wide go at x = 1 and 32; a third would start at 63,
    // so it opens a new shelf.
    if (mShelfX + w + 1 > mSize) {
        mShelfY += mShelfHeight + 1;
        mShelfX = 1;
        mShelfHeight = 0;
    }
    if (w + 2 > mSize || mShelfY + h + 1 > mSize) {
        if (!mWarnedFull) Log::warning("glyph atlas: image full, new glyphs are not drawn");
        mWarnedFull = true;
        return false;
    }
    for (int row = 0; row < h; ++row)
        std::memcpy(&mPixels[static_cast<std::size_t>(mShelfY + row) * static_cast<std::size_t>(mSize) + static_cast<std::size_t>(mShelfX)],
                    &bitmap.alpha[static_cast<std::size_t>(row) * static_cast<std::size_t>(w)], static_cast<std::size_t>(w));
    const float inv = 1.0f / static_cast<float>(mSize);
    glyph.uvMin = {static_cast<float>(mShelfX) * inv, static_cast<float>(mShelfY) * inv};
    glyph.uvMax = {static_cast<float>(mShelfX + w) * inv, static_cast<float>(mShelfY + h) * inv};
    // An empty range must be replaced, not merged, or its zero start would mark every row from the
    // top.
    if (mDirtyBegin == mDirtyEnd) {
        mDirtyBegin = mShelfY;
        mDirtyEnd = mShelfY + h;
    } else {
        mDirtyBegin = std::min(mDirtyBegin, mShelfY);
        mDirtyEnd = std::max(mDirtyEnd, mShelfY + h);
    }
    mShelfX += w + 1;
    mShelfHeight = std::max(mShelfHeight, h);
    return true;
}

}  // namespace eng
