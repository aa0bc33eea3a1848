/*
 * Answers read-only queries over a controller's flat arrays. A layer or state keeps only a start
 * and a count, and the range accessors cut that piece out of a shared array as a view, so a span
 * is usable only while the controller lives. Name lookups binary search hash tables that the
 * builder has sorted.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>

namespace eng {

std::span<const AnimTransition> AnimatorController::anyStateTransitions(int layer) const noexcept {
    if (layer < 0 || layer >= static_cast<int>(mLayers.size())) return {};
    const AnimLayer& l = mLayers[static_cast<size_t>(layer)];
    return std::span<const AnimTransition>(mTransitions).subspan(l.firstAnyTransition, l.anyTransitionCount);
}

std::span<const AnimTransition> AnimatorController::transitionsFrom(int state) const noexcept {
    if (state < 0 || state >= static_cast<int>(mStates.size())) return {};
    const AnimState& s = mStates[static_cast<size_t>(state)];
    return std::span<const AnimTransition>(mTransitions).subspan(s.firstTransition, s.transitionCount);
}

std::span<const AnimCondition> AnimatorController::conditions(const AnimTransition& transition) const noexcept {
    // The range comes from the caller's struct, not from a checked index, so it is tested first;
    // subspan past the end is undefined behaviour.
    if (transition.firstCondition + transition.conditionCount > mConditions.size()) return {};
    return std::span<const AnimCondition>(mConditions).subspan(transition.firstCondition, transition.conditionCount);
}

std::span<const AnimEvent> AnimatorController::events(int state) const noexcept {
    if (state < 0 || state >= static_cast<int>(mStates.size())) return {};
    const AnimState& s = mStates[static_cast<size_t>(state)];
    return std::span<const AnimEvent>(mEvents).subspan(s.firstEvent, s.eventCount);
}

int AnimatorController::findParameter(uint32_t hash) const noexcept { return find(mParameterIndex, hash); }
int AnimatorController::findState(uint32_t fullPathHash) const noexcept { return find(mStateIndex, fullPathHash); }
int AnimatorController::findLayer(uint32_t nameHash) const noexcept { return find(mLayerIndex, nameHash); }

int AnimatorController::find(const HashIndex& index, uint32_t hash) noexcept {
    // With hashes 10, 20 and 30, a search for 25 stops at 30, the equality test fails and the
    // result is -1.
    auto it = std::lower_bound(index.begin(), index.end(), hash,
                               [](const std::pair<uint32_t, int>& e, uint32_t h) { return e.first < h; });
    return (it != index.end() && it->first == hash) ? it->second : -1;
}

}  // namespace eng
