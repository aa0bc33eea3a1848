/*
 * Places colliders in the world and answers two questions about them: do two shapes come within a
 * margin, and where does a ray first meet a rounded box. makeWorldShape turns a scaled, turned
 * description into the core-plus-radius form the overlap tests read. shapesOverlap sends box pairs
 * to a separating-axis test and reduces the other pairs to a point against one grown box through
 * boxDistance. rayRoundedBox works in the box's own frame, so rays and shape offsets must first
 * pass through toLocal, and it falls back on rayCapsule and raySphere near edges and corners.
 */
#include "platform/physics/world_shape.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace eng {
namespace {
// Guards divisions: compared with a squared segment length and a squared sine in rayCapsule, but
// with a plain direction component in rayRoundedBox.
constexpr float kParallel = 1e-12f;
// Below this a rounded box is treated as a plain box, so exact corner hits are not lost.
constexpr float kSharp = 1e-6f;

// Zero counts as positive, so a normal built from this sign never comes out as zero.
float signOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// Solves the quadratic for a unit dir, so its leading factor is 1 and drops out. With m = (-5, 0,
// 0), dir = (1, 0, 0) and r = 1, b is -5, cc is 24, disc is 1 and the hit is at 4.
bool raySphere(glm::vec3 p, glm::vec3 dir, glm::vec3 c, float r, float maxT, float& t, glm::vec3& normal) {
    const glm::vec3 m = p - c;
    const float b = glm::dot(m, dir);
    const float cc = glm::dot(m, m) - r * r;
    // Outside the sphere and moving away from its centre.
    if (cc > 0.0f && b > 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    // A start inside the sphere has a negative near root, which becomes a hit at 0.
    const float hit = std::max(0.0f, -b - std::sqrt(disc));
    if (hit > maxT) return false;
    t = hit;
    const glm::vec3 off = m + dir * hit;
    const float len = glm::length(off);
    // Exactly at the centre there is no outward direction, so the normal faces back along the ray.
    normal = len > 0.0f ? off / len : -dir;
    return true;
}

// Capsule around segment a..b; p outside it.
bool rayCapsule(glm::vec3 p, glm::vec3 dir, glm::vec3 a, glm::vec3 b, float r, float maxT, float& t,
                glm::vec3& normal) {
    const glm::vec3 ab = b - a;
    // A segment of almost no length has no usable axis; it skips the cylinder and is tested as the
    // single sphere around a.
    const float len2 = glm::dot(ab, ab);
    if (len2 > kParallel) {
        const float len = std::sqrt(len2);
        const glm::vec3 w = ab / len;
        const glm::vec3 m = p - a;
        const float md = glm::dot(m, w);
        const float nd = glm::dot(dir, w);
        // Taking out the parts along the axis leaves a circle test in the plane across it. np is
        // not unit length, hence the factor qa in the quadratic.
        const glm::vec3 mp = m - w * md;
        const glm::vec3 np = dir - w * nd;
        const float qa = glm::dot(np, np);
        const float qb = glm::dot(mp, np);
        const float qc = glm::dot(mp, mp) - r * r;
        // Starting inside the infinite cylinder means the first contact is on a cap.
        if (qc > 0.0f && qa > kParallel) {
            const float disc = qb * qb - qa * qc;
            // The caps lie inside the infinite cylinder, so a ray that misses the cylinder, or
            // reaches it only after maxT, cannot touch them either.
            if (disc < 0.0f) return false;
            const float hit = (-qb - std::sqrt(disc)) / qa;
            if (hit < 0.0f || hit > maxT) return false;
            // Position of the hit along the axis, measured from a. Outside 0..len the ray crossed
            // the cylinder beyond the segment, and only a cap can still be hit.
            const float s = md + hit * nd;
            if (s >= 0.0f && s <= len) {
                t = hit;
                normal = glm::normalize(mp + np * hit);
                return true;
            }
        }
    }
    float ta = 0.0f, tb = 0.0f;
    glm::vec3 na, nb;
    const bool hitA = raySphere(p, dir, a, r, maxT, ta, na);
    const bool hitB = len2 > kParallel && raySphere(p, dir, b, r, maxT, tb, nb);
    if (hitA && (!hitB || ta <= tb)) {
        t = ta;
        normal = na;
        return true;
    }
    if (hitB) {
        t = tb;
        normal = nb;
        return true;
    }
    return false;
}

// Looks for an axis on which the projections of the boxes lie more than margin apart; one such
// axis proves them separate. Both boxes turn about y only, so y and the four ground-plane axes are
// enough.
bool boxesOverlap(const WorldShape& a, const WorldShape& b, float margin) {
    const glm::vec3 d = b.center - a.center;
    if (std::abs(d.y) > a.core.y + b.core.y + margin) return false;
    // Separating axes in the ground plane: each box's own x and z (world x, z components).
    const float axes[4][2] = {{a.cosYaw, -a.sinYaw}, {a.sinYaw, a.cosYaw}, {b.cosYaw, -b.sinYaw}, {b.sinYaw, b.cosYaw}};
    for (const auto& u : axes) {
        // Half the length of the box's shadow on u: each half extent times the share of its axis
        // that lies along u.
        const float ra = a.core.x * std::abs(u[0] * a.cosYaw - u[1] * a.sinYaw) +
                         a.core.z * std::abs(u[0] * a.sinYaw + u[1] * a.cosYaw);
        const float rb = b.core.x * std::abs(u[0] * b.cosYaw - u[1] * b.sinYaw) +
                         b.core.z * std::abs(u[0] * b.sinYaw + u[1] * b.cosYaw);
        if (std::abs(u[0] * d.x + u[1] * d.z) > ra + rb + margin) return false;
    }
    return true;
}
}  // namespace

// Inverse of toWorld: the same turn with the sign of the sine reversed. At yaw 90, world (0, 0,
// -1) gives local (1, 0, 0).
glm::vec3 WorldShape::toLocal(glm::vec3 w) const {
    return {cosYaw * w.x - sinYaw * w.z, w.y, sinYaw * w.x + cosYaw * w.z};
}

glm::vec3 WorldShape::toWorld(glm::vec3 l) const {
    return {cosYaw * l.x + sinYaw * l.z, l.y, -sinYaw * l.x + cosYaw * l.z};
}

// The absolute sine and cosine give the reach of the turned core: (2, 1, 1) at yaw 90 becomes (1,
// 1, 2). The radius is added after the turn because it reaches equally far in every direction.
glm::vec3 WorldShape::boundsHalf() const {
    const float c = std::abs(cosYaw), s = std::abs(sinYaw);
    return glm::vec3(c * core.x + s * core.z, core.y, s * core.x + c * core.z) + radius;
}

WorldShape makeWorldShape(const ShapeDesc& shape, glm::vec3 position, float yawDegrees, glm::vec3 scale) {
    WorldShape w;
    w.type = shape.type;
    // Sizes use the scale without its sign, while the offset below keeps the sign, so a negative
    // scale mirrors the centre but never gives negative extents.
    const glm::vec3 absScale = glm::abs(scale);
    const float largest = std::max({absScale.x, absScale.y, absScale.z});
    switch (shape.type) {
        case ShapeType::Box: {
            const float yaw = glm::radians(yawDegrees);
            w.cosYaw = std::cos(yaw);
            w.sinYaw = std::sin(yaw);
            w.core = absScale * shape.size * 0.5f;
            break;
        }
        // Round shapes grow by the largest axis scale, so they stay round under uneven scale. They
        // also keep the identity yaw of a new WorldShape.
        case ShapeType::Sphere: w.radius = shape.radius * largest; break;
        case ShapeType::Capsule: {
            w.radius = shape.radius * largest;
            // The height includes both caps. Height 2 and radius 0.5 leave a half segment of 0.5;
            // a height under twice the radius leaves 0, which is a sphere.
            w.core.y = std::max(0.0f, shape.height * largest * 0.5f - w.radius);
            break;
        }
    }
    // The offset turns with the owner even when the shape itself ignores yaw.
    const float yaw = glm::radians(yawDegrees);
    const float c = std::cos(yaw), s = std::sin(yaw);
    const glm::vec3 off = scale * shape.center;
    w.center = position + glm::vec3(c * off.x + s * off.z, off.y, -s * off.x + c * off.z);
    return w;
}

float boxDistance(glm::vec3 p, glm::vec3 half, glm::vec3& normal) {
    const glm::vec3 q = glm::abs(p) - half;
    // Outside, only the axes that stick out count. With half (1, 1, 1), p = (4, 5, 0) gives out =
    // (3, 4, 0), distance 5 and normal (0.6, 0.8, 0).
    if (q.x > 0.0f || q.y > 0.0f || q.z > 0.0f) {
        const glm::vec3 out = glm::max(q, glm::vec3(0.0f));
        const float len = glm::length(out);
        normal = glm::vec3(out.x * signOf(p.x), out.y * signOf(p.y), out.z * signOf(p.z)) / len;
        return len;
    }
    // Inside or on the surface, the nearest face is the axis with the largest q, and the result is
    // zero or negative. Ties go to the earlier axis.
    int axis = 0;
    if (q.y > q[axis]) axis = 1;
    if (q.z > q[axis]) axis = 2;
    normal = glm::vec3(0.0f);
    normal[axis] = signOf(p[axis]);
    return q[axis];
}

bool shapesOverlap(const WorldShape& a, const WorldShape& b, float margin) {
    if (a.type == ShapeType::Box && b.type == ShapeType::Box) return boxesOverlap(a, b, margin);
    // Work in the frame of the box if there is one; the other core is then a vertical segment,
    // which only lengthens the box along y.
    const WorldShape& frame = b.type == ShapeType::Box ? b : a;
    const WorldShape& other = b.type == ShapeType::Box ? a : b;
    const glm::vec3 p = frame.toLocal(other.center - frame.center);
    glm::vec3 n;
    const float d = boxDistance(p, frame.core + glm::vec3(0.0f, other.core.y, 0.0f), n);
    // Both radii come off the distance between the cores: spheres of radius 1 and 2 with centres 4
    // apart leave a gap of 1.
    return d - frame.radius - other.radius <= margin;
}

bool rayRoundedBox(glm::vec3 p, glm::vec3 dir, glm::vec3 half, float radius, float maxT, float& t,
                   glm::vec3& normal) {
    const glm::vec3 grown = half + radius;
    float tMin = 0.0f, tMax = maxT;
    int entryAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(dir[i]) < kParallel) {
            // A ray parallel to this slab never crosses its planes, so it must already run between
            // them.
            if (p[i] < -grown[i] || p[i] > grown[i]) return false;
            continue;
        }
        const float inv = 1.0f / dir[i];
        float t1 = (-grown[i] - p[i]) * inv;
        float t2 = (grown[i] - p[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        // entryAxis stays -1 when no slab is entered after t = 0, which means the ray starts
        // within the grown box.
        if (t1 > tMin) {
            tMin = t1;
            entryAxis = i;
        }
        tMax = std::min(tMax, t2);
        // The slab intervals no longer share a stretch, or the entry lies beyond maxT, where tMax
        // began.
        if (tMin > tMax) return false;
    }
    const glm::vec3 q = p + dir * tMin;
    int outside = 0, lastOutside = -1;
    for (int i = 0; i < 3; ++i) {
        // Counts the axes on which the entry point lies beyond the core: up to one means a flat
        // face, where the square and the rounded box agree, two an edge and three a corner.
        if (q[i] < -half[i] || q[i] > half[i]) {
            ++outside;
            lastOutside = i;
        }
    }
    if (radius <= kSharp || outside <= 1) {
        int axis = entryAxis;
        if (axis < 0) {
            // Starting on the face itself: only motion into it is blocked.
            if (outside != 1 || dir[lastOutside] * signOf(q[lastOutside]) >= 0.0f) return false;
            axis = lastOutside;
        }
        t = tMin;
        normal = glm::vec3(0.0f);
        normal[axis] = signOf(q[axis]);
        return true;
    }
    // Entered the grown box beside an edge or a corner: the rounding decides.
    const glm::vec3 corner(q.x < 0.0f ? -half.x : half.x, q.y < 0.0f ? -half.y : half.y,
                           q.z < 0.0f ? -half.z : half.z);
    bool found = false;
    // A corner tries the three edges that meet there and keeps the nearest hit; passing the best t
    // so far as the limit drops later ones that are farther.
    for (int k = 0; k < 3; ++k) {
        const bool kOutside = q[k] < -half[k] || q[k] > half[k];
        if (outside == 2 && kOutside) continue;  // edge region: only the edge along the inside axis
        glm::vec3 a = corner, b = corner;
        a[k] = -half[k];
        b[k] = half[k];
        float hit;
        glm::vec3 n;
        if (rayCapsule(p, dir, a, b, radius, found ? t : maxT, hit, n) && (!found || hit < t)) {
            t = hit;
            normal = n;
            found = true;
        }
    }
    return found;
}

}  // namespace eng
