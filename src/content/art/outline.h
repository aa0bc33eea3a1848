// High contrast marks what the cat must see at a glance, obstacles and pickups, for the
// renderer's outline: every mesh renderer under `root` draws it while the player has it on.
#pragma once
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace content::art {

inline eng::GameObject* outlined(eng::GameObject* root) {
    if (!root) return root;
    std::vector<eng::MeshRenderer*> renderers;
    root->getComponentsInChildren(renderers, true);
    for (eng::MeshRenderer* r : renderers) r->outline = true;
    return root;
}

}  // namespace content::art
