// The world bend's offset "_Offset": bends right for 30 s from its start, then left for 30 s, and
// so on, moving the offset at most 0.04 (4D distance) per frame toward the side's goal. The run
// controller switches it off at the end of a run (on the object tagged "GameController"); off,
// the offset reads zero at once, while the curvature values of CurveController swing on.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

class curverSetter : public eng::Component {
public:
    static constexpr float kStepPerFrame = 0.04f;  // per rendered frame, whatever its length
    static constexpr float kSideSeconds = 30.0f;
    static constexpr glm::vec4 kRightCurve{18.0f, -12.0f, 0.0f, 0.0f};
    static constexpr glm::vec4 kLeftCurve{-18.0f, -12.0f, 0.0f, 0.0f};

    glm::vec4 curveOffsetValues{0.0f};
    glm::vec4 targetCurveVector{0.0f};

    // Aim right (left) and turn to the other side 30 s later.
    void BendToRightCurve();
    void BendToLeftCurve();

    void Start() override;
    void Update() override;
    void OnDisable() override;

    ENG_METHODS(curverSetter, eng::Component, ENG_METHOD(curverSetter, BendToRightCurve),
                ENG_METHOD(curverSetter, BendToLeftCurve))
};
