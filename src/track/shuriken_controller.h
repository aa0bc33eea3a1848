// The thrown ball: flies along its own forward axis at `speed`, spinning, and looks 5 units ahead
// along the world's +z every frame; the first barrel or pot it sees breaks (broken piece through
// the run controller's port, "Pot" sound, a daily counter down by one) and the ball goes. It also
// goes on touching an obstacle (showing `particalEffect`), on leaving the view, and 2.0 s after
// it was made. Its collider should be a dynamic solid so obstacle contacts reach it.
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/physics/physics.h"

namespace eng {
class Transform;
}

class ShurikenController : public eng::Component {
public:
    static constexpr float kLifetime = 2.0f;        // seconds of game time
    static constexpr float kLookAhead = 5.0f;       // units along world +z
    static constexpr float kEffectLifetime = 0.5f;  // seconds
    static constexpr glm::vec3 kEffectOffset{0.0f, 0.0f, -2.5f};

    // Where the last barrel and pot that a ball broke stood; read by the broken-piece placement.
    static inline glm::vec3 brokenBarrrel{0.0f};
    static inline glm::vec3 brokenPot{0.0f};

    float speed = 0.0f;                   // units/s along the ball's local forward axis
    eng::Transform* thisTransform = nullptr;  // the ball's own transform, set before the first frame
    std::string particalEffect;           // template shown where the ball hits an obstacle
    glm::vec3 rayOffset{0.0f};            // look-ahead ray start, from the ball
    glm::vec3 rotationDirection{0.0f};    // spin per frame, degrees about the local axes
    eng::RaycastHit hit;                  // the last look-ahead's result

    // The per-frame look-ahead; breaks what it finds.
    void checkCollisionWithRay();

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnBecameInvisible() override;

    static void resetStatics();

private:
    void breakObject(eng::GameObject* target);
};
