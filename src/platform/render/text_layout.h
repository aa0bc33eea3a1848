// Lays UTF-8 text out in UI pixels from the glyph atlas: line breaks at '\n', optional word
// wrap at spaces, nine alignments inside a rectangle. `rasterScale` is drawable pixels per UI
// pixel, so glyphs are rasterised sharp at any window size. No kerning.
#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/glyph_atlas.h"
#include "platform/render/render_frame.h"

namespace eng {

struct GlyphQuad {
    UiRect rect;      // UI pixels, y up
    glm::vec2 uvMin;  // atlas, top-left
    glm::vec2 uvMax;
};

class TextLayout {
public:
    // The atlas must outlive the layout.
    explicit TextLayout(GlyphAtlas& atlas) : mAtlas(atlas) {}

    // Width and height in UI pixels of the laid-out block; wrapWidth <= 0 means no wrapping.
    glm::vec2 measure(std::string_view text, float fontSize, float rasterScale = 1.0f, float wrapWidth = 0.0f);
    // Appends one quad per visible glyph to `out` (reusing its capacity).
    void layout(const UiText& text, std::string_view utf8, float rasterScale, std::vector<GlyphQuad>& out);

    // Decodes the code point at `pos` and moves `pos` past it; malformed bytes give U+FFFD.
    static char32_t nextCodePoint(std::string_view text, std::size_t& pos);

private:
    struct Line {
        std::size_t begin, end;  // bytes
        float width;             // UI pixels
    };
    // Splits into mLines; returns the pixel size used for rasterising.
    int breakLines(std::string_view text, float fontSize, float rasterScale, float wrapWidth);
    GlyphAtlas& mAtlas;
    std::vector<Line> mLines;
};

}  // namespace eng
