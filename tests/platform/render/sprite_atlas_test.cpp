/*
 * Checks the sprite atlas by reading its texels back: that named sprites are painted, cells stay
 * apart, sliced shapes reach their edges and icons can be tinted. The tests share one constant
 * atlas, and sprites are found by name to id, then id to cell. One test builds its own atlas
 * because it has to listen to the log while the sprites are being placed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/log.h"
#include "platform/render/sprite_atlas.h"

namespace {

// Built on the first call and then kept, so the painting is done once for the tests that share it.
const eng::SpriteAtlas& atlas() {
    static const eng::SpriteAtlas a;
    return a;
}

// The share of a cell's texels that are more than half opaque. It divides by the cell's area, so
// the cell must not be empty.
float inkFraction(const eng::Sprite& s) {
    int inked = 0;
    for (int y = s.y; y < s.y + s.height; ++y)
        for (int x = s.x; x < s.x + s.width; ++x) inked += atlas().texel(x, y).a > 0.5f;
    return static_cast<float>(inked) / static_cast<float>(s.width * s.height);
}

TEST(SpriteAtlas, EveryNamedSpriteIsPaintedWithTransparentCorners) {
    const char* names[] = {"panel", "panel_outline", "button", "bar", "circle", "ring", "ring_thin", "coin", "heart", "star",
                           "magnet", "shoe", "jetpack", "arrow_left", "arrow_right", "arrow_up", "arrow_down",
                           "pause", "play", "home", "sound_on", "sound_off", "music", "tick", "cross", "plus",
                           "lock", "padlock", "padlock_open", "2x", "ball", "clock_ring", "video", "share",
                           "replay", "save", "trophy", "new_best", "settings", "close", "music_off"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const int id = atlas().spriteId(name);
        // Stops here when the name is unknown, because the id is used to fetch and dereference the
        // sprite next.
        ASSERT_GE(id, 0);
        const eng::Sprite& s = *atlas().sprite(id);
        // The limits catch a cell left blank as well as one filled edge to edge, without fixing
        // the exact shape.
        EXPECT_GT(inkFraction(s), 0.08f);
        EXPECT_LT(inkFraction(s), 0.97f);
        EXPECT_LT(atlas().texel(s.x, s.y).a, 0.1f);
        EXPECT_LT(atlas().texel(s.x + s.width - 1, s.y + s.height - 1).a, 0.1f);
    }
}

TEST(SpriteAtlas, SpritesDoNotOverlapAndTheirUvsMatchTheirTexels) {
    std::set<std::string> names;
    for (int i = 0; i < atlas().spriteCount(); ++i) {
        const eng::Sprite& a = *atlas().sprite(i);
        EXPECT_TRUE(names.insert(a.name).second) << "duplicate " << a.name;
        EXPECT_FLOAT_EQ(a.uvMin.x * atlas().width(), static_cast<float>(a.x));
        EXPECT_FLOAT_EQ(a.uvMax.y * atlas().height(), static_cast<float>(a.y + a.height));
        EXPECT_LE(a.x + a.width, atlas().width());
        EXPECT_LE(a.y + a.height, atlas().height());
        for (int j = i + 1; j < atlas().spriteCount(); ++j) {
            const eng::Sprite& b = *atlas().sprite(j);
            // Cells cover x up to but not including x + width, so neighbours may touch: a cell at
            // 0 with width 64 and one at 64 are apart. Being clear on one axis is enough. Starting
            // j at i + 1 tests each pair once.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
    }
}

// A sliced sprite drawn thinner than twice its border shows only its corner slices, so its
// shape must reach the cell's edges there or it vanishes.
TEST(SpriteAtlas, SlicedSpritesReachTheEdgesOfTheirCells) {
    for (int i = 0; i < atlas().spriteCount(); ++i) {
        const eng::Sprite& s = *atlas().sprite(i);
        // Only sprites with a border are drawn in slices, so the others may stop short of their
        // cell's edges.
        if (s.border <= 0) continue;
        SCOPED_TRACE(s.name);
        // Samples four texels in from each edge, at the middle of that side, which leaves room for
        // a soft rim. The far side counts back from the last texel, at height - 1.
        const int inset = 4, midX = s.x + s.width / 2, midY = s.y + s.height / 2;
        EXPECT_GT(atlas().texel(midX, s.y + inset).a, 0.5f) << "top";
        EXPECT_GT(atlas().texel(midX, s.y + s.height - 1 - inset).a, 0.5f) << "bottom";
        EXPECT_GT(atlas().texel(s.x + inset, midY).a, 0.5f) << "left";
        EXPECT_GT(atlas().texel(s.x + s.width - 1 - inset, midY).a, 0.5f) << "right";
    }
}

TEST(SpriteAtlas, EverySpriteFindsRoom) {
    eng::Log::startCapture();
    // The shared atlas may have been built before capture began, and its messages would be missed,
    // so a new one is made here.
    const eng::SpriteAtlas fresh;
    EXPECT_FALSE(eng::Log::contains("no room", eng::LogLevel::Error));
    EXPECT_GE(fresh.spriteId("music_off"), 0) << "the last recipe is placed";
    eng::Log::reset();
}

TEST(SpriteAtlas, IconsAreWhiteToTintAndTheCoinIsGold) {
    const auto centre = [](const char* name) {
        const eng::Sprite& s = *atlas().sprite(atlas().spriteId(name));
        return atlas().texel(s.x + s.width / 2, s.y + s.height / 2);
    };
    // Tinting multiplies, so pure white comes out as exactly the tint. The coin has its own colour
    // and is only tested for much more red than blue.
    EXPECT_EQ(centre("circle"), glm::vec4(1.0f));
    EXPECT_EQ(centre("white"), glm::vec4(1.0f));
    const glm::vec4 coin = centre("coin");
    EXPECT_GT(coin.r, coin.b + 0.5f);
    EXPECT_LT(centre("ring").a, 0.1f) << "a ring is hollow";
}

TEST(SpriteAtlas, UnknownNamesAndIdsAreRejectedWithALogLine) {
    eng::Log::startCapture();
    EXPECT_EQ(atlas().spriteId("unicorn"), -1);
    EXPECT_TRUE(eng::Log::contains("sprite atlas: no sprite 'unicorn'", eng::LogLevel::Warning));
    // The id just below the range and the one just past it both give null, and a texel outside the
    // image reads as fully transparent.
    EXPECT_EQ(atlas().sprite(-1), nullptr);
    EXPECT_EQ(atlas().sprite(atlas().spriteCount()), nullptr);
    EXPECT_EQ(atlas().texel(-1, 5), glm::vec4(0.0f));
    eng::Log::reset();
}

}  // namespace
