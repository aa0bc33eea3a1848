// Renderer components: a mesh from the mesh library, a material and the visibility the cameras
// saw last frame. Became-visible and became-invisible go to every component of the object.
// Further parts, each a mesh with its own material, are materials 1, 2, ... of the renderer
// (a sign's board and its face): drawn with the same pose and culled as one.
#pragma once
#include <array>
#include <string_view>
#include <vector>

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

// A further mesh of a renderer with its own material.
struct MeshPart {
    MeshId mesh = 0;
    Material material;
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
    // Materials 1, 2, ...; set them before the renderer is first culled (they widen its bounds).
    // Instanced renderers draw material 0 only.
    std::vector<MeshPart> parts;
    bool bend = true;
    bool instanced = false;
    // Drawn with the high-contrast outline while the player has it on (obstacles and pickups).
    bool outline = false;

    // Material `index`: 0 is `material`, then the parts' in order; nullptr past the last.
    Material* materialAt(int index);
    int materialCount() const { return 1 + static_cast<int>(parts.size()); }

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
