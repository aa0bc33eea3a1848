// Keeps a track animal moving while it stands on its spot: the animal art's idle for its kind
// (grazing, pecking, snapping, looking about), and for a flyer, wings beating and a slight hover
// instead. Where it stands sets its clock apart from the others', so a row of them does not move
// in step.
// Visual only; no collider moves with it.
#pragma once
#include "content/art/animal_art.h"
#include "content/art/art_model.h"
#include "platform/core/component.h"

namespace content {

class AnimalPoser : public eng::Component {
public:
    // Template wiring (owned by the animal's hierarchy).
    animal_art::Animal kind = animal_art::Animal::Pig;
    bool flying = false;
    art::ArtModel parts;
    art::ArtJoints joints{};

    void LateUpdate() override;
};

}  // namespace content
