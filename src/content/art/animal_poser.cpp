/*
 * Asks for the standing pose of its kind, replaces the wing and leg turns when flying, and writes
 * the result to the joints once per late update.
 */
#include "content/art/animal_poser.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace content {
namespace {
constexpr float kTwoPi = 6.28318531f;
constexpr float kWingBeatsPerSecond = 3.0f;
}  // namespace

void AnimalPoser::LateUpdate() {
    const glm::vec3 spot = transform()->position();
    // Animals 2 apart in x run 1.82 seconds apart.
    const float clock = eng::Time::time() + 0.37f * spot.z + 0.91f * spot.x;
    art::ArtPose pose = animal_art::animalPose(kind, parts, false, 0.0f, clock);
    if (flying) {
        const float beat = std::sin(kTwoPi * kWingBeatsPerSecond * clock);
        const int left = parts.find("WingLeft");
        const int right = parts.find("WingRight");
        const int body = parts.find("Body");
        // Assigned rather than added, so the idle's own wing motion is dropped; the left wing
        // beats between -10 and -80 degrees.
        if (left >= 0) pose.turn[static_cast<std::size_t>(left)] = {0.0f, 0.0f, -45.0f - 35.0f * beat};
        if (right >= 0) pose.turn[static_cast<std::size_t>(right)] = {0.0f, 0.0f, 45.0f + 35.0f * beat};
        if (body >= 0) pose.move[static_cast<std::size_t>(body)].y += 0.06f * beat;
        for (const char* leg : {"LegLeft", "LegRight"}) {
            const int i = parts.find(leg);
            if (i >= 0) pose.turn[static_cast<std::size_t>(i)].x = 50.0f;  // tucked back
        }
    }
    art::applyArtPose(parts, pose, joints);
}

}  // namespace content
