// The track animals: farm (cow, pig, sheep, chicken) and beach (crab, seagull, turtle), small,
// round and big-eyed. Each faces +z with its feet on y = 0 and is split into the parts an idle or
// walk cycle moves, each built around its joint:
//  - cow, pig, sheep: "Body", "Head", "Tail", "LegFrontLeft", "LegFrontRight", "LegBackLeft",
//    "LegBackRight" (+ pitch swings a foot back);
//  - chicken: "Body", "Head", "WingLeft", "WingRight", "LegLeft", "LegRight";
//  - seagull: "Body", "Head", "WingLeft", "WingRight", "LegLeft", "LegRight";
//  - crab: "Body", "ClawLeft", "ClawRight", "LegsLeft", "LegsRight";
//  - turtle: "Body", "Head", "FlipperFrontLeft", "FlipperFrontRight", "FlipperBackLeft",
//    "FlipperBackRight".
// Heads, wings, claws and leg sets hang from the body; meshes go under "animal/<name>/<part>".
#pragma once
#include "content/art/art_model.h"

namespace content::animal_art {

enum class Animal { Cow = 0, Pig, Sheep, Chicken, Crab, Seagull, Turtle };
inline constexpr int kAnimalCount = 7;

// "cow", "pig", "sheep", "chicken", "crab", "seagull", "turtle".
const char* animalName(Animal animal);
art::ArtModel animalModel(Animal animal);
// The pose of `model` (from animalModel(animal)): walking, `phase` counts steps (one per unit);
// standing, `clock` (seconds) drives the idle motion (grazing, pecking, snapping, looking about).
art::ArtPose animalPose(Animal animal, const art::ArtModel& model, bool walking, float phase, float clock);

}  // namespace content::animal_art
