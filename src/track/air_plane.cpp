/*
 * Sets both propeller parts from engenOn on each frame, so changing the flag is enough.
 */
#include "track/air_plane.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

void AirPlane::Update() {
    eng::GameObject* still = prop.get();
    eng::GameObject* blurred = propBlured.get();
    if (engenOn) {
        if (still) still->setActive(false);
        if (blurred) {
            blurred->setActive(true);
            // Scaled by frame time: a 0.02 s frame turns the disc 20 degrees.
            blurred->transform()->rotate({kPropDegreesPerSecond * eng::Time::deltaTime(), 0.0f, 0.0f});
        }
    } else {
        if (still) still->setActive(true);
        if (blurred) blurred->setActive(false);
    }
}
