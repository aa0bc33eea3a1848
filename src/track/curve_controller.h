// The world's slow swing: eases the global curvature values "_CurvatureX" and "_CurvatureY"
// toward targets that flip sides, X every 4 x TimeToChange seconds and Y every TimeToChange
// seconds, for as long as its scene lives (the repeating flips are never cancelled).
#pragma once
#include "platform/core/component.h"

class CurveController : public eng::Component {
public:
    float startX = 0.0f;         // curvature at the start
    float startY = 0.0f;
    float EndX = 0.0f;           // amplitudes the curvature swings between (+/-)
    float EndY = 0.0f;
    float SpeedToChange = 0.0f;  // share of the remaining way covered per second
    float TimeToChange = 0.0f;   // seconds between Y flips; X flips every 4 x this

    float CurveX = 0.0f;
    float CurveY = 0.0f;
    float TargetX = 0.0f;
    float TargetY = 0.0f;

    // Flip the X / Y target to the other side.
    void XCurve();
    void YCurve();

    void Start() override;
    void Update() override;

    ENG_METHODS(CurveController, eng::Component, ENG_METHOD(CurveController, XCurve),
                ENG_METHOD(CurveController, YCurve))
};
