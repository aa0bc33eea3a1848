// A frame-rate label: counts frames and, every f_UpdateInterval seconds of real time, shows the
// frames per second over that interval as decimal text ("59.8 fps"), so it changes at most
// twice a second by default.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace eng {
class UiLabel;
}

class Fps : public eng::Component {
public:
    // What the label's text looks like; textColor is applied to it before the first frame.
    struct TextStyle {
        glm::vec4 textColor{1.0f};
    };

    glm::vec4 textColor{1.0f};
    eng::UiLabel* fps = nullptr;
    float f_UpdateInterval = 0.5f;
    float f_LastInterval = 0.0f;
    int i_Frames = 0;
    float f_Fps = 0.0f;
    TextStyle style;

    void Start() override;
    void Update() override;
};
