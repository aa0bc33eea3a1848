// The chaser: a stocky brown guard dog in a spiked red collar, jointed like the cats (see
// cat_rig.h): a body turned about its centre, a head at the neck with a hinged jaw and floppy
// ears, a stub tail and four legs hanging from shoulders and hips. Faces +z like the runner it
// chases; the origin is on the ground under it. Poses for standing, the gallop and the lunge
// are plain functions, so a poser component only has to pick one and apply it each frame.
#pragma once
#include <glm/glm.hpp>

#include "content/art/art_model.h"

namespace content::dog_art {

// Indices of the parts in dogModel(), and their names.
enum DogPart {
    Body = 0,       // "Body", parent the root
    Head,           // "Head", parent Body
    Jaw,            // "Jaw", parent Head: + pitch opens the mouth
    EarLeft,        // "EarLeft", parent Head
    EarRight,       // "EarRight", parent Head
    Tail,           // "Tail", parent Body
    LegFrontLeft,   // "LegFrontLeft", parent Body: + pitch swings the paw back
    LegFrontRight,  // "LegFrontRight"
    LegBackLeft,    // "LegBackLeft"
    LegBackRight,   // "LegBackRight"
    kDogPartCount
};

namespace DogRig {
// Body centre above the ground; the body part's pivot.
inline constexpr glm::vec3 kBody{0.0f, 0.8f, 0.0f};
inline constexpr float kBodyRadius = 0.28f;
inline constexpr float kBodyLength = 1.15f;
// Joints relative to the body centre.
inline constexpr glm::vec3 kNeck{0.0f, 0.2f, 0.5f};
inline constexpr glm::vec3 kTailBase{0.0f, 0.16f, -0.56f};
inline constexpr glm::vec3 kFrontLeft{-0.15f, -0.1f, 0.34f};
inline constexpr glm::vec3 kFrontRight{0.15f, -0.1f, 0.34f};
inline constexpr glm::vec3 kBackLeft{-0.15f, -0.1f, -0.36f};
inline constexpr glm::vec3 kBackRight{0.15f, -0.1f, -0.36f};
inline constexpr float kLegLength = 0.66f;
// Relative to the neck joint.
inline constexpr glm::vec3 kHeadCentre{0.0f, 0.14f, 0.14f};
inline constexpr glm::vec3 kJawHinge{0.0f, 0.03f, 0.2f};
inline constexpr glm::vec3 kEarLeft{-0.19f, 0.3f, 0.08f};
inline constexpr glm::vec3 kEarRight{0.19f, 0.3f, 0.08f};
}  // namespace DogRig

art::ArtModel dogModel();

// Standing and panting; `clock` in seconds drives the breathing, wagging and looking about.
art::ArtPose dogIdlePose(float clock);
// The gallop; `phase` counts strides (one stride per unit), so pass seconds times strides per second.
art::ArtPose dogRunPose(float phase);
// The lunge at the runner: a crouch (t up to 0.3), a leap with the front paws reaching and the
// jaw wide (to 0.6), then a snapping hold. `t` runs 0..1 through it (clamped); `clock` drives the snap.
art::ArtPose dogAttackPose(float t, float clock);

}  // namespace content::dog_art
