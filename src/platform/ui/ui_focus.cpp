#include "platform/ui/ui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>

namespace eng {
namespace {

// Sub-pixel differences are layout noise, not a direction.
constexpr float kEpsilon = 0.5f;

glm::vec2 centre(const UiRect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

glm::vec2 axis(Direction d) {
    switch (d) {
        case Direction::Left: return {-1.0f, 0.0f};
        case Direction::Right: return {1.0f, 0.0f};
        case Direction::Up: return {0.0f, 1.0f};
        case Direction::Down: return {0.0f, -1.0f};
    }
    return {0.0f, 0.0f};
}

// The rectangle's extent along `a` (a unit axis): [min, max] of the projection.
glm::vec2 extent(const UiRect& r, glm::vec2 a) {
    const float p0 = glm::dot(glm::vec2(r.x, r.y), a);
    const float p1 = glm::dot(glm::vec2(r.x + r.width, r.y + r.height), a);
    return {std::min(p0, p1), std::max(p0, p1)};
}

}  // namespace

int UiFocus::neighbour(std::span<const UiRect> rects, int from, Direction d) {
    if (from < 0 || from >= static_cast<int>(rects.size())) return -1;
    const glm::vec2 along = axis(d);
    const glm::vec2 across{along.y, -along.x};
    const UiRect& here = rects[static_cast<std::size_t>(from)];
    const glm::vec2 c = centre(here);
    const glm::vec2 hereAlong = extent(here, along);
    const glm::vec2 hereAcross = extent(here, across);

    int best = -1;
    bool bestInBeam = false;
    float bestScore = std::numeric_limits<float>::max();
    float bestTie = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        if (i == from) continue;
        const UiRect& r = rects[static_cast<std::size_t>(i)];
        const glm::vec2 v = centre(r) - c;
        const float forward = glm::dot(v, along);
        if (forward <= kEpsilon) continue;
        const float sideways = std::fabs(glm::dot(v, across));
        const glm::vec2 rAcross = extent(r, across);
        const bool inBeam = rAcross.x < hereAcross.y - kEpsilon && rAcross.y > hereAcross.x + kEpsilon;
        // Further off to the side than ahead is another direction's button.
        if (!inBeam && sideways > forward) continue;
        float score = 0.0f;
        float tie = sideways;
        if (inBeam) {
            score = std::max(0.0f, extent(r, along).x - hereAlong.y);
        } else {
            score = forward + 2.0f * sideways;
            tie = forward;
        }
        // Gaps that differ by less than a quarter of the focused button count as the same row,
        // so a few pixels of layout do not beat being straight ahead.
        const float slack = inBeam ? 0.25f * (hereAlong.y - hereAlong.x) : 0.0f;
        const bool better = inBeam != bestInBeam                 ? inBeam
                            : std::fabs(score - bestScore) > slack ? score < bestScore
                                                                   : tie < bestTie;
        if (best < 0 || better) {
            best = i;
            bestInBeam = inBeam;
            bestScore = score;
            bestTie = tie;
        }
    }
    return best;
}

int UiFocus::first(std::span<const UiRect> rects) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        const UiRect& r = rects[static_cast<std::size_t>(i)];
        if (best < 0) {
            best = i;
            continue;
        }
        const UiRect& b = rects[static_cast<std::size_t>(best)];
        const float area = r.width * r.height, bestArea = b.width * b.height;
        // Sizes within 2% count as the same: twin buttons side by side.
        const float slack = 0.02f * std::max(area, bestArea);
        if (std::fabs(area - bestArea) > slack) {
            if (area > bestArea) best = i;
            continue;
        }
        const float top = r.y + r.height, bestTop = b.y + b.height;
        if (std::fabs(top - bestTop) > kEpsilon ? top > bestTop : r.x < b.x) best = i;
    }
    return best;
}

}  // namespace eng
