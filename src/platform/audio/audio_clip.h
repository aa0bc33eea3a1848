// A sound held in memory: mono 16-bit samples at a fixed rate, made by content code.
// Clips are owned by whoever made them and must outlive every mixer that plays them;
// mixers convert them to their own format and keep that copy themselves.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
    static constexpr int kDefaultSampleRate = 44100;

    std::string name{};
    int sampleRate = kDefaultSampleRate;
    std::vector<int16_t> samples{};

    // Duration in seconds; 0 for an empty clip or a non-positive rate.
    float length() const;
};

}  // namespace eng
