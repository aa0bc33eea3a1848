/*
 * Appends parts to one growing mesh, baking each placement into positions and normals and each
 * tint into vertex colours. Calls to add() chain, and build() ends the batch, after which the
 * builder can start another.
 */
#include "platform/render/mesh_builder.h"

#include <utility>

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

glm::mat4 PartTransform::matrix() const {
    // Each call multiplies on the right, so the last one written, the scale, acts on a vertex
    // first.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(rotationDegrees.z), {0, 0, 1});
    m = glm::rotate(m, glm::radians(rotationDegrees.y), {0, 1, 0});
    m = glm::rotate(m, glm::radians(rotationDegrees.x), {1, 0, 0});
    return glm::scale(m, scale);
}

MeshBuilder& MeshBuilder::add(const MeshData& part, const PartTransform& transform, glm::vec4 colour) {
    return add(part, transform.matrix(), colour);
}

MeshBuilder& MeshBuilder::add(const MeshData& part, const glm::mat4& transform, glm::vec4 colour) {
    // A bad part is logged and skipped whole; the check also makes the per-vertex and index reads
    // below stay in range.
    if (!part.validate("builder part")) return *this;
    // Part indices count from 0; after 24 existing vertices, index 2 becomes 26.
    const uint32_t base = static_cast<uint32_t>(mMesh.positions.size());
    const glm::mat3 linear(transform);
    // The inverse transpose keeps normals perpendicular to stretched surfaces: scaling x by 2
    // halves a normal's x before it is normalised.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const bool hasColours = !part.colours.empty();
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        mMesh.positions.push_back(glm::vec3(transform * glm::vec4(part.positions[i], 1.0f)));
        const glm::vec3 n = normalMatrix * part.normals[i];
        const float len = glm::length(n);
        mMesh.normals.push_back(len > 0.0f ? n / len : part.normals[i]);
        mMesh.uvs.push_back(part.uvs[i]);
        mMesh.colours.push_back(hasColours ? part.colours[i] * colour : colour);
    }
    // A mirroring transform turns counter-clockwise triangles clockwise; swap two corners back.
    const bool mirrored = glm::determinant(linear) < 0.0f;
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        mMesh.indices.push_back(base + part.indices[i]);
        mMesh.indices.push_back(base + part.indices[mirrored ? i + 2 : i + 1]);
        mMesh.indices.push_back(base + part.indices[mirrored ? i + 1 : i + 2]);
    }
    return *this;
}

MeshData MeshBuilder::build() {
    MeshData out = std::move(mMesh);
    // A moved-from mesh has unspecified contents, so reset it for reuse.
    mMesh = MeshData{};
    out.computeBounds();
    return out;
}

}  // namespace eng
