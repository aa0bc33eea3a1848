/*
 * Paints a disc with one or two letters into an RGBA image. initialsOf() and pictureColour() turn
 * a name and an id into the inputs of paintPicture(), which takes a grid of samples per pixel and,
 * through letterFor() and inked(), asks whether each sample inside the disc falls on a letter.
 * Nothing is kept between calls, so the same inputs give the same picture.
 */
#include "platform/services/social_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace eng {
namespace {

// 5 x 7 letters, one row per byte (bit 4 the left column).
struct Letter {
    char c;
    // Top row first. In 'L' the rows 0x10 set only the left column, and the last, 0x1f, sets all
    // five.
    std::array<std::uint8_t, 7> rows;
};

// '?' must stay last: letterFor() falls back to the final entry.
constexpr Letter kLetters[] = {
    {'A', {0x0e, 0x11, 0x11, 0x1f, 0x11, 0x11, 0x11}}, {'B', {0x1e, 0x11, 0x11, 0x1e, 0x11, 0x11, 0x1e}},
    {'C', {0x0e, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0e}}, {'D', {0x1e, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1e}},
    {'E', {0x1f, 0x10, 0x10, 0x1e, 0x10, 0x10, 0x1f}}, {'F', {0x1f, 0x10, 0x10, 0x1e, 0x10, 0x10, 0x10}},
    {'G', {0x0e, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0f}}, {'H', {0x11, 0x11, 0x11, 0x1f, 0x11, 0x11, 0x11}},
    {'I', {0x0e, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0e}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0c}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1f}},
    {'M', {0x11, 0x1b, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0e, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0e}}, {'P', {0x1e, 0x11, 0x11, 0x1e, 0x10, 0x10, 0x10}},
    {'Q', {0x0e, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0d}}, {'R', {0x1e, 0x11, 0x11, 0x1e, 0x14, 0x12, 0x11}},
    {'S', {0x0f, 0x10, 0x10, 0x0e, 0x01, 0x01, 0x1e}}, {'T', {0x1f, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0e}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0a, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0a}}, {'X', {0x11, 0x11, 0x0a, 0x04, 0x0a, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0a, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1f, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1f}},
    {'?', {0x0e, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
};

const Letter* letterFor(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const Letter& l : kLetters)
        if (l.c == c) return &l;
    return &kLetters[std::size(kLetters) - 1];
}

// Whether letter cell (x, y) in 0..5 x 0..7 units is ink.
bool inked(const Letter& l, float x, float y) {
    // Tested before the casts, because -0.5 would truncate to 0 and draw in the first column, and
    // larger values would index past the rows.
    if (x < 0.0f || y < 0.0f || x >= 5.0f || y >= 7.0f) return false;
    const int cx = static_cast<int>(x);
    const int cy = static_cast<int>(y);
    // Column 0 is bit 4, hence the 4 - cx. For 'T' at (2.5, 1.5) the row is 0x04, shifted by 2 it
    // gives 1: ink. At x = 1.5 the shift is 3 and gives 0.
    return (l.rows[static_cast<std::size_t>(cy)] >> (4 - cx)) & 1;
}

// Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, and 1.0 stays at 255.
std::uint8_t byteOf(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// A word starts at the beginning or after a space or hyphen, so "Mary-Jane Fox" gives "MJ" and
// "O'Brien" gives "O". Only ASCII letters count: a word that opens with a digit or an accented
// letter adds no initial.
std::string initialsOf(std::string_view name) {
    std::string out;
    bool wordStart = true;
    for (const char c : name) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (letter && wordStart && out.size() < 2) out += static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
        wordStart = c == ' ' || c == '-';
    }
    return out.empty() ? "?" : out;
}

glm::vec3 pictureColour(std::string_view id) {
    static constexpr glm::vec3 kColours[] = {{0.93f, 0.42f, 0.24f}, {0.22f, 0.55f, 0.96f}, {0.3f, 0.72f, 0.35f},
                                             {0.62f, 0.36f, 0.86f}, {0.95f, 0.66f, 0.16f}, {0.9f, 0.3f, 0.5f},
                                             {0.14f, 0.68f, 0.7f},  {0.48f, 0.54f, 0.7f}};
    std::uint32_t h = 2166136261u;
    // An FNV-1a hash with unsigned wraparound, written out so an id gives the same value on every
    // platform. The cast matters where char is signed: a negative value would be sign-extended and
    // change the result.
    for (const char c : id) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    // Adding, removing or reordering colours changes which one an existing id gets.
    return kColours[h % std::size(kColours)];
}

TextureImage paintPicture(std::string_view initials, glm::vec3 colour, int size) {
    TextureImage img;
    // The picture can differ from the size asked for: 0 gives 8 x 8 and 2000 gives 512 x 512.
    // Callers should read the image's own width and height.
    size = std::clamp(size, 8, 512);
    img.width = img.height = size;
    img.rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    const std::size_t count = std::clamp<std::size_t>(initials.size(), 1, 2);
    // Letters 5 x 7 units with a unit between them, filling about half the disc's width.
    const float unit = static_cast<float>(size) * (count == 1 ? 0.075f : 0.058f);
    // With size 100 and two letters, unit is 5.8 and the text 11 units or 63.8 pixels wide, so
    // left is 18.1 and top 29.7.
    const float textWidth = unit * (5.0f * static_cast<float>(count) + static_cast<float>(count - 1));
    const float left = (static_cast<float>(size) - textWidth) * 0.5f;
    const float top = (static_cast<float>(size) - 7.0f * unit) * 0.5f;
    const float radius = static_cast<float>(size) * 0.5f;
    const glm::vec3 edge = colour * 0.78f;
    constexpr int kSamples = 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float ink = 0.0f;
            float cover = 0.0f;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875
                    // of the pixel.
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
                    const float d = std::hypot(px - radius, py - radius);
                    if (d > radius) continue;
                    cover += 1.0f;
                    const float lx = (px - left) / unit;
                    const float ly = (py - top) / unit;
                    // A letter takes 6 units, 5 of its own and the gap. lx = 7.3 is letter 1 at
                    // 1.3; lx = 5.4 is letter 0 at 5.4, which inked() rejects as gap. The max
                    // keeps a negative lx from being cast to an unsigned type; inked() then
                    // rejects it.
                    const std::size_t which = static_cast<std::size_t>(std::max(0.0f, lx) / 6.0f);
                    if (which < count && inked(*letterFor(initials[which]), lx - 6.0f * static_cast<float>(which), ly))
                        ink += 1.0f;
                }
            }
            const float n = kSamples * kSamples;
            cover /= n;
            ink /= n;
            // Pixels wholly outside the disc keep the zeros from the assign above, so they stay
            // transparent.
            if (cover <= 0.0f) continue;
            // A darker rim, then the disc, then the letters.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - radius, static_cast<float>(y) + 0.5f - radius);
            // For radius 50 the rim is 0 up to a distance of 45, 0.5 at 47.5 and 1 from 50 on.
            const float rim = std::clamp((d - radius * 0.9f) / (radius * 0.1f), 0.0f, 1.0f);
            glm::vec3 c = glm::mix(colour, edge, rim);
            // Ink is taken as a share of the covered samples, not of all 16: with 8 covered and 4
            // of them ink, the mix is half white. The missing coverage goes into alpha alone, so
            // colour is not premultiplied.
            c = glm::mix(c, glm::vec3(1.0f), ink / std::max(cover, 1e-6f));
            std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4];
            p[0] = byteOf(c.r);
            p[1] = byteOf(c.g);
            p[2] = byteOf(c.b);
            p[3] = byteOf(cover);
        }
    }
    return img;
}

}  // namespace eng
