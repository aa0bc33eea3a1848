/*
 * Reads the stored best on every call, keeping no copy of its own.
 */
#include "screens/beat_distance.h"

#include <cmath>

#include "common/saved_keys.h"
#include "platform/ui/ui_label.h"

void BeatDistance::UpdateDistance() {
    if (DistanceLabel) DistanceLabel->setNumber(static_cast<long long>(std::ceil(Saved::get(Keys::BestDistance))));
}
