/*
 * Breaks a growing text into lines, tracks a scroll offset measured down from the text's top, and
 * draws the rows in view plus a scroll bar. The lines are byte ranges into the shown string, not
 * copies. draw() brings them up to date through layout(), then records the view height and settles
 * the offset, so Update() and setScroll() work with the limits of the last drawn frame. mFollow
 * links the two: setScroll() sets it near the end, and draw() then keeps the view at the end as
 * text arrives.
 */
#include "platform/ui/ui_scroll_text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace eng {
namespace {

// Code points in a UTF-8 run (continuation bytes do not count).
int codePoints(std::string_view s) {
    int n = 0;
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Byte length of the first `count` code points of `s`.
std::size_t bytesOf(std::string_view s, int count) {
    std::size_t i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Stops only at a lead byte, so a multi-byte character is never cut in half.
            if (count == 0) break;
            --count;
        }
    }
    return i;
}

constexpr float kBarWidth = 8.0f;

}  // namespace

UiScrollText::UiScrollText(const UiScrollTextDef& def)
    : fontSize(def.fontSize), lineSpacing(def.lineSpacing), padding(def.padding) {
    colour = def.colour;
    raycastTarget = def.raycastTarget;
}

float UiScrollText::maxScroll() const {
    // 20 lines of 23.4 with padding 8 make 484; in a view of 200 the scroll can reach 284.
    const float content = static_cast<float>(mLines.size()) * lineHeight() + 2.0f * padding.y;
    return std::max(0.0f, content - mViewHeight);
}

void UiScrollText::setScroll(float offset) {
    const float top = maxScroll();
    mScroll = std::clamp(offset, 0.0f, top);
    // Within half a pixel of the end counts as the end. When everything fits, top is 0 and the
    // view follows.
    mFollow = mScroll >= top - 0.5f;
}

void UiScrollText::scrollToEnd() {
    mScroll = maxScroll();
    mFollow = true;
}

std::string_view UiScrollText::line(int index) const {
    if (index < 0 || index >= lineCount()) return {};
    const Line& l = mLines[static_cast<std::size_t>(index)];
    const std::string& all = shown();
    if (l.offset > all.size()) return {};
    return std::string_view(all).substr(l.offset, l.length);
}

void UiScrollText::invalidate() {
    mLines.clear();
    mIndexed = 0;
    // A width of -1 matches no real one, so the next layout() starts over.
    mWrapWidth = -1.0f;
}

void UiScrollText::breakLine(std::string_view all, std::size_t begin, std::size_t end, int maxChars) {
    int tint = -1;
    // The prefix is tested on the unbroken line, so wrapped rows keep the tint; the first match
    // wins.
    const std::string_view whole = all.substr(begin, end - begin);
    for (std::size_t i = 0; i < prefixColours.size(); ++i)
        if (!prefixColours[i].prefix.empty() && whole.starts_with(prefixColours[i].prefix)) {
            tint = static_cast<int>(i);
            break;
        }
    std::size_t at = begin;
    // Runs once even when begin equals end, so a blank line still takes a row.
    do {
        std::string_view rest = all.substr(at, end - at);
        std::size_t take = rest.size();
        if (codePoints(rest) > maxChars) {
            // Take 8 characters of "hello big world": the last space in the first 9 bytes is at 5,
            // past 8 / 3 = 2, so this row shows "hello" and the next starts at "big".
            take = bytesOf(rest, maxChars);
            // Break after the last space that fits, unless that leaves a sliver.
            const std::size_t space = rest.substr(0, take + 1).find_last_of(' ');
            if (space != std::string_view::npos && space > take / 3) take = space + 1;
        }
        std::size_t shownLength = take;
        while (shownLength > 0 && (rest[shownLength - 1] == ' ' || rest[shownLength - 1] == '\r')) --shownLength;
        mLines.push_back(Line{static_cast<uint32_t>(at), static_cast<uint32_t>(shownLength), tint});
        at += take;
    } while (at < end);
}

void UiScrollText::layout(float width) {
    const std::string& all = shown();
    if (mIndexedFrom != &all || all.size() < mIndexed || std::abs(width - mWrapWidth) > 0.5f) {
        const bool followed = mFollow;
        invalidate();
        mFollow = followed;
        mIndexedFrom = &all;
        mWrapWidth = width;
    }
    if (mIndexed == all.size()) return;
    // The last line may have grown since: lay it out again.
    while (!mLines.empty() && mLines.back().offset >= mIndexed) mLines.pop_back();
    const float advance = std::max(1.0f, fontSize * charWidth);
    // A view 400 wide with padding 12 at font size 18 gives 376 / 11.16, so 33 characters; the
    // minimum of 8 keeps each row moving forward in a very narrow view.
    const int maxChars = std::max(8, static_cast<int>((width - 2.0f * padding.x) / advance));
    std::size_t begin = mIndexed;
    while (begin < all.size()) {
        const std::size_t newline = all.find('\n', begin);
        const std::size_t end = newline == std::string::npos ? all.size() : newline;
        breakLine(all, begin, end, maxChars);
        if (newline == std::string::npos) break;  // unfinished: kept for the next look
        begin = newline + 1;
        // Moves only past a finished line. "ab\ncd" leaves it at 3; when "e\n" arrives, the row at
        // 3 is dropped and laid out again as "cde", and mIndexed becomes 7.
        mIndexed = begin;
    }
}

float UiScrollText::screenScale() const {
    const Canvas* canvas = nullptr;
    const UiPlacement p = RectTransform::placeInCanvas(*transform(), &canvas);
    return std::abs(p.scale.y) * (canvas ? canvas->scale() : 1.0f);
}

bool UiScrollText::pointerOnMe(glm::vec2 screen) const {
    // The hit may be a child of this widget, so its ancestors are searched too; an unrelated
    // object on top gives false.
    for (const GameObject* hit = UiSystem::instance().raycast(screen); hit;) {
        if (hit == gameObject()) return true;
        const Transform* parent = hit->transform()->parent();
        hit = parent ? parent->gameObject() : nullptr;
    }
    return false;
}

void UiScrollText::Update() {
    const glm::vec2 wheel = Input::mouseScrollDelta();
    if (wheel.y != 0.0f && pointerOnMe(Input::mousePosition())) setScroll(mScroll - wheel.y * wheelLines * lineHeight());
    if (Input::pointerDown() && pointerOnMe(Input::pointerPosition())) {
        mDragging = true;
        mDragStartY = Input::pointerPosition().y;
        mDragStartScroll = mScroll;
    }
    if (mDragging && Input::pointerHeld()) {
        // The offset is measured from where the drag began, not added up per frame: 60 screen
        // pixels at scale 2 scroll by 30.
        const float scale = screenScale();
        // Pointer y grows upwards: pulling the text up shows what comes after.
        setScroll(mDragStartScroll + (Input::pointerPosition().y - mDragStartY) / (scale > 0.0f ? scale : 1.0f));
    }
    if (!Input::pointerHeld()) mDragging = false;
}

void UiScrollText::draw(UiDrawContext& ctx) {
    if (ctx.scale <= 0.0f || ctx.rect.width <= 0.0f || ctx.rect.height <= 0.0f) return;
    const float width = ctx.rect.width / ctx.scale;
    layout(maxTextWidth > 0.0f ? std::min(width, maxTextWidth) : width);
    mViewHeight = ctx.rect.height / ctx.scale;
    if (mFollow) mScroll = maxScroll();
    mScroll = std::min(mScroll, maxScroll());

    const int clip = ctx.frame.addClip(ctx.rect);
    const float lineH = lineHeight();
    const float top = ctx.rect.y + ctx.rect.height;  // frame pixels, y up
    // Scroll 100 with padding 8, line height 23.4 and view 200 draws rows 3 to 12; rows partly in
    // view are cut by the clip.
    const int first = std::max(0, static_cast<int>((mScroll - padding.y) / lineH));
    const int last = std::min(lineCount(), static_cast<int>(std::ceil((mScroll + mViewHeight - padding.y) / lineH)));
    const glm::vec4 base = faded(colour, ctx.alpha);
    for (int i = first; i < last; ++i) {
        const Line& l = mLines[static_cast<std::size_t>(i)];
        if (l.length == 0) continue;
        const float y = top - (padding.y + static_cast<float>(i + 1) * lineH - mScroll) * ctx.scale;
        UiTextDef def;
        def.fontSize = fontSize * ctx.scale;
        def.colour = l.colour >= 0 ? faded(prefixColours[static_cast<std::size_t>(l.colour)].colour, ctx.alpha) : base;
        def.align = TextAlign::MiddleLeft;
        def.rect = UiRect{ctx.rect.x + padding.x * ctx.scale, y, ctx.rect.width - 2.0f * padding.x * ctx.scale, lineH * ctx.scale};
        def.clip = clip;
        ctx.frame.addText(line(i), def);
    }

    const float range = maxScroll();
    if (range <= 0.0f) return;
    const float content = mViewHeight + range;
    const float trackH = ctx.rect.height - 2.0f * padding.y * ctx.scale;
    // A view of 200 over 484 of content gives a track of 184 a thumb of about 76. It sits at the
    // top for scroll 0 and at the bottom for scroll equal to range.
    const float thumbH = std::max(trackH * mViewHeight / content, 24.0f * ctx.scale);
    const float thumbY = ctx.rect.y + padding.y * ctx.scale + (trackH - thumbH) * (1.0f - mScroll / range);
    UiQuad bar;
    bar.rect = UiRect{ctx.rect.x + ctx.rect.width - (kBarWidth + 4.0f) * ctx.scale, thumbY, kBarWidth * ctx.scale, thumbH};
    bar.colour = faded(barColour, ctx.alpha);
    bar.sprite = barSprite.id();
    bar.sliced = true;
    ctx.frame.add(bar);
}

}  // namespace eng
