// Glyphs from a TrueType font through SDL2_ttf (DejaVu Sans Bold by default, DejaVu Sans as
// the fallback). One font handle, resized per request; results are cached by the glyph atlas.
#pragma once
#include <string>

#include "platform/render/glyph_source.h"

struct _TTF_Font;

namespace eng {

class TtfGlyphSource : public GlyphSource {
public:
    static constexpr const char* defaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* fallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Tries `path`, then `fallback`; logs and renders nothing when neither opens.
    explicit TtfGlyphSource(const std::string& path = defaultFont, const std::string& fallback = fallbackFont);
    ~TtfGlyphSource() override;
    TtfGlyphSource(const TtfGlyphSource&) = delete;
    TtfGlyphSource& operator=(const TtfGlyphSource&) = delete;

    bool ok() const { return mFont != nullptr; }
    const std::string& fontPath() const { return mPath; }
    bool rasterise(char32_t codePoint, int pixelSize, GlyphBitmap& out) override;
    FontMetrics metrics(int pixelSize) override;

private:
    bool useSize(int pixelSize);
    _TTF_Font* mFont = nullptr;
    int mSize = 0;
    bool mTtfInit = false;
    std::string mPath;
};

}  // namespace eng
