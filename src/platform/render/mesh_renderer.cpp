/*
 * Holds what a renderer draws and works out the boxes used to cull it. Local bounds come from an
 * explicit box or from the meshes, are carried through the transform, and are cached against its
 * change stamp. Enabling and disabling the component adds it to and removes it from the render
 * system's list.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/render_system.h"

namespace eng {

void Material::setTextureOffset(std::string_view textureName, glm::vec2 offset) {
    // Known names are updated first, so this still works when the table is full.
    for (int i = 0; i < mCount; ++i)
        if (textureName == mOffsets[i].name.data()) {
            mOffsets[i].value = offset;
            return;
        }
    // There are four slots, and a name may have at most 23 characters, leaving room for the
    // terminator.
    if (mCount >= static_cast<int>(mOffsets.size()) || textureName.size() >= mOffsets[0].name.size()) {
        Log::warning("render: too many texture offsets on one material");
        return;
    }
    Offset& o = mOffsets[mCount++];
    // A string_view need not end in a null, so copy by length and terminate by hand.
    std::memcpy(o.name.data(), textureName.data(), textureName.size());
    o.name[textureName.size()] = '\0';
    o.value = offset;
}

glm::vec2 Material::textureOffset(std::string_view textureName) const {
    for (int i = 0; i < mCount; ++i)
        if (textureName == mOffsets[i].name.data()) return mOffsets[i].value;
    return glm::vec2(0.0f);
}

MeshRenderer::MeshRenderer(const MeshRendererDef& def) : mesh(def.mesh), bend(def.bend), instanced(def.instanced) {
    material.colour = def.colour;
    material.texture = def.texture;
}

Material* MeshRenderer::materialAt(int index) {
    if (index == 0) return &material;
    // With two parts the valid indices are 0, 1 and 2; part k sits at index k + 1.
    if (index < 0 || index > static_cast<int>(parts.size())) return nullptr;
    return &parts[static_cast<std::size_t>(index - 1)].material;
}

Bounds MeshRenderer::localBounds() const {
    if (mHasBounds) return mBounds;
    const MeshLibrary& lib = RenderSystem::meshes();
    const MeshData* m = lib.get(mesh);
    // Without a main mesh, a unit cube around the origin stands in.
    if (!m) return Bounds{glm::vec3(-0.5f), glm::vec3(0.5f)};
    Bounds b = m->bounds;
    for (const MeshPart& part : parts)
        if (const MeshData* pm = lib.get(part.mesh)) {
            b.min = glm::min(b.min, pm->bounds.min);
            b.max = glm::max(b.max, pm->bounds.max);
        }
    return b;
}

Bounds MeshRenderer::worldBounds() const {
    const Bounds local = localBounds();
    const glm::mat4& m = transform()->localToWorldMatrix();
    // Move the centre as a point, then add up how far each local axis reaches along each world
    // axis. Absolute values give the tightest world box around the turned box: half-size (1, 0.5,
    // 0.5) turned 90 degrees about y becomes (0.5, 0.5, 1).
    const glm::vec3 c = glm::vec3(m * glm::vec4(local.center(), 1.0f));
    const glm::vec3 e = local.size() * 0.5f;
    glm::vec3 ext(0.0f);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) ext[row] += std::fabs(m[col][row]) * e[col];
    return Bounds{c - ext, c + ext};
}

const Bounds& MeshRenderer::cachedWorldBounds() {
    const uint32_t stamp = transform()->changeStamp();
    // Zero marks the cache as stale, which is how setLocalBounds() forces a new box while the
    // transform stands still.
    if (stamp != mWorldStamp || mWorldStamp == 0) {
        mWorldBounds = worldBounds();
        mWorldStamp = stamp;
    }
    return mWorldBounds;
}

void MeshRenderer::OnEnable() { RenderSystem::instance().add(this); }
void MeshRenderer::OnDisable() { RenderSystem::instance().remove(this); }
void MeshRenderer::OnDestroy() { RenderSystem::instance().remove(this); }

}  // namespace eng
