// Fades a UI hierarchy in each time it becomes active: every image and text starts invisible,
// then the images fade in over TimeToFadeIN real seconds while the texts are back at once.
#pragma once

#include "platform/core/component.h"

class PimUIFadeOutNIn : public eng::Component {
public:
    // Real seconds the images take to fade in.
    float TimeToFadeIN = 4.0f;
    int enabledCount = 0;

    // Images fade to full over TimeToFadeIN, texts show at once.
    void fadeIn();

    void OnEnable() override;
    void Start() override;

    ENG_METHODS(PimUIFadeOutNIn, eng::Component, ENG_METHOD(PimUIFadeOutNIn, fadeIn))

private:
    // Everything to transparent at once, then fadeIn().
    void startUp();
};
