// Glyphs from a TrueType font file through stb_truetype, for the browser build (DejaVu Sans
// Bold, packaged with the page). Metrics follow what the desktop's SDL_ttf reports for the same
// font (ascent, descent and line skip rounded up to whole pixels), so text lays out alike.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/glyph_source.h"

namespace eng {

class StbGlyphSource final : public GlyphSource {
public:
    // Tries `path`, then `fallback` (skipped when empty); logs and renders nothing when neither opens.
    explicit StbGlyphSource(const std::string& path, const std::string& fallback = {});
    ~StbGlyphSource() override;
    StbGlyphSource(const StbGlyphSource&) = delete;
    StbGlyphSource& operator=(const StbGlyphSource&) = delete;

    bool ok() const { return mFont != nullptr; }
    const std::string& fontPath() const { return mPath; }
    bool rasterise(char32_t codePoint, int pixelSize, GlyphBitmap& out) override;
    FontMetrics metrics(int pixelSize) override;

private:
    struct Font;
    bool open(const std::string& path);
    std::vector<unsigned char> mData;  // stb_truetype reads the file in place
    std::unique_ptr<Font> mFont;
    std::vector<unsigned char> mScratch;
    std::string mPath;
};

}  // namespace eng
