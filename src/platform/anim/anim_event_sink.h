// Receiver of animation events raised while an AnimatorRuntime advances.
// The runtime passes the method name stored in the shared controller; the view is valid for as
// long as that controller lives. Routing the name to a component method is the receiver's job.
#pragma once
#include <string_view>

namespace eng {

struct AnimEventSink {
    virtual ~AnimEventSink() = default;
    // Called during AnimatorRuntime::update, once per event crossing; must not throw.
    virtual void onAnimationEvent(std::string_view method) = 0;
};

}  // namespace eng
