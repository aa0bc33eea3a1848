// Where glyph images come from: a font rasteriser behind a small interface, so the glyph atlas
// and text layout run and are tested without a window. Sizes are em sizes in pixels.
#pragma once
#include <cstdint>
#include <vector>

namespace eng {

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int bearingX = 0;      // pen to the bitmap's left edge, pixels
    int bearingY = 0;      // baseline up to the bitmap's top edge, pixels
    float advance = 0.0f;  // pen movement, pixels
    std::vector<uint8_t> alpha;  // width * height coverage bytes, top row first
};

struct FontMetrics {
    float ascent = 0.0f;      // above the baseline, pixels
    float descent = 0.0f;     // below the baseline, pixels (positive)
    float lineHeight = 0.0f;  // baseline to baseline
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // Fills `out` for one code point at an em size in pixels; false when the font lacks it.
    virtual bool rasterise(char32_t codePoint, int pixelSize, GlyphBitmap& out) = 0;
    virtual FontMetrics metrics(int pixelSize) = 0;
};

}  // namespace eng
