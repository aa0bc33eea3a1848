// Writes RGBA8 images to PNG files with SDL2_image; used by screenshots and frame capture.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace eng {

class PngWriter {
public:
    // `rgba` is width * height * 4 bytes, top row first. Logs and returns false on failure, with
    // the reason in `why` when given. A file left half-written is removed.
    static bool write(const std::string& path, int width, int height, std::span<const uint8_t> rgba,
                      std::string* why = nullptr);
};

}  // namespace eng
