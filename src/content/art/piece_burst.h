// Throws the pieces of a broken barrel or pot apart: every child flies out from the middle and
// up, tumbles, falls and shrinks away within `life` seconds of game time. The owner destroys the
// effect afterwards. Directions come from each piece's place in the whole, with a fixed spread,
// so the effect never draws on the game's random numbers.
#pragma once
#include <array>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace eng {
class Transform;
}

namespace content {

class PieceBurst : public eng::Component {
public:
    float life = 1.0f;
    float outSpeed = 3.2f;  // units per second away from the middle
    float upSpeed = 4.5f;
    float gravity = 14.0f;

    void Start() override;
    void Update() override;

private:
    static constexpr int kMaxPieces = 16;
    struct Piece {
        eng::Transform* t = nullptr;  // a child of this effect
        glm::vec3 velocity{0.0f};
        glm::vec3 spin{0.0f};  // degrees per second
        glm::vec3 scale{1.0f};
    };
    std::array<Piece, kMaxPieces> pieces{};
    int count = 0;
    float age = 0.0f;
};

}  // namespace content
