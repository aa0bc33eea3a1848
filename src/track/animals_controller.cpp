/*
 * Reacts to objects entering the volume by tag: one kind makes it borrow or reposition an animal,
 * the other is despawned. The loan is recorded on both sides, in the volume's handle and in the
 * animal's LentAnimal, and HoldsAnimal() compares the two. That check comes before the animal is
 * moved or returned, because the pool can reuse the object in between.
 */
#include "track/animals_controller.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/pool/object_pool.h"
#include "track/animal_container.h"
#include "track/create_pool_terrains.h"
#include "track/run_controller_port.h"

namespace {

// Looked up afresh on each use; null when there is no run controller or no builder.
eng::ObjectPool* obstaclePool() {
    const RunControllerPort* run = RunControllerPort::current();
    const CreatePoolTerrains* builder = run ? run->poolBuilder() : nullptr;
    return builder ? builder->obstanclePool : nullptr;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

void AnimalsController::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()) return;
    eng::GameObject* entering = other->gameObject();
    incomingTag = entering->tag();
    // Matches part of the tag, so a longer tag containing the word counts too.
    if (contains(incomingTag, "ShowAnimals")) {
        ShowAnimal();
    } else if (contains(incomingTag, "Destroy")) {
        if (eng::ObjectPool* pool = obstaclePool()) pool->despawn(entering);
    }
}

void AnimalsController::ShowAnimal() {
    eng::ObjectPool* pool = obstaclePool();
    ENG_CHECK(pool, , "AnimalsController: no obstacle pool");
    // Forgets an animal that was taken back or lent elsewhere, so that a new one is drawn below.
    if (animal && !HoldsAnimal(*pool)) animal.reset();
    if (!animal) {
        const AnimalContainer* names = AnimalContainer::Static;
        ENG_CHECK(names && !names->AnimalsNames.empty(), , "AnimalsController: no animal names");
        animalTag = eng::Random::range(0, static_cast<int>(names->AnimalsNames.size()));
        eng::GameObject* o = pool->spawn(names->AnimalsNames[static_cast<std::size_t>(animalTag)]);
        if (!o) return;
        animal = o->transform();
        // A reused pool object may already carry the component; setting its volume makes this one
        // the current borrower.
        auto* lent = o->getComponent<LentAnimal>();
        if (!lent) lent = o->addComponent<LentAnimal>();
        lent->volume = this;
    }
    eng::Transform* a = animal.get();
    a->setPosition(transform()->position());
    // Applied after the position was reset, so repeated passes do not add up the lift.
    if (animalTag == 0) a->translate({0.0f, kFirstAnimalLift, 0.0f}, eng::Space::World);
    if (!isTurnLeft) a->setLocalEulerAngles({0.0f, 180.0f, 0.0f});
}

void AnimalsController::OnDisable() {
    eng::ObjectPool* pool = obstaclePool();
    if (!animal || !pool) return;
    if (HoldsAnimal(*pool)) pool->despawn(animal->gameObject());
    // NOTE: cleared either way: an animal the pool already took back is not ours any more.
    animal.reset();
}

// Being spawned is not enough: the pool may have handed the same object to another volume, which
// then stands in LentAnimal.
bool AnimalsController::HoldsAnimal(const eng::ObjectPool& pool) const {
    eng::GameObject* o = animal ? animal->gameObject() : nullptr;
    if (!o || !pool.isSpawned(o)) return false;
    const LentAnimal* lent = o->getComponent<LentAnimal>();
    return lent && lent->volume == this;
}
