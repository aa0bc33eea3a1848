// Holds the pressed and released looks of the shared button; registers itself in Static each time
// it becomes active. Nothing in the game reads them yet.
#pragma once
#include "platform/core/component.h"
#include "platform/core/static_reset.h"
#include "platform/render/render_frame.h"

class SameButtonTextures : public eng::Component {
public:
    ENG_STATIC_INSTANCE(SameButtonTextures, Static)

    eng::TextureId SameButtonDown = 0;
    eng::TextureId SameButtonUp = 0;

    void OnEnable() override;
};
