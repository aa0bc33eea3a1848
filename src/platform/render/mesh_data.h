// Mesh data on the CPU: the vertex streams and triangle list that the renderer uploads.
// Indices are stored 32-bit; the renderer uploads them as 16-bit when the mesh has at most
// 65,536 vertices. Colours are optional (empty means white); normals and uvs are always present.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

// Axis-aligned box in the mesh's local space (metres).
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    // Either empty or one per vertex; multiplied with the draw's colour.
    std::vector<glm::vec4> colours;
    // Counter-clockwise triangles seen from the side the normals point to.
    std::vector<uint32_t> indices;
    Bounds bounds;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    // True when every index fits a 16-bit index buffer.
    bool fitsShortIndices() const { return positions.size() <= 65536; }
    // Recomputes `bounds` from the positions (an empty mesh gets a zero box at the origin).
    void computeBounds();
    // True when the streams agree in length and every index names a vertex; logs what is wrong.
    bool validate(const char* what) const;
};

}  // namespace eng
