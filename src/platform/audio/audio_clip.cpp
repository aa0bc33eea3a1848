/*
 * Derives a clip's duration: 22050 samples at 44100 give 0.5 seconds.
 */
#include "platform/audio/audio_clip.h"

namespace eng {

float AudioClip::length() const {
    if (sampleRate <= 0) return 0.0f;
    return static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
}

}  // namespace eng
