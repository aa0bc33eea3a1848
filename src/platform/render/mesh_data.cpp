/*
 * Computes a mesh's box and checks that its streams can be indexed together. Validation reports
 * the first problem found and changes nothing.
 */
#include "platform/render/mesh_data.h"

#include <string>

#include "platform/core/log.h"

namespace eng {

void MeshData::computeBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    // Starting from a real vertex, not from zero, keeps the origin out of the box of a mesh that
    // lies away from it.
    bounds.min = bounds.max = positions.front();
    for (const glm::vec3& p : positions) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
}

bool MeshData::validate(const char* what) const {
    const std::size_t n = positions.size();
    if (normals.size() != n || uvs.size() != n || (!colours.empty() && colours.size() != n)) {
        Log::error(std::string("mesh: '") + what + "' has vertex streams of different lengths");
        return false;
    }
    if (indices.size() % 3 != 0) {
        Log::error(std::string("mesh: '") + what + "' index count is not a multiple of 3");
        return false;
    }
    for (uint32_t i : indices) {
        // Valid indices run from 0 to n - 1, so an empty mesh passes only without indices.
        if (i >= n) {
            Log::error(std::string("mesh: '") + what + "' index " + std::to_string(i) + " is out of range");
            return false;
        }
    }
    return true;
}

}  // namespace eng
