/*
 * Tracks the registered renderers and cameras, decides which renderers are visible and turns those
 * into a RenderFrame. cull() has to run before render(), because it sets the mVisible flags that
 * buildFrame() reads. Plain renderers become one draw item per mesh, instanced ones are sorted and
 * merged into batches, and contributors append after the scene. The lists hold raw pointers, so
 * whatever registers must be removed before it is freed.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <cstring>

#include "platform/app/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/math_util.h"
#include "platform/core/static_reset.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/mesh_renderer.h"

namespace eng {

ENG_RESET_STATICS(&RenderSystem::reset);
namespace {

// Mesh in the upper 32 bits, colour as 8-bit rgba in the lower, so sorting by key brings equal
// pairs together. Colour (1, 0.5, 0, 1) packs to 0xFF7F00FF. Clamping first keeps a channel from
// spilling into its neighbour.
uint64_t batchKey(const MeshRenderer* r) {
    const glm::vec4 c = clamp01(r->material.colour) * 255.0f;
    const uint32_t rgba = (static_cast<uint32_t>(c.r) << 24) | (static_cast<uint32_t>(c.g) << 16) |
                          (static_cast<uint32_t>(c.b) << 8) | static_cast<uint32_t>(c.a);
    return (static_cast<uint64_t>(r->mesh) << 32) | rgba;
}

// A plain pointer rather than a function static, so reset() can tell whether the system exists
// without creating it.
RenderSystem* gInstance = nullptr;

}  // namespace

RenderSystem& RenderSystem::instance() {
    if (!gInstance) {
        gInstance = new RenderSystem();
    }
    return *gInstance;
}

// Held outside the instance, so reset() leaves the loaded libraries alone.
MeshLibrary& RenderSystem::meshes() {
    static MeshLibrary lib;
    return lib;
}

TextureLibrary& RenderSystem::textures() {
    static TextureLibrary lib;
    return lib;
}

ShaderGlobals& RenderSystem::globals() { return instance().mFrame.globals; }

void RenderSystem::add(MeshRenderer* r) {
    if (r->mIndex >= 0) return;
    r->mIndex = static_cast<int>(mRenderers.size());
    mRenderers.push_back(r);
}

// Constant time: the last renderer moves into the gap, so [A, B, C] without A becomes [C, B].
// Clearing r's index comes after updating last's, since both may be the same renderer.
void RenderSystem::remove(MeshRenderer* r) {
    if (r->mIndex < 0) return;
    const int i = r->mIndex;
    MeshRenderer* last = mRenderers.back();
    mRenderers[i] = last;
    last->mIndex = i;
    mRenderers.pop_back();
    r->mIndex = -1;
    // NOTE: no became-invisible on disable: pooled objects are hidden by deactivation and must
    // not react as if they had scrolled out of view.
    r->mVisible = false;
}

void RenderSystem::add(Camera* c) {
    if (std::find(mCameras.begin(), mCameras.end(), c) == mCameras.end()) mCameras.push_back(c);
    // Stable, so cameras of equal depth keep the order they had.
    std::stable_sort(mCameras.begin(), mCameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void RenderSystem::remove(Camera* c) { mCameras.erase(std::remove(mCameras.begin(), mCameras.end(), c), mCameras.end()); }

void RenderSystem::addContributor(FrameContributor* c) {
    if (std::find(mContributors.begin(), mContributors.end(), c) == mContributors.end()) mContributors.push_back(c);
}
void RenderSystem::removeContributor(FrameContributor* c) {
    mContributors.erase(std::remove(mContributors.begin(), mContributors.end(), c), mContributors.end());
}

void RenderSystem::cull() {
    for (MeshRenderer* r : mRenderers) r->mSeenThisFrame = false;
    // Index loops: pre-cull hooks may enable or disable things.
    for (std::size_t ci = 0; ci < mCameras.size(); ++ci) {
        Camera* cam = mCameras[ci];
        GameObject* camObject = cam->gameObject();
        for (std::size_t k = 0; k < camObject->components().size(); ++k) camObject->components()[k]->OnPreCull();
        // Built after the pre-cull hooks, so a camera they move is culled from its new place.
        const Frustum frustum = Frustum::fromMatrix(cam->projectionMatrix() * cam->viewMatrix());
        for (MeshRenderer* r : mRenderers) {
            if (r->mSeenThisFrame || !r->enabled()) continue;
            if (frustum.intersects(r->cachedWorldBounds())) r->mSeenThisFrame = true;
        }
    }
    mChanged.clear();
    mVisibleCount = 0;
    for (MeshRenderer* r : mRenderers) {
        const bool seen = r->mSeenThisFrame && r->enabled();
        mVisibleCount += seen ? 1 : 0;
        // Changes are only collected here; callbacks may add or remove renderers, which would
        // break a loop over mRenderers.
        if (seen != r->mVisible) mChanged.push_back(r);
    }
    for (MeshRenderer* r : mChanged) {
        // remove() has already cleared mVisible, so the flip below would mark a removed renderer
        // visible.
        if (r->mIndex < 0 || r->isDestroyed()) continue;  // removed by an earlier callback
        r->mVisible = !r->mVisible;
        GameObject* o = r->gameObject();
        for (std::size_t k = 0; k < o->components().size(); ++k) {
            Component* c = o->components()[k].get();
            if (c->isDestroyed()) continue;
            if (r->mVisible) {
                c->OnBecameVisible();
            } else {
                c->OnBecameInvisible();
            }
        }
    }
}

void RenderSystem::render() {
    Camera* cam = Camera::main();
    if (cam) {
        GameObject* camObject = cam->gameObject();
        for (std::size_t k = 0; k < camObject->components().size(); ++k) camObject->components()[k]->OnPreRender();
    }
    // Comes after the hook, which headless runs need as well.
    if (!buildFrames) return;
    mFrame.clear();
    if (cam && !cam->isDestroyed()) buildFrame(*cam);
    // Runs without a main camera too. A contributor must not add or remove contributors here, as
    // that changes the list being walked.
    for (FrameContributor* c : mContributors) c->contribute(mFrame);
}

void RenderSystem::buildFrame(const Camera& cam) {
    mFrame.camera.view = cam.viewMatrix();
    mFrame.camera.fovDegrees = cam.fieldOfView;
    mFrame.camera.aspect = cam.effectiveAspect();
    mFrame.camera.nearPlane = cam.nearClipPlane;
    mFrame.camera.farPlane = cam.farClipPlane;
    mFrame.camera.position = cam.transform()->position();
    mFrame.clearColour = cam.backgroundColour;
    mInstanced.clear();
    for (const MeshRenderer* r : mRenderers) {
        if (!r->mVisible || r->mesh == 0) continue;
        if (r->instanced) {
            mInstanced.emplace_back(batchKey(r), r);
            continue;
        }
        DrawItem item;
        item.mesh = r->mesh;
        item.model = r->transform()->localToWorldMatrix();
        item.colour = r->material.colour;
        item.texture = r->material.texture;
        item.textureOffset = r->material.textureOffset("_MainTex");
        item.bend = r->bend;
        item.outline = r->outline;
        mFrame.add(item);
        // Parts reuse the item, so they share the renderer's model matrix and bend.
        for (const MeshPart& part : r->parts) {
            if (part.mesh == 0) continue;
            item.mesh = part.mesh;
            item.colour = part.material.colour;
            item.texture = part.material.texture;
            item.textureOffset = part.material.textureOffset("_MainTex");
            mFrame.add(item);
        }
    }
    std::sort(mInstanced.begin(), mInstanced.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->outline < b.second->outline;
    });
    // Each pass takes one run of equal key and outline, i to j: keys A, A, B give two batches, of
    // 2 and 1 matrices.
    for (std::size_t i = 0; i < mInstanced.size();) {
        std::size_t j = i;
        mScratchMatrices.clear();
        while (j < mInstanced.size() && mInstanced[j].first == mInstanced[i].first &&
               mInstanced[j].second->outline == mInstanced[i].second->outline) {
            mScratchMatrices.push_back(mInstanced[j].second->transform()->localToWorldMatrix());
            ++j;
        }
        // The first renderer of the run supplies the batch's colour, texture and bend.
        const MeshRenderer* r = mInstanced[i].second;
        mFrame.addBatch(r->mesh, mScratchMatrices, r->material.colour, r->material.texture, r->bend, r->outline);
        i = j;
    }
}

void RenderSystem::reset() {
    if (!gInstance) return;
    // Marks them unregistered, so a later remove() returns early instead of indexing the emptied
    // list.
    for (MeshRenderer* r : gInstance->mRenderers) r->mIndex = -1;
    gInstance->mRenderers.clear();
    gInstance->mCameras.clear();
    gInstance->mChanged.clear();
    gInstance->mContributors.clear();
    gInstance->mFrame.clear();
    // RenderFrame::clear() keeps these settings, so they are restored one by one.
    gInstance->mFrame.globals.clear();
    gInstance->mFrame.bendScale = RenderFrame{}.bendScale;
    gInstance->mFrame.outlineColour = RenderFrame{}.outlineColour;
    gInstance->buildFrames = false;
}

}  // namespace eng
