/*
 * Opens a TrueType font with SDL_ttf and turns single glyphs into tightly cropped 8-bit alpha
 * bitmaps. One font handle serves every size: metrics() and rasterise() both go through useSize(),
 * which resizes the handle when the request differs from the last one. The same check makes both
 * give up early when no font could be opened.
 */
#include "platform/backend/sdl_gles3/ttf_glyph_source.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/log.h"

namespace eng {

TtfGlyphSource::TtfGlyphSource(const std::string& path, const std::string& fallback) {
    if (TTF_Init() != 0) {
        Log::error(logText("font: SDL_ttf init failed: ", TTF_GetError()));
        return;
    }
    // Kept apart from mFont so the destructor balances TTF_Init even when neither font opens.
    mTtfInit = true;
    constexpr int openSize = 32;
    for (const std::string* p : {&path, &fallback}) {
        mFont = TTF_OpenFont(p->c_str(), openSize);
        if (mFont) {
            mPath = *p;
            mSize = openSize;
            TTF_SetFontHinting(mFont, TTF_HINTING_LIGHT);
            return;
        }
        Log::warning(logText("font: cannot open '", *p, "'"));
    }
    Log::error("font: no font, text will not be drawn");
}

TtfGlyphSource::~TtfGlyphSource() {
    // The font must be closed while SDL_ttf is still running, so before TTF_Quit.
    if (mFont) TTF_CloseFont(mFont);
    if (mTtfInit) TTF_Quit();
}

bool TtfGlyphSource::useSize(int pixelSize) {
    if (!mFont || pixelSize <= 0) return false;
    if (pixelSize == mSize) return true;
    if (TTF_SetFontSize(mFont, pixelSize) != 0) return false;
    // Updated only on success, since mSize must match the handle for the shortcut above to hold.
    mSize = pixelSize;
    return true;
}

FontMetrics TtfGlyphSource::metrics(int pixelSize) {
    if (!useSize(pixelSize)) return {};
    // SDL_ttf gives the descent as a negative offset from the baseline; negated, -7 becomes a
    // depth of 7.
    return {static_cast<float>(TTF_FontAscent(mFont)), static_cast<float>(-TTF_FontDescent(mFont)),
            static_cast<float>(TTF_FontLineSkip(mFont))};
}

bool TtfGlyphSource::rasterise(char32_t codePoint, int pixelSize, GlyphBitmap& out) {
    if (!useSize(pixelSize) || !TTF_GlyphIsProvided32(mFont, static_cast<Uint32>(codePoint))) return false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(mFont, static_cast<Uint32>(codePoint), &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
    out.advance = static_cast<float>(advance);
    // Cleared first, so a blank glyph returns its advance without a bitmap left from an earlier
    // use of out.
    out.width = out.height = out.bearingX = out.bearingY = 0;
    out.alpha.clear();
    if (maxX <= minX || maxY <= minY) return true;  // blank, such as a space

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(mFont, static_cast<Uint32>(codePoint), SDL_Color{255, 255, 255, 255});
    if (!rendered) return true;
    // A fixed 32-bit layout puts alpha in the top byte, which alphaAt relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!s) return true;
    // The surface is a text line holding one glyph: its top row is `ascent` above the baseline
    // and the pen starts at its left edge (or at -minX when the glyph reaches left of the pen).
    // Crop it to the inked texels.
    SDL_LockSurface(s);
    // The bounds start inverted, so the first inked texel sets all four; with no ink, right stays
    // -1 and the crop is skipped.
    int left = s->w, right = -1, top = s->h, bottom = -1;
    const auto alphaAt = [&](int x, int y) {
        // The pitch is in bytes and may include padding, so the row is found in bytes and only
        // then indexed by pixel.
        const Uint32 px = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
        return static_cast<uint8_t>(px >> 24);
    };
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (alphaAt(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right >= left && bottom >= top) {
        // Both bounds are inclusive: left 3 and right 10 make a width of 8.
        out.width = right - left + 1;
        out.height = bottom - top + 1;
        // Moves the column from surface to pen coordinates: with minX -2 and ink from column 0,
        // the bearing is -2.
        out.bearingX = left + std::min(0, minX);
        // Distance from the baseline up to the top inked row: ascent 30 and top 8 give 22.
        out.bearingY = TTF_FontAscent(mFont) - top;
        out.alpha.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)] =
                    alphaAt(left + x, top + y);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

}  // namespace eng
