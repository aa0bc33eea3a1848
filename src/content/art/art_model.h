// A model made of a few named parts, for art where something moves: the wheels of a cart, a
// propeller, a dog's legs, the pieces of a broken barrel. Each part has its own mesh built
// around its pivot, the pivot's place in its parent (the model root or an earlier part) and a
// rest rotation. Templates turn a model into objects with `createArtObject`; posers move the
// parts with `applyArtPose`. Fixed capacity, so posing allocates nothing.
#pragma once
#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/mesh_library.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace content::art {

inline constexpr int kMaxParts = 16;

struct ArtPart {
    const char* name = "";         // a string literal: models are copied about and outlive builders
    eng::MeshId mesh = 0;          // 0 for a bare joint
    glm::vec3 position{0.0f};      // of the pivot, in the parent's space (metres)
    glm::vec3 rotation{0.0f};      // rest rotation, Euler degrees as Transform takes them
    int parent = -1;               // index of an earlier part, -1 for the model root
};

struct ArtModel {
    std::array<ArtPart, kMaxParts> parts{};
    int count = 0;

    // Appends a part; returns its index (-1 and a log line when full or the parent is not earlier).
    int add(const ArtPart& part);
    // -1 when no part has that name.
    int find(std::string_view name) const;
    const ArtPart& operator[](int i) const { return parts[static_cast<std::size_t>(i)]; }
    const ArtPart* begin() const { return parts.data(); }
    const ArtPart* end() const { return parts.data() + count; }
};

// A pose: per part, a turn (Euler degrees) added to its rest rotation and a move added to its
// pivot position.
struct ArtPose {
    std::array<glm::vec3, kMaxParts> turn{};
    std::array<glm::vec3, kMaxParts> move{};
};

// The transforms of a model's parts, in part order.
using ArtJoints = std::array<eng::Transform*, kMaxParts>;

// Creates an object called `name` under `parent` (null: a root) with one child per part, named
// after it, carrying a MeshRenderer of its mesh; fills `joints` when given. `colour` tints every
// renderer.
eng::GameObject* createArtObject(const ArtModel& model, std::string_view name, eng::Transform* parent = nullptr,
                                 ArtJoints* joints = nullptr, glm::vec4 colour = glm::vec4(1.0f));
// Puts every part at its rest placement plus `pose`; null joints are skipped.
void applyArtPose(const ArtModel& model, const ArtPose& pose, const ArtJoints& joints);

}  // namespace content::art
