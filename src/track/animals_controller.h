// An animal volume inside a track segment: when the "ShowAnimals" marker passes through it, it
// stands a random animal from the obstacle pool on its spot (the same one on later passes); an
// obstacle-pool object ("Destroy") that runs into it goes back to the pool. When its segment is
// retired it gives its animal back. The pool owns the animal; the volume only borrows it.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {
class Collider;
class ObjectPool;
class Transform;
}  // namespace eng

class AnimalsController : public eng::Component {
public:
    bool isTurnLeft = true;  // false: the animal is turned to face the other way
    int animalTag = 0;       // index into AnimalContainer::AnimalsNames of the animal placed
    eng::Handle<eng::Transform> animal;
    std::string incomingTag;  // tag of the last object that entered

    // Lifts the first animal of the list off the ground (world units).
    static constexpr float kFirstAnimalLift = 1.5f;

    void OnTriggerEnter(eng::Collider* other) override;
    void OnDisable() override;

private:
    void ShowAnimal();
    // Whether `animal` is still ours: handed out by the pool and last lent to this volume.
    bool HoldsAnimal(const eng::ObjectPool& pool) const;
};

// Marks an animal with the volume it is lent to, until it goes back to the pool. The pool may take
// an animal back behind the volume's back (a crash into it, the results' clean-up) and lend it out
// again; the first volume must then neither move it nor hand it back.
class LentAnimal : public eng::Component {
public:
    eng::Handle<AnimalsController> volume;

    void OnDisable() override { volume.reset(); }
};
