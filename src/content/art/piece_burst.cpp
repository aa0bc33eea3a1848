#include "content/art/piece_burst.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace content {

void PieceBurst::Start() {
    count = 0;
    for (eng::Transform* child : transform()->children()) {
        if (count >= kMaxPieces) break;
        Piece& p = pieces[static_cast<std::size_t>(count)];
        const float k = static_cast<float>(count);
        glm::vec3 out = child->localPosition();
        out.y = 0.0f;
        // Pieces in the middle (a lid, a base) go a way of their own round the circle.
        if (glm::length(out) < 0.05f) out = glm::vec3(std::cos(k * 2.4f), 0.0f, std::sin(k * 2.4f));
        out = glm::normalize(out);
        const float spread = 0.75f + 0.5f * std::fmod(k * 0.618f, 1.0f);
        p.t = child;
        p.velocity = out * (outSpeed * spread) + glm::vec3(0.0f, upSpeed * (1.25f - 0.5f * (spread - 0.75f)), 0.0f);
        p.spin = glm::vec3(220.0f + 90.0f * k, 140.0f * (count % 2 ? 1.0f : -1.0f), 180.0f - 40.0f * k);
        p.scale = child->localScale();
        ++count;
    }
}

void PieceBurst::Update() {
    const float dt = eng::Time::deltaTime();
    age += dt;
    // Full size for the first third, then shrinking to nothing at the end of its life.
    const float left = life > 0.0f ? 1.0f - age / life : 0.0f;
    const float size = left <= 0.0f ? 0.0f : std::fmin(1.0f, left * 1.5f);
    for (int i = 0; i < count; ++i) {
        Piece& p = pieces[static_cast<std::size_t>(i)];
        p.velocity.y -= gravity * dt;
        p.t->setLocalPosition(p.t->localPosition() + p.velocity * dt);
        p.t->setLocalRotation(p.t->localRotation() * eng::Transform::fromEuler(p.spin * dt));
        p.t->setLocalScale(p.scale * size);
    }
}

}  // namespace content
