// A flickering face: about every `change` seconds it draws a number from [0, 100) and shows
// `Face2` on material 1 of its object's renderer when the draw is above `eStab`, `Face1`
// otherwise (with the defaults, Face2 four times in a hundred).
#pragma once
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/render_frame.h"

namespace eng {
class MeshRenderer;
}

class Swap_Tex : public eng::Component {
public:
    static constexpr int kFaceMaterial = 1;

    eng::TextureId Face1 = 0;
    eng::TextureId Face2 = 0;
    int swp = 0;         // the last draw
    float ctime = 0.0f;  // seconds since the last decision
    float change = 0.1f;
    int eStab = 95;

    // One decision with the draw `draw`: records it and sets the face.
    void showFace(int draw);

    void Awake() override;
    void Update() override;

private:
    eng::Handle<eng::MeshRenderer> mRenderer;
};
