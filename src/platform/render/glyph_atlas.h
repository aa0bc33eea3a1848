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

    int size() const { return size_; }
    // size * size coverage bytes, top row first.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Rows [dirtyBegin, dirtyEnd) changed since the last markClean(); empty when equal.
    int dirtyBegin() const { return dirtyBegin_; }
    int dirtyEnd() const { return dirtyEnd_; }
    void markClean() { dirtyBegin_ = dirtyEnd_ = 0; }
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    bool pack(const GlyphBitmap& bitmap, Glyph& glyph);
    GlyphSource& source_;
    int size_;
    std::vector<uint8_t> pixels_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<std::pair<int, FontMetrics>> metrics_;
    GlyphBitmap scratch_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    int dirtyBegin_ = 0, dirtyEnd_ = 0;
    bool warnedFull_ = false;
};

}  // namespace eng
