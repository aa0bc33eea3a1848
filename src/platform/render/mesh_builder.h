// Merges primitives into one mesh, each part with its own placement and flat colour, so a cat,
// a building or a prop is a single mesh and a single draw. Parts keep their uvs; normals are
// transformed correctly under non-uniform scale and mirrored parts keep their front faces.
#pragma once
#include "platform/render/mesh_data.h"

namespace eng {

// Placement of one part inside the merged mesh: scale, then rotate (degrees, x then y then z),
// then move.
struct PartTransform {
    glm::vec3 position{0.0f};
    glm::vec3 rotationDegrees{0.0f};
    glm::vec3 scale{1.0f};

    glm::mat4 matrix() const;
};

class MeshBuilder {
public:
    // Appends `part` moved by `transform`; every vertex colour is the part's own (white when it
    // has none) times `colour`.
    MeshBuilder& add(const MeshData& part, const glm::mat4& transform, glm::vec4 colour = glm::vec4(1.0f));
    MeshBuilder& add(const MeshData& part, const PartTransform& transform, glm::vec4 colour = glm::vec4(1.0f));

    std::size_t vertexCount() const { return mMesh.positions.size(); }
    // Hands over the merged mesh with its bounds and leaves the builder empty.
    MeshData build();

private:
    MeshData mMesh;
};

}  // namespace eng
