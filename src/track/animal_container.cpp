/*
 * Registers the container as it wakes, so animal volumes can find it.
 */
#include "track/animal_container.h"

void AnimalContainer::Awake() { registerInstance(); }
