// Models of the moving hazards: a street car, a van, a farm cart, a train car, a rocket and a small
// plane. Every one faces -z (the way it drives or flies, towards the oncoming runner); ground
// vehicles stand with their wheels on y = 0, the rocket and the plane are centred on their body.
// Moving bits are separate parts so a behaviour can turn them:
//  - wheels ("WheelFrontLeft", ...) have their pivot at the axle and the rest rotation (0, -90, 0),
//    which lays the axle along the part's local z: a positive turn about local z rolls the wheel
//    forwards (its top towards -z); both faces of a wheel are alike, so one turn suits both sides;
//  - the plane's "Propeller" (still) and "PropellerBlurred" (a disc to draw half transparent)
//    have their pivot at the hub and the rest rotation (0, 90, 0), which lays the propeller shaft
//    along the part's local x: turning either about its local x spins it;
//  - the rocket's "Flame" has its pivot at the nozzle, pointing +z, so scaling it along z
//    flickers it, and its "Fins" pivot on the rocket's axis at the tail.
// Meshes are registered once under "hazard/..." names.
#pragma once
#include "content/art/art_model.h"

namespace content::hazard_art {

// A red hatchback about 1.8 wide and 3.6 long: "Body" and four wheels "WheelFrontLeft",
// "WheelFrontRight", "WheelBackLeft", "WheelBackRight".
art::ArtModel carModel();
// A delivery van about 2.0 wide, 2.5 tall and 4.6 long: "Body" and the same four wheels.
art::ArtModel vanModel();
// A hay cart with a shaft in front, about 2.0 wide and 3.4 long: "Body" and four spoked wooden
// wheels with the same names.
art::ArtModel cartModel();
// A commuter train car about 2.3 wide, 3.1 tall and 7.0 long, its cab at -z: "Body" and eight
// wheels "Wheel1".."Wheel8" (1..4 on the left from front to back, 5..8 on the right), set to the
// trains theme's rails (track_art::kRailOffset either side of the middle).
art::ArtModel trainCarModel();
// A red and white rocket 2.6 long lying along z, nose at -z: "Body", "Fins", "Flame".
art::ArtModel rocketModel();
// A small propeller plane 3.6 across the wings and 3.0 long: "Body", "Propeller",
// "PropellerBlurred".
art::ArtModel planeModel();

}  // namespace content::hazard_art
