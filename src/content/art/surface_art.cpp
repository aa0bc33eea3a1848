/*
 * Builds the sea sheets, the ripple texture and the shop's neon sign in code, each registered
 * under a name so that later requests get the same id back. Textures are painted by a function
 * called once per pixel; meshes are put together from strips and boxes. The sign's position is
 * baked into both of its meshes, so board and face line up only when drawn with the same
 * transform.
 */
#include "content/art/surface_art.h"

#include <cmath>
#include <string>
#include <utility>

#include "content/art/track_art.h"
#include "platform/render/render_system.h"
#include "platform/render/texture_library.h"

namespace content::surface_art {
namespace {

using track_art::addBox;
using track_art::addStrip;
using track_art::meshOnce;

// The name alone is the key: if it is already registered, size and `paint` are ignored, so a
// different picture needs a different name.
template <class Paint>
eng::TextureId textureOnce(std::string_view name, int width, int height, Paint&& paint) {
    eng::TextureLibrary& lib = eng::RenderSystem::textures();
    if (lib.contains(name)) return lib.find(name);
    eng::TextureImage image{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width * height) * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Clamping first keeps the rounded value within a byte: 0.5 becomes 127.5 + 0.5 = 128,
            // and 1.0 becomes 255.
            const glm::vec4 c = glm::clamp(paint(x, y), 0.0f, 1.0f);
            uint8_t* px = &image.rgba[static_cast<std::size_t>(y * width + x) * 4];
            for (int i = 0; i < 4; ++i) px[i] = static_cast<uint8_t>(c[i] * 255.0f + 0.5f);
        }
    return lib.add(name, std::move(image));
}

// Uvs from the world position, so the ripples tile evenly over any size of sheet.
eng::MeshData withWorldUvs(eng::MeshData m) {
    // Replaces the uvs the strips came with, one per position. Since only x and z count, sheets
    // for neighbouring z ranges continue the same pattern across their join.
    for (std::size_t i = 0; i < m.positions.size(); ++i)
        m.uvs[i] = glm::vec2(m.positions[i].x, m.positions[i].z) / kRippleTile;
    return m;
}

constexpr float kTwoPi = 6.2831853f;
constexpr glm::vec3 kSignAt{-12.95f, 5.6f, 0.0f};  // where the board meets the house front
constexpr glm::vec3 kBoard{2.3f, 1.3f, 0.16f};

}  // namespace

eng::MeshId seaMesh(int z0, int z1, bool pier) {
    // Both ends and the pier flag go into the name (0 to 60 with a pier gives
    // "surface/sea_pier_0_60"), so different stretches never share a mesh.
    const std::string name = std::string("surface/sea_") + (pier ? "pier_" : "") + std::to_string(z0) + "_" +
                             std::to_string(z1);
    return meshOnce(name, [&] {
        eng::MeshBuilder b;
        const float a = static_cast<float>(z0), e = static_cast<float>(z1);
        const glm::vec4 white{1.0f};
        // A pier has water on both sides with x from -12.5 to 12.5 left open; otherwise there is
        // one sheet, on the -x side only.
        if (pier) {
            addStrip(b, -120.0f, -12.5f, a, e, -0.56f, white, 10.0f);
            addStrip(b, 12.5f, 120.0f, a, e, -0.56f, white, 10.0f);
        } else {
            addStrip(b, -120.0f, -15.0f, a, e, -0.28f, white, 10.0f);
        }
        return withWorldUvs(b.build());
    });
}

eng::TextureId rippleTexture() {
    // Deep blue with pale crests on two crossing wave trains, the crests along v (the shore runs
    // along z); repeats seamlessly.
    return textureOnce("surface/ripples", 64, 64, [](int x, int y) {
        const float u = static_cast<float>(x) / 64.0f, v = static_cast<float>(y) / 64.0f;
        // Whole numbers of waves across u and v make opposite edges meet; a factor such as 2.5
        // would show a seam at each repeat.
        const float w1 = std::sin(kTwoPi * (u * 3.0f + 0.35f * std::sin(kTwoPi * v)));
        const float w2 = std::sin(kTwoPi * (u * 2.0f + v * 1.0f));
        // The sixth power keeps only the peaks pale: 1.0 stays 1.0 but 0.5 drops to about 0.016.
        // Troughs are cut to zero first, since an even power would turn them into crests as well.
        const float crest = std::pow(std::max(0.0f, 0.6f * w1 + 0.4f * w2), 6.0f);
        const glm::vec3 deep{0.14f, 0.48f, 0.74f}, foam{0.78f, 0.92f, 0.98f};
        return glm::vec4(glm::mix(deep, foam, crest), 1.0f);
    });
}

eng::MeshId signBoardMesh() {
    return meshOnce("surface/sign_board", [] {
        eng::MeshBuilder b;
        const glm::vec4 frame{0.16f, 0.16f, 0.2f, 1.0f};
        // The frame is 2.42 wide around x = -11.7, so it starts at -12.91; the two brackets below
        // run from -12.95 to -12.85 and bridge the gap to the wall.
        addBox(b, kSignAt + glm::vec3(kBoard.x * 0.5f + 0.1f, 0.0f, 0.0f), kBoard + glm::vec3(0.12f), frame);
        for (float y : {-0.35f, 0.35f})
            addBox(b, kSignAt + glm::vec3(0.05f, y, 0.0f), {0.1f, 0.1f, 0.1f}, {0.5f, 0.5f, 0.52f, 1.0f});
        return b.build();
    });
}

eng::MeshId signFaceMesh() {
    return meshOnce("surface/sign_face", [] {
        // The frame's front lies at z = -0.14 (half of 0.16 + 0.12). The face is 0.02 thick around
        // -0.15, so it sits just proud of the frame instead of being hidden in it.
        eng::MeshBuilder b;
        // Only the face toward the runner shows the texture; the box's thin rims take its edge.
        addBox(b, kSignAt + glm::vec3(kBoard.x * 0.5f + 0.1f, 0.0f, -kBoard.z * 0.5f - 0.07f),
               {kBoard.x, kBoard.y, 0.02f}, glm::vec4(1.0f));
        return b.build();
    });
}

namespace {
// A fish-shaped glow with a border: the shop's neon. `lit` false paints the switched-off tubes.
glm::vec4 signPixel(int x, int y, bool lit) {
    // Pixel centres map to about -0.98 to 0.98 on both axes. The 64 and 32 here must match the
    // size passed to `textureOnce`.
    const float u = (static_cast<float>(x) + 0.5f) / 64.0f * 2.0f - 1.0f;
    const float v = (static_cast<float>(y) + 0.5f) / 32.0f * 2.0f - 1.0f;
    const glm::vec3 night{0.05f, 0.04f, 0.1f};
    const float border = std::max(std::fabs(u), std::fabs(v));
    // An ellipse value that is 1 on the outline, with half axes 0.6 and about 0.55; the fish's
    // body is the band within 0.22 of 1, not the filled shape.
    const float body = (u + 0.1f) * (u + 0.1f) / 0.36f + v * v / 0.3f;
    // A wedge opening from a point at u = 0.45 to a half height of 0.44 at u = 0.85.
    const float tail = std::fabs(v) < (u - 0.45f) * 1.1f && u < 0.85f ? 1.0f : 0.0f;
    const float eye = (u + 0.38f) * (u + 0.38f) + (v + 0.12f) * (v + 0.12f) < 0.006f ? 1.0f : 0.0f;
    const bool frame = border > 0.86f && border < 0.97f;
    const bool fish = (std::fabs(body - 1.0f) < 0.22f || tail > 0.0f) && eye == 0.0f;
    const glm::vec3 pink = lit ? glm::vec3(1.0f, 0.35f, 0.75f) : glm::vec3(0.3f, 0.18f, 0.26f);
    const glm::vec3 cyan = lit ? glm::vec3(0.35f, 0.95f, 1.0f) : glm::vec3(0.16f, 0.26f, 0.3f);
    if (frame) return glm::vec4(cyan, 1.0f);
    if (fish) return glm::vec4(pink, 1.0f);
    // A soft glow around the lit tubes.
    const float glow = lit ? 0.25f * std::exp(-8.0f * std::fabs(body - 1.0f)) : 0.0f;
    return glm::vec4(night + glm::vec3(glow, glow * 0.4f, glow * 0.7f), 1.0f);
}
}  // namespace

// The lit and dark faces share one painter, so the shapes stay in place when one texture is
// swapped for the other.
eng::TextureId signFaceLit() {
    return textureOnce("surface/sign_lit", 64, 32, [](int x, int y) { return signPixel(x, y, true); });
}

eng::TextureId signFaceDark() {
    return textureOnce("surface/sign_dark", 64, 32, [](int x, int y) { return signPixel(x, y, false); });
}

}  // namespace content::surface_art
