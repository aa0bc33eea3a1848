// Writes RGBA8 images to PNG files with stb_image_write: the browser build's screenshots (into
// the page's in-memory file system).
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace eng {

class StbPngWriter {
public:
    // `rgba` is width * height * 4 bytes, top row first. Logs and returns false on failure, with
    // the reason in `why` when given. A file left half-written is removed.
    static bool write(const std::string& path, int width, int height, std::span<const uint8_t> rgba,
                      std::string* why = nullptr);
};

}  // namespace eng
