// The front end's pictures, painted on the CPU the first time each is asked for and kept in the
// texture library under "front/..." names for the rest of the process: the game's logo (a tabby
// peeking over "LANE CATS"), the backdrop gradient and glow of the splash and loading screens,
// the loading spinner (a ring of paw prints), the countdown's 3, 2, 1 and GO!, and the tutorial's
// pointing hand and swipe arrows.
#pragma once
#include <array>

#include <glm/glm.hpp>

#include "platform/render/render_frame.h"

namespace content::front_art {

// Pixel sizes, so widgets keep the pictures' shapes.
inline constexpr glm::vec2 kLogoSize{1024.0f, 704.0f};
inline constexpr glm::vec2 kCountDownSize{512.0f, 384.0f};
inline constexpr glm::vec2 kHandSize{256.0f, 256.0f};
// Left and right arrows; up and down ones are the same turned upright.
inline constexpr glm::vec2 kArrowSize{512.0f, 192.0f};

enum class Swipe { Left, Right, Up, Down };

eng::TextureId logoTexture();
// Top to bottom, violet to blue; stretch it over the screen.
eng::TextureId backdropTexture();
// A soft white disc fading to nothing at its edge; tint it.
eng::TextureId glowTexture();
// Eight paw prints round a ring, the leading one brightest for a clockwise spin.
eng::TextureId spinnerTexture();
// "3", "2", "1", "GO!" in showing order.
std::array<eng::TextureId, 4> countDownTextures();
// A hand pointing up; its fingertip is at (0.44, 0.94) of the picture.
eng::TextureId handTexture();
eng::TextureId swipeArrowTexture(Swipe direction);

}  // namespace content::front_art
