// Which mesh each part of the run's creatures wears: the chaser dog's parts (built around the
// joints of dog_rig.h) and the track animals (a body and up to three moving parts each, facing
// -x, the origin on the ground under the animal; the flyers hang 0.25 below theirs). The one place
// where those looks are chosen. Meshes are registered once by name and reused.
#pragma once
#include <array>

#include <glm/glm.hpp>

#include "platform/render/mesh_library.h"

namespace content {

struct DogMeshes {
    eng::MeshId body = 0;
    eng::MeshId head = 0;
    eng::MeshId jaw = 0;
    eng::MeshId ear = 0;
    eng::MeshId tail = 0;
    eng::MeshId frontLeg = 0;
    eng::MeshId backLeg = 0;
};
DogMeshes dogMeshes();

enum class AnimalKind { Hen, Pig, Sheep, Duck, Seagull, Crab, Turtle, Seal };

// A moving part: its mesh around `joint` (in the animal's space) and how it sways.
struct AnimalPart {
    eng::MeshId mesh = 0;
    glm::vec3 joint{0.0f};
    glm::vec3 rest{0.0f};   // Euler degrees
    glm::vec3 swing{0.0f};  // Euler degrees at the peak
    float rate = 1.0f;      // cycles per second
    float phase = 0.0f;
};

struct AnimalLook {
    eng::MeshId body = 0;
    std::array<AnimalPart, 3> parts{};
    int partCount = 0;
    float bobHeight = 0.0f;  // the whole animal hops or hovers this much
    float bobRate = 1.0f;
};
AnimalLook animalLook(AnimalKind kind);

}  // namespace content
