/*
 * Awake looks the renderer up once; LateUpdate advances the offset first and only then checks
 * whether there is a material to write it to.
 */
#include "track/scrolling_uv.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"

void ScrollingUv::Awake() { mRenderer = gameObject()->getComponent<eng::MeshRenderer>(); }

void ScrollingUv::LateUpdate() {
    // The sum is not wrapped: at the default rate x grows by 1 each second.
    uvOffset += uvAnimationRate * eng::Time::deltaTime();
    eng::MeshRenderer* r = mRenderer.get();
    ENG_CHECK(r, , "ScrollingUv: no renderer on '", gameObject()->name(), "'");
    if (!r->enabled()) return;
    eng::Material* m = r->materialAt(materialIndex);
    ENG_CHECK(m, , "ScrollingUv: '", gameObject()->name(), "' has no material ", materialIndex);
    m->setTextureOffset(textureName, uvOffset);
}
