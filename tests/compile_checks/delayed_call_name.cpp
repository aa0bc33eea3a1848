// Compiled by CTest, not linked: the method names given to delayed calls must exist. Built with
// LC_SELF_NAME / LC_CLASS_NAME set to Ring it compiles; set to a name the class lacks it must not.
#include "platform/core/component.h"

class Timer : public eng::Component {
public:
    void Ring() {}
    void Start() override {
        invoke(ENG_SELF(LC_SELF_NAME), 1.0f);
        cancelInvoke(ENG_NAME(Timer, LC_CLASS_NAME));
    }

    ENG_METHODS(Timer, eng::Component, ENG_METHOD(Timer, Ring))
};
