// Keyboard and gamepad navigation among buttons: which rectangle a push in a direction lands on,
// and which button a panel shows focus on first. Pure geometry on screen rectangles (pixels,
// y up), so the rules can be tested without a UI; UiSystem keeps the focus and feeds these.
#pragma once
#include <span>

#include "platform/input/input.h"
#include "platform/render/render_frame.h"

namespace eng {

class UiFocus {
public:
    // The index in `rects` a push in `d` from `rects[from]` moves to; -1 when nothing lies that
    // way (focus stays put: no wrapping). A rectangle counts when its centre lies past the
    // focused one's centre in `d` and it either overlaps the focused one across the push (same
    // row for left/right, same column for up/down) or lies within 45 degrees of the push. The
    // overlapping ones come first, nearest edge gap first (gaps within a quarter of the focused
    // button's size tie, and the one more straight ahead wins); otherwise the nearest by
    // distance along the push plus twice the distance across it.
    static int neighbour(std::span<const UiRect> rects, int from, Direction d);
    // The button a panel focuses first: the largest (the panel's main action), ties going to
    // the top-most, then the left-most; -1 for none.
    static int first(std::span<const UiRect> rects);
};

}  // namespace eng
