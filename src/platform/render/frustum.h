// The six planes of a camera's view volume and a conservative box test against them, shared by
// the renderers' culling and the particle emitters'. A box that straddles a corner may pass.
#pragma once
#include <glm/glm.hpp>

#include "platform/render/mesh_data.h"

namespace eng {

struct Frustum {
    struct Plane {
        glm::vec3 n{0.0f};
        float d = 0.0f;
    };
    Plane planes[6];

    // From a clip matrix (projection * view); the planes point inwards.
    static Frustum fromMatrix(const glm::mat4& m) {
        const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        const glm::vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        Frustum f;
        for (int i = 0; i < 6; ++i) f.planes[i] = Plane{glm::vec3(p[i]), p[i].w};
        return f;
    }

    bool intersects(const Bounds& b) const {
        for (const Plane& plane : planes) {
            const glm::vec3& n = plane.n;
            const glm::vec3 pv(n.x >= 0 ? b.max.x : b.min.x, n.y >= 0 ? b.max.y : b.min.y, n.z >= 0 ? b.max.z : b.min.z);
            if (glm::dot(n, pv) + plane.d < 0.0f) return false;
        }
        return true;
    }
};

}  // namespace eng
