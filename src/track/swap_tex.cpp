/*
 * Update counts time up to `change`, then passes a fresh draw to showFace, which can also be
 * called directly with a chosen draw.
 */
#include "track/swap_tex.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"

namespace {
constexpr int kDrawEnd = 100;  // draws are 0..99
}

void Swap_Tex::Awake() { mRenderer = gameObject()->getComponent<eng::MeshRenderer>(); }

void Swap_Tex::Update() {
    // The test comes before the addition: with 0.05 s frames and `change` 0.1, two frames count
    // and the third decides.
    if (ctime < change) {
        ctime += eng::Time::deltaTime();
        return;
    }
    showFace(eng::Random::range(0, kDrawEnd));
    ctime = 0.0f;
}

void Swap_Tex::showFace(int draw) {
    swp = draw;
    eng::MeshRenderer* r = mRenderer.get();
    eng::Material* face = r ? r->materialAt(kFaceMaterial) : nullptr;
    ENG_CHECK(face, , "Swap_Tex: '", gameObject()->name(), "' has no renderer with a material 1");
    // The comparison is strict: with eStab 95, a draw of 95 still shows Face1.
    face->texture = swp > eStab ? Face2 : Face1;
}
