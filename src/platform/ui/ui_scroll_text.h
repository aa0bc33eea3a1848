// A scrolling block of text lines cut to its rectangle, for log views. Lines break at '\n' and,
// when too long for the width, at spaces (widths estimated from the font size, so the cut at the
// edge catches what the estimate misses). The mouse wheel over it and a drag that starts on it
// scroll it; scrolled to the end, it follows new lines as they arrive. Only the lines in view
// are put into the frame, so a long text costs what a screenful does.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/ui_sprite_ref.h"
#include "platform/ui/ui_widget.h"

namespace eng {

struct UiScrollTextDef {
    float fontSize = 18.0f;    // reference pixels
    float lineSpacing = 1.3f;  // line height in font sizes
    glm::vec4 colour{1.0f};
    glm::vec2 padding{12.0f, 8.0f};
    bool raycastTarget = true;  // takes the pointer, so drags on it scroll it and nothing below
};

class UiScrollText : public UiWidget {
public:
    UiScrollText() = default;
    explicit UiScrollText(const UiScrollTextDef& def);

    // Shown text: `source` when set (a string its owner keeps growing; only what was added since
    // the last frame is read again), otherwise `text`. Call invalidate() after changing either in
    // any other way than appending.
    const std::string* source = nullptr;
    std::string text;
    float fontSize = 18.0f;
    float lineSpacing = 1.3f;
    glm::vec2 padding{12.0f, 8.0f};
    // Widest a line may run before it breaks (reference pixels; 0: the widget's width).
    float maxTextWidth = 0.0f;
    // Estimated advance of one character, in font sizes (generous for bold text).
    float charWidth = 0.62f;
    // Lines that start with a prefix take its colour (warnings, errors).
    struct PrefixColour {
        std::string prefix;
        glm::vec4 colour{1.0f};
    };
    std::vector<PrefixColour> prefixColours;
    // Scroll bar, drawn at the right edge when the text is taller than the view.
    glm::vec4 barColour{1.0f, 1.0f, 1.0f, 0.45f};
    UiSpriteRef barSprite{"panel"};
    // Lines one wheel notch scrolls.
    float wheelLines = 3.0f;

    // Offset of the view from the text's top, reference pixels.
    float scroll() const { return mScroll; }
    void setScroll(float offset);
    void scrollToEnd();
    // Whether the view shows the last line (and so follows new ones).
    bool followsEnd() const { return mFollow; }
    float maxScroll() const;
    // Lines after breaking, as last laid out.
    int lineCount() const { return static_cast<int>(mLines.size()); }
    std::string_view line(int index) const;
    float lineHeight() const { return fontSize * lineSpacing; }
    // Forget the laid-out lines; the next frame reads the whole text again.
    void invalidate();

    void Update() override;
    void draw(UiDrawContext& ctx) override;

private:
    struct Line {
        uint32_t offset;
        uint32_t length;
        int colour;  // into prefixColours; -1 the widget's colour
    };
    const std::string& shown() const { return source ? *source : text; }
    // Brings the lines up to date with the text for a view `width` reference pixels wide.
    void layout(float width);
    void breakLine(std::string_view all, std::size_t begin, std::size_t end, int maxChars);
    bool pointerOnMe(glm::vec2 screen) const;
    // Screen pixels per reference pixel for this widget (1 without a layout).
    float screenScale() const;

    std::vector<Line> mLines;
    std::size_t mIndexed = 0;  // the text before this offset is laid out (whole lines only)
    const std::string* mIndexedFrom = nullptr;
    float mWrapWidth = -1.0f;
    float mViewHeight = 0.0f;  // reference pixels, as last drawn
    float mScroll = 0.0f;
    bool mFollow = true;
    bool mDragging = false;
    float mDragStartY = 0.0f;
    float mDragStartScroll = 0.0f;
};

}  // namespace eng
