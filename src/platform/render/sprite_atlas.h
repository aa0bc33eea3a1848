// The UI's sprites, painted procedurally on the CPU at start-up into one RGBA8 image: panels,
// buttons, bars, circles and icons (coin, heart, star, magnet, shoe, jet pack, arrows, pause,
// play, home, sound, music, tick, cross, locks, "2x", ball, clock ring, video, share, replay,
// trophy, new-best badge, settings gear, close, music off). Icons are white (secondary strokes light grey)
// so the UI tints them; the coin keeps its gold. Rows run top to bottom; texel (0, 0) is the
// image's top-left.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct Sprite {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // texels, from the image's top-left
    int border = 0;                           // texels kept unscaled at each side when sliced
    glm::vec2 uvMin{0.0f};                    // top-left
    glm::vec2 uvMax{0.0f};                    // bottom-right
};

class SpriteAtlas {
public:
    static constexpr int imageSize = 1024;

    // Paints every sprite (a few milliseconds).
    SpriteAtlas();

    // -1 and one warning line for an unknown name.
    int spriteId(std::string_view name) const;
    // Null for an id out of range.
    const Sprite* sprite(int id) const;
    int spriteCount() const { return static_cast<int>(mSprites.size()); }
    // Id of the solid white texel block that plain rectangles sample.
    int whiteId() const { return mWhite; }
    int width() const { return imageSize; }
    int height() const { return imageSize; }
    // RGBA8, width * height * 4 bytes, straight (not premultiplied) alpha.
    const std::vector<uint8_t>& pixels() const { return mPixels; }
    // Colour of one texel (0..1), for tests and tools.
    glm::vec4 texel(int x, int y) const;

private:
    std::vector<uint8_t> mPixels;
    std::vector<Sprite> mSprites;
    int mWhite = -1;
};

}  // namespace eng
