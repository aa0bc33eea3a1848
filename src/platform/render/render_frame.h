// The flat description of one frame that the scene fills and the renderer draws: camera, light,
// fog, global shader values, mesh draws, instanced batches, particles and the UI in draw order.
// Rebuild it every frame after clear(), which keeps every vector's capacity, so a steady frame
// allocates nothing. The renderer never keeps pointers into it past draw().
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh_library.h"
#include "platform/render/shader_globals.h"

namespace eng {

// Renderer texture handle; 0 is "no texture" (plain white).
using TextureId = uint32_t;

struct CameraView {
    glm::mat4 view{1.0f};
    float fovDegrees = 60.0f;  // vertical
    float aspect = 0.0f;       // width / height; 0 uses the drawable's
    float nearPlane = 0.1f;
    float farPlane = 300.0f;
    glm::vec3 position{0.0f};
};

struct LightSettings {
    glm::vec3 direction{-0.35f, -1.0f, 0.55f};  // the way the light travels, world space: down and ahead, from behind the camera
    glm::vec3 colour{0.75f, 0.75f, 0.7f};
    glm::vec3 ambient{0.4f, 0.4f, 0.45f};
};

// Linear fog on the distance from the camera (metres).
struct FogSettings {
    bool enabled = true;
    glm::vec3 colour{0.62f, 0.8f, 0.95f};  // matches the default clear colour
    float start = 60.0f;
    float end = 200.0f;
};

struct DrawItem {
    MeshId mesh = 0;
    glm::mat4 model{1.0f};
    glm::vec4 colour{1.0f};  // alpha below 1 draws blended, after the opaque items
    TextureId texture = 0;
    glm::vec2 textureOffset{0.0f};  // added to the mesh uvs; textures repeat
    bool bend = true;               // follow the world bend
};

// Many copies of one mesh in one draw call (coins); the matrices live in the frame.
struct InstancedBatch {
    MeshId mesh = 0;
    glm::vec4 colour{1.0f};
    TextureId texture = 0;
    bool bend = true;
    uint32_t firstMatrix = 0;  // into RenderFrame::instanceMatrices
    uint32_t matrixCount = 0;
};

// How a particle's sprite looks: a soft round blob, or a four-pointed twinkle with a soft core.
enum class ParticleShape : uint8_t { Soft, Sparkle };
// Alpha covers what is behind; additive only brightens it (sparks, flames, glints).
enum class ParticleBlend : uint8_t { Alpha, Additive };

// One camera-facing particle. Drawn after the world's geometry, blended, depth-tested but not
// depth-written, bent and fogged like the world.
struct ParticleSprite {
    glm::vec3 position{0.0f};  // world, metres
    float size = 0.1f;         // width across, metres
    glm::vec4 colour{1.0f};    // straight (not premultiplied) alpha
    float rotation = 0.0f;     // radians about the view direction
    ParticleShape shape = ParticleShape::Soft;
    ParticleBlend blend = ParticleBlend::Alpha;
    bool bend = true;  // follow the world bend
};

// UI rectangle in UI pixels, y up, origin at the bottom-left.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Horizontal fills from the left, vertical from the bottom, radial clockwise from the top.
enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };

enum class TextAlign : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct UiQuad {
    UiRect rect{};
    glm::vec4 colour{1.0f};
    int sprite = -1;  // sprite atlas id; -1 draws a plain colour rectangle
    // Stretch the sprite's corners or keep them (nine-slice); only sprites with a border slice.
    bool sliced = false;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;  // 0..1
    int text = -1;            // >= 0: this entry only places texts[text] in the draw order
    int clip = -1;            // >= 0: drawn only inside RenderFrame::uiClips[clip] (scroll views)
    // A whole texture of the texture library instead of a sprite (0: the sprite), with a uv offset.
    TextureId texture = 0;
    glm::vec2 uvOffset{0.0f};
    // Radians counter-clockwise about the rectangle's centre (spinners); fills and slices ignore it.
    float rotation = 0.0f;
};

struct UiText {
    uint32_t offset = 0;  // into RenderFrame::textStorage, UTF-8
    uint32_t length = 0;
    float fontSize = 24.0f;  // em size in UI pixels
    glm::vec4 colour{1.0f};
    TextAlign align = TextAlign::MiddleCenter;
    UiRect rect{};
    bool wrap = false;  // break lines at spaces to fit rect.width
};

struct UiTextDef {
    float fontSize = 24.0f;
    glm::vec4 colour{1.0f};
    TextAlign align = TextAlign::MiddleCenter;
    UiRect rect{};
    bool wrap = false;
    int clip = -1;  // as UiQuad::clip
};

struct RenderFrame {
    CameraView camera;
    glm::vec4 clearColour{0.62f, 0.8f, 0.95f, 1.0f};
    LightSettings light;
    FogSettings fog;
    ShaderGlobals globals;
    // Strength of the world bend per unit of the curvature values, sideways (x) and up (y), see
    // the world pass; the scene's art sets it to suit the values its bend components write.
    glm::vec2 bendScale{0.001f, 0.001f};

    std::vector<DrawItem> items;
    std::vector<InstancedBatch> batches;
    std::vector<glm::mat4> instanceMatrices;
    // Back to front across emitters; drawn in this order.
    std::vector<ParticleSprite> particles;

    // Size of the UI canvas in UI pixels, scaled to fill the drawable; zero uses drawable pixels.
    glm::vec2 uiSize{0.0f};
    std::vector<UiQuad> ui;  // back to front
    std::vector<UiText> texts;
    std::string textStorage;
    // Rectangles (UI pixels) that quads and texts may be cut to.
    std::vector<UiRect> uiClips;

    // Empties the lists, keeping their capacity; camera, light, fog, globals and bend scale stay as they are.
    void clear();
    void add(const DrawItem& item) { items.push_back(item); }
    // Copies the matrices into the frame's own storage.
    void addBatch(MeshId mesh, std::span<const glm::mat4> matrices, glm::vec4 colour = glm::vec4(1.0f),
                  TextureId texture = 0, bool bend = true);
    void add(const UiQuad& quad) { ui.push_back(quad); }
    // Copies `text` into the frame and places it in the UI draw order.
    void addText(std::string_view text, const UiTextDef& def);
    // Adds a clip rectangle; returns the index quads and texts name in `clip`.
    int addClip(const UiRect& rect) {
        uiClips.push_back(rect);
        return static_cast<int>(uiClips.size()) - 1;
    }
    std::string_view text(const UiText& t) const;
};

}  // namespace eng
