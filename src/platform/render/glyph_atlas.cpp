#include "platform/render/glyph_atlas.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/log.h"

namespace eng {

GlyphAtlas::GlyphAtlas(GlyphSource& source, int imageSize)
    : source_(source), size_(std::max(64, imageSize)), pixels_(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_), 0) {}

FontMetrics GlyphAtlas::metrics(int pixelSize) {
    for (const auto& [size, m] : metrics_)
        if (size == pixelSize) return m;
    const FontMetrics m = pixelSize > 0 ? source_.metrics(pixelSize) : FontMetrics{};
    metrics_.emplace_back(pixelSize, m);
    return m;
}

const Glyph* GlyphAtlas::glyph(char32_t codePoint, int pixelSize) {
    if (pixelSize <= 0 || pixelSize > 1024) return nullptr;
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | static_cast<uint64_t>(codePoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    if (!source_.rasterise(codePoint, pixelSize, scratch_)) {
        if (codePoint == U'?') return nullptr;
        const Glyph* fallback = glyph(U'?', pixelSize);
        if (!fallback) return nullptr;
        // Cache the stand-in under this code point too, so the font is asked only once.
        return &glyphs_.emplace(key, *fallback).first->second;
    }
    Glyph g;
    g.advance = scratch_.advance;
    g.width = scratch_.width;
    g.height = scratch_.height;
    g.bearingX = scratch_.bearingX;
    g.bearingY = scratch_.bearingY;
    const bool hasInk = g.width > 0 && g.height > 0 &&
                        scratch_.alpha.size() >= static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height);
    g.drawable = hasInk && pack(scratch_, g);
    return &glyphs_.emplace(key, g).first->second;
}

bool GlyphAtlas::pack(const GlyphBitmap& bitmap, Glyph& glyph) {
    const int w = bitmap.width, h = bitmap.height;
    if (shelfX_ + w + 1 > size_) {
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 1;
        shelfHeight_ = 0;
    }
    if (w + 2 > size_ || shelfY_ + h + 1 > size_) {
        if (!warnedFull_) Log::warning("glyph atlas: image full, new glyphs are not drawn");
        warnedFull_ = true;
        return false;
    }
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[static_cast<std::size_t>(shelfY_ + row) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(shelfX_)],
                    &bitmap.alpha[static_cast<std::size_t>(row) * static_cast<std::size_t>(w)], static_cast<std::size_t>(w));
    const float inv = 1.0f / static_cast<float>(size_);
    glyph.uvMin = {static_cast<float>(shelfX_) * inv, static_cast<float>(shelfY_) * inv};
    glyph.uvMax = {static_cast<float>(shelfX_ + w) * inv, static_cast<float>(shelfY_ + h) * inv};
    if (dirtyBegin_ == dirtyEnd_) {
        dirtyBegin_ = shelfY_;
        dirtyEnd_ = shelfY_ + h;
    } else {
        dirtyBegin_ = std::min(dirtyBegin_, shelfY_);
        dirtyEnd_ = std::max(dirtyEnd_, shelfY_ + h);
    }
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

}  // namespace eng
