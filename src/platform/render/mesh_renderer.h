// Renderer components: a mesh from the mesh library, a material and the visibility the cameras
// saw last frame. Became-visible and became-invisible go to every component of the object.
#pragma once
#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/render/mesh_data.h"
#include "platform/render/mesh_library.h"
#include "platform/render/render_frame.h"

namespace eng {

// Colour, texture and per-texture offsets; "_MainTex" is the main texture's name.
struct Material {
    glm::vec4 colour{1.0f};
    TextureId texture = 0;

    void setTextureOffset(std::string_view textureName, glm::vec2 offset);
    glm::vec2 textureOffset(std::string_view textureName = "_MainTex") const;

private:
    struct Offset {
        std::array<char, 24> name{};
        glm::vec2 value{0.0f};
    };
    std::array<Offset, 4> mOffsets{};
    int mCount = 0;
};

struct MeshRendererDef {
    MeshId mesh = 0;
    glm::vec4 colour{1.0f};
    TextureId texture = 0;
    bool bend = true;       // follows the world bend
    bool instanced = false;  // drawn in one batch with every other instanced renderer of its mesh and colour
};

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(const MeshRendererDef& def);

    MeshId mesh = 0;
    Material material;
    bool bend = true;
    bool instanced = false;

    // Local-space bounds; taken from the mesh when not set.
    void setLocalBounds(const Bounds& b) {
        mBounds = b;
        mHasBounds = true;
        mWorldStamp = 0;
    }
    Bounds localBounds() const;
    Bounds worldBounds() const;
    bool isVisible() const { return mVisible; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class RenderSystem;
    // World bounds, recomputed only when the transform's stamp or the local bounds change.
    const Bounds& cachedWorldBounds();
    Bounds mBounds{};
    Bounds mWorldBounds{};
    uint32_t mWorldStamp = 0;
    bool mHasBounds = false;
    bool mVisible = false;
    bool mSeenThisFrame = false;
    int mIndex = -1;  // in the render system's list
};

}  // namespace eng
