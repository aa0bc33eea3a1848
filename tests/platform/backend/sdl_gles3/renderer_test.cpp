/*
 * Draws small hand-built frames with the real GL renderer and checks the pixels that come back:
 * lit meshes, world bending, UI quads, text, clips, textures, screenshots and bad ids. A test
 * starts from the fresh frame_ that SetUp leaves, fills it, draws it, and then probes single
 * pixels, mean positions or pixel counts. The renderer and the mesh and texture libraries are
 * shared by the tests, so meshes are looked up before they are added and textures made directly on
 * the renderer are destroyed again. UI rectangles count y from the bottom while image rows count
 * from the top, hence the many kHeight - 1 - y conversions.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.h"
#include "platform/render/primitives.h"
#include "render_fixture.h"

namespace {

using namespace rendertest;
namespace fs = std::filesystem;

// The process id keeps test binaries running side by side out of each other's files. The caller
// removes the directory when it is done.
fs::path scratchDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("render_test_" + std::to_string(::getpid()) + "_" + name);
    // Clears what an earlier process with the same id may have left, so an old file can't satisfy
    // an exists() check; a missing directory is no error here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Gives an empty 0 x 0 image when the file can't be loaded. Check the size before calling at(),
// which indexes the pixels without a bounds check.
Image loadPng(const fs::path& path) {
    Image img;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return img;
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which is the layout
    // Image::at reads.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    img.width = s->w;
    img.height = s->h;
    img.rgba.resize(static_cast<std::size_t>(s->w * s->h * 4));
    // Copies row by row because a surface's pitch may include padding after the w * 4 bytes of
    // pixels, while Image has its rows tightly packed.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&img.rgba[static_cast<std::size_t>(y * s->w * 4)], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<std::size_t>(s->w * 4));
    SDL_FreeSurface(s);
    return img;
}

class Renderer : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        box_ = meshes_->contains("box") ? meshes_->find("box") : meshes_->add("box", eng::Primitives::box());
        floor_ = meshes_->contains("floor") ? meshes_->find("floor")
                                            : meshes_->add("floor", eng::Primitives::plane({.size = {60, 60}}));
        // Light straight down at half strength plus half ambient makes expected colours easy to
        // work out: an upward face shows its full colour (0.5 + 0.5), and a vertical face shows
        // half of it.
        frame_.light.direction = {0, -1, 0};
        frame_.light.colour = glm::vec3(0.5f);
        frame_.light.ambient = glm::vec3(0.5f);
    }
    // Camera behind and above the origin, looking at it.
    void lookAtOrigin() {
        // Aims at (0, 0.5, 0), so a box of size 1 placed at that height lands in the middle of the
        // image. The position is stored beside the view matrix and has to match it.
        frame_.camera.position = {0, 2.5f, 5};
        frame_.camera.view = glm::lookAt(frame_.camera.position, glm::vec3(0, 0.5f, 0), glm::vec3(0, 1, 0));
    }
    void addBox(glm::vec3 at, float size, glm::vec4 colour, bool bend = true) {
        frame_.add(eng::DrawItem{.mesh = box_,
                                 .model = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(size)),
                                 .colour = colour,
                                 .bend = bend});
    }
    eng::MeshId box_ = 0, floor_ = 0;
};

TEST_F(Renderer, ScreenshotShowsTheLitFloorTheBoxAndTheLabel) {
    lookAtOrigin();
    frame_.clearColour = {0.5f, 0.5f, 0.5f, 1};
    frame_.add(eng::DrawItem{.mesh = floor_, .colour = {0, 0.8f, 0, 1}});
    addBox({0, 0.5f, 0}, 1.0f, {1, 0, 0, 1});
    // A full block glyph, so the middle of the label rectangle is certainly inked.
    frame_.addText("\u2588\u2588", {.fontSize = 40, .colour = {0, 0, 1, 1}, .rect = {100, 190, 120, 44}});
    renderer_->draw(frame_);
    const fs::path dir = scratchDir("shot");
    // Takes the frame as an argument, so the file is checked on its own through loadPng and not
    // through readPixels.
    ASSERT_TRUE(renderer_->saveScreenshot(frame_, (dir / "shot.png").string()));
    window_->present();

    const Image img = loadPng(dir / "shot.png");
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    EXPECT_TRUE(isRed(img.at(kWidth / 2, kHeight / 2))) << "box in the middle";
    EXPECT_TRUE(isGreen(img.at(kWidth / 2, kHeight - 8))) << "floor at the bottom";
    // The label's rectangle spans 190 to 234 from the bottom; its middle is 212, which is row 28
    // from the top.
    EXPECT_TRUE(isBlue(img.at(160, kHeight - 212))) << "label at the top";
    const glm::vec3 sky = img.at(4, 4);
    EXPECT_NEAR(sky.r, 0.5f, 0.02f);
    // The floor faces the light and gets ambient + full light; the box's front only ambient.
    EXPECT_NEAR(img.at(kWidth / 2, kHeight - 8).g, 0.8f, 0.03f);
    // Red 1.0 times the 0.5 ambient; the downward light only grazes this face and adds nothing.
    EXPECT_NEAR(img.at(kWidth / 2, kHeight / 2).r, 0.5f, 0.03f);
    fs::remove_all(dir);
}

TEST_F(Renderer, CurvatureXMovesFarObjectsSidewaysByItsSign) {
    // Sets curvature, offset and scale on each call so that no case inherits the one before. Scale
    // multiplies curvature: 30 at 0.0001 and 3 at 0.001 both come to 0.003, so the last check
    // expects equal shifts, and the y scale of 0.5 there must not leak into x.
    const auto farBoxX = [&](float curvatureX, float offsetX, bool bend, glm::vec2 scale = glm::vec2(0.001f)) {
        frame_.clear();
        frame_.bendScale = scale;
        frame_.globals.setFloat("_CurvatureX", curvatureX);
        frame_.globals.setVector("_Offset", {offsetX, 0, 0, 0});
        addBox({0, 0, -60}, 4.0f, {1, 0, 0, 1}, bend);
        int count = 0;
        const float x = meanX(drawAndRead(), isRed, &count);
        // Guards the mean: with no red pixels meanX returns -1, which could pass for a large move
        // to the left.
        EXPECT_GT(count, 20) << "far box visible";
        return x;
    };
    const float straight = farBoxX(0, 0, true);
    EXPECT_NEAR(straight, kWidth / 2.0f, 2.0f);
    const struct {
        const char* name;
        float curvatureX, offsetX;
        bool bend;
        float direction;  // +1 right, -1 left, 0 unmoved
    } cases[] = {
        {"positive bends right", 3, 0, true, 1},
        {"negative bends left", -3, 0, true, -1},
        {"offset adds to the curvature", 0, -3, true, -1},
        {"unbent items stay", 5, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const float dx = farBoxX(c.curvatureX, c.offsetX, c.bend) - straight;
        if (c.direction == 0) {
            EXPECT_NEAR(dx, 0.0f, 1.0f);
        } else {
            // Multiplying by the direction folds both signs into one check: a shift of -25 with
            // direction -1 becomes 25.
            EXPECT_GT(dx * c.direction, 20.0f);
        }
    }
    // Bigger curvature, bigger bend; near objects barely move.
    EXPECT_GT(farBoxX(6, 0, true) - straight, farBoxX(3, 0, true) - straight + 10.0f);
    // The frame's bend scale sets how far a unit of curvature reaches, each axis on its own.
    EXPECT_NEAR(farBoxX(30, 0, true, {0.0001f, 0.5f}), farBoxX(3, 0, true), 1.0f);
}

// An offset that grew only in proportion to distance would be cancelled by perspective and move
// both boxes by the same number of pixels. Asking for less than a quarter of the far shift shows
// that the bend grows faster than distance.
TEST_F(Renderer, NearObjectsBendLessThanFarOnes) {
    frame_.globals.setFloat("_CurvatureX", 4);
    addBox({0, 0, -8}, 1.0f, {0, 1, 0, 1});
    // On the view axis the near box looks bigger (1 / 8 against 4 / 60) and would hide this one;
    // the bend itself has to pull them apart before it can be seen.
    addBox({0, 0, -60}, 4.0f, {1, 0, 0, 1});
    const Image img = drawAndRead();
    const float nearShift = meanX(img, isGreen) - kWidth / 2.0f;
    const float farShift = meanX(img, isRed) - kWidth / 2.0f;
    EXPECT_GT(nearShift, 0.0f);
    EXPECT_GT(farShift, 20.0f);
    EXPECT_LT(nearShift, farShift / 4.0f);
}

TEST_F(Renderer, UiFillsCoverTheRightPartOfTheirRectangle) {
    const eng::UiRect rect{40, 40, 200, 120};
    const struct {
        const char* name;
        eng::FillMethod method;
        float amount;
        // Fractions of the rectangle with y upwards; (0.25, 0.5) becomes UI point (90, 100), image
        // row 139. The radial case expects the upper right quarter drawn and the upper left not,
        // so the fill runs clockwise from the top. The last case has a point at -0.1, outside the
        // rectangle, because FillMethod::None must ignore the amount and draw all of it.
        glm::vec2 inside, outside;  // rect-relative points expected drawn / not drawn
        float coverage;
    } cases[] = {
        {"horizontal half", eng::FillMethod::Horizontal, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}, 0.5f},
        {"vertical quarter", eng::FillMethod::Vertical, 0.25f, {0.5f, 0.1f}, {0.5f, 0.5f}, 0.25f},
        {"radial quarter from the top", eng::FillMethod::Radial360, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}, 0.25f},
        {"none", eng::FillMethod::None, 0.1f, {0.9f, 0.9f}, {-0.1f, 0.5f}, 1.0f},
    };
    const int white = renderer_->spriteId("white");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame_.clear();
        frame_.add(eng::UiQuad{.rect = rect, .colour = {1, 1, 1, 1}, .sprite = white, .fill = c.method, .fillAmount = c.amount});
        const Image img = drawAndRead();
        const auto lit = [&](glm::vec2 rel) {
            const int x = static_cast<int>(rect.x + rel.x * rect.width);
            const int y = static_cast<int>(rect.y + rel.y * rect.height);
            return img.at(x, kHeight - 1 - y).r > 0.5f;
        };
        EXPECT_TRUE(lit(c.inside));
        EXPECT_FALSE(lit(c.outside));
        int covered = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) covered += img.at(x, y).r > 0.5f;
        // The rectangle has 24000 pixels, so the half fill should light about 12000 and the
        // tolerance allows 480 either way. This catches fills that get the two probe points right
        // but the amount wrong.
        EXPECT_NEAR(covered / (rect.width * rect.height), c.coverage, 0.02f);
    }
}

// The panel is five times as wide as it is high, so a corner stretched along with the sprite would
// show. The probes sit just inside the corner at (10, 10), in the body, and five pixels above the
// bottom edge halfway along.
TEST_F(Renderer, SlicedPanelKeepsItsCornersRoundAtAnySize) {
    const int panel = renderer_->spriteId("panel");
    frame_.add(eng::UiQuad{.rect = {10, 10, 300, 60}, .colour = {1, 1, 1, 1}, .sprite = panel, .sliced = true});
    const Image img = drawAndRead();
    const auto lit = [&](int x, int y) { return img.at(x, kHeight - 1 - y).r > 0.5f; };
    EXPECT_FALSE(lit(11, 11)) << "rounded corner is transparent";
    EXPECT_TRUE(lit(40, 40)) << "body is filled";
    EXPECT_TRUE(lit(160, 15)) << "edge is filled along its length";
}

TEST_F(Renderer, LabelsAreLaidOutWiderForLongerTextAndDrawnInsideTheirRectangle) {
    const glm::vec2 shortSize = renderer_->measureText("Hi", 32);
    const glm::vec2 longSize = renderer_->measureText("Hello world", 32);
    EXPECT_GT(shortSize.x, 10.0f);
    EXPECT_GT(longSize.x, shortSize.x * 2.0f);
    // Height follows the font size and not the letters, so a text with descending or tall letters
    // keeps the same line height.
    EXPECT_NEAR(longSize.y, shortSize.y, 0.01f);
    EXPECT_GT(shortSize.y, 30.0f);
    // Measured in a canvas half the window's height, glyphs count twice as many UI pixels per
    // drawable pixel, so the text is as wide in UI pixels.
    EXPECT_NEAR(renderer_->measureText("Hello world", 32, {160, 120}).x, longSize.x, longSize.x * 0.1f);

    // The rectangle is as wide as the window, so centred text must have its middle at x = 160.
    frame_.addText("Hello world", {.fontSize = 32, .colour = {0, 0, 1, 1}, .rect = {0, 100, 320, 40}});
    const Image img = drawAndRead();
    // The bounds start inverted so that the first blue pixel sets all four. If none is found maxX
    // stays -1, which the assertion below turns into a clear failure.
    int minX = kWidth, maxX = -1, minY = kHeight, maxY = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (isBlue(img.at(x, y))) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0) << "text drawn";
    // The + 1 counts both end columns. The slack covers side bearings and antialiased edge pixels
    // too faint for isBlue.
    EXPECT_NEAR(maxX - minX + 1, longSize.x, 6.0f);
    EXPECT_NEAR((minX + maxX) / 2.0f, 160.0f, 4.0f) << "centred";
    // Inside the rectangle (rows 100..140 from the bottom).
    EXPECT_GE(minY, kHeight - 141);
    // The rectangle covers image rows 100 to 139; both limits allow one row more.
    EXPECT_LE(maxY, kHeight - 100);
    EXPECT_GT(renderer_->stats().glyphs, 8u);
}

TEST_F(Renderer, ClippedQuadsAndTextsStayInsideTheirClip) {
    // The left half of the screen is the clip; a red bar and a blue text cross its edge.
    const int clip = frame_.addClip({0, 0, 160, 240});
    // The bar runs from x = 100 to 220 and the clip ends at 160, so 60 of its 120 columns remain:
    // 60 * 40 = 2400 pixels.
    frame_.add(eng::UiQuad{.rect = {100, 20, 120, 40}, .colour = {1, 0, 0, 1}, .clip = clip});
    frame_.addText("WWWWWWWWWW", {.fontSize = 40, .colour = {0, 0, 1, 1}, .rect = {60, 150, 200, 60}, .clip = clip});
    // Lies wholly beyond the clip's edge and is added after the clipped items, so it would vanish
    // if their clip stayed in force.
    frame_.add(eng::UiQuad{.rect = {200, 100, 40, 40}, .colour = {0, 1, 0, 1}});  // unclipped
    const Image img = drawAndRead();
    int red = 0, blue = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const glm::vec3 c = img.at(x, y);
            if (isRed(c) || isBlue(c)) {
                red += isRed(c);
                blue += isBlue(c);
                outside += x >= 160;
            }
        }
    EXPECT_NEAR(red, 60 * 40, 60) << "the bar's left half";
    EXPECT_GT(blue, 100) << "the text's left part";
    EXPECT_EQ(outside, 0);
    EXPECT_TRUE(isGreen(img.at(220, kHeight - 1 - 120))) << "quads without a clip draw whole";
}

TEST_F(Renderer, InstancedBatchDrawsEveryCopyInOneCall) {
    frame_.camera.view = glm::mat4(1.0f);
    const glm::mat4 copies[] = {glm::translate(glm::mat4(1.0f), {-3, 0, -10}), glm::translate(glm::mat4(1.0f), {0, 0, -10}),
                                glm::translate(glm::mat4(1.0f), {3, 0, -10})};
    frame_.addBatch(box_, copies, {1, 0, 0, 1});
    const Image img = drawAndRead();
    const int row = kHeight / 2;
    // Counts the changes from not red to red along the middle row. Three separate runs show that
    // each copy used its own matrix; copies drawn on top of each other would give one.
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < kWidth; ++x) {
        const bool red = isRed(img.at(x, row));
        runs += red && !inside;
        inside = red;
    }
    EXPECT_EQ(runs, 3);
    // The batch is the only thing in the frame, so the total for the frame is also the batch's own
    // count.
    EXPECT_EQ(renderer_->stats().drawCalls, 1u);
    EXPECT_EQ(renderer_->stats().instances, 3u);
}

TEST_F(Renderer, TexturesTintOffsetAndSwapTheirContents) {
    frame_.camera.view = glm::mat4(1.0f);
    // Full ambient and no directional light show the texels' own colours, whichever way the quad
    // faces.
    frame_.light.ambient = glm::vec3(1.0f);
    frame_.light.colour = glm::vec3(0.0f);
    const eng::MeshId quad = meshes_->contains("quad") ? meshes_->find("quad") : meshes_->add("quad", eng::Primitives::quad({.size = {8, 8}}));
    // Left half red, right half blue.
    const uint8_t redBlue[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    const eng::TextureId tex = renderer_->createTexture(4, 1, redBlue);
    // An id of 0 is what createTexture returns on failure.
    ASSERT_NE(tex, 0u);
    const auto draw = [&](glm::vec2 offset) {
        frame_.clear();
        frame_.add(eng::DrawItem{.mesh = quad, .model = glm::translate(glm::mat4(1.0f), {0, 0, -5}), .texture = tex, .textureOffset = offset});
        return drawAndRead();
    };
    Image img = draw({0, 0});
    // The quad is 8 metres wide at 5 metres, about 333 pixels, so the two probes fall near u =
    // 0.26 and 0.74, well away from the seam in the middle.
    EXPECT_TRUE(isRed(img.at(kWidth / 2 - 80, kHeight / 2)));
    EXPECT_TRUE(isBlue(img.at(kWidth / 2 + 80, kHeight / 2)));

    img = draw({0.5f, 0});
    EXPECT_TRUE(isBlue(img.at(kWidth / 2 - 80, kHeight / 2))) << "offset by half a repeat swaps the halves";

    const uint8_t green[] = {0, 255, 0, 255};
    // The new contents also have another size, 1 x 1 instead of 4 x 1, while the id stays valid.
    ASSERT_TRUE(renderer_->updateTexture(tex, 1, 1, green));
    img = draw({0, 0});
    EXPECT_TRUE(isGreen(img.at(kWidth / 2 - 80, kHeight / 2)));
    EXPECT_TRUE(isGreen(img.at(kWidth / 2 + 80, kHeight / 2)));
    // The renderer outlives the test and would otherwise keep the texture.
    renderer_->destroyTexture(tex);
}

TEST_F(Renderer, LibraryTexturesUploadOnFirstUseAndAgainWhenReplaced) {
    frame_.camera.view = glm::mat4(1.0f);
    frame_.light.ambient = glm::vec3(1.0f);
    frame_.light.colour = glm::vec3(0.0f);
    const eng::MeshId quad = meshes_->contains("quad") ? meshes_->find("quad") : meshes_->add("quad", eng::Primitives::quad({.size = {8, 8}}));
    const eng::TextureId red = textures_->add("test/red", {1, 1, {255, 0, 0, 255}});
    // Ids come from two sources, the library and the renderer; drawing one of each shows that they
    // don't resolve to the same texture.
    const eng::TextureId rendererOwn = renderer_->createTexture(1, 1, std::vector<uint8_t>{0, 0, 255, 255});
    const auto draw = [&](eng::TextureId tex) {
        frame_.clear();
        frame_.add(eng::DrawItem{.mesh = quad, .model = glm::translate(glm::mat4(1.0f), {0, 0, -5}), .texture = tex});
        return drawAndRead();
    };
    EXPECT_TRUE(isRed(draw(red).at(kWidth / 2, kHeight / 2)));
    EXPECT_TRUE(isBlue(draw(rendererOwn).at(kWidth / 2, kHeight / 2))) << "the renderer's own ids stay apart";
    // Adding under a known name replaces the texels but returns the same id. The red version has
    // been drawn by now, so green can only appear if the renderer notices the change and doesn't
    // rely on the id alone.
    ASSERT_EQ(textures_->add("test/red", {1, 1, {0, 255, 0, 255}}), red);
    EXPECT_TRUE(isGreen(draw(red).at(kWidth / 2, kHeight / 2))) << "a new revision is uploaded again";
    renderer_->destroyTexture(rendererOwn);
}

TEST_F(Renderer, UiTexturesDrawTheirOwnTexelsInFrameOrderAndTurnAboutTheirCentre) {
    // Left half red, right half blue; a second texture all green.
    const eng::TextureId redBlue = textures_->add("test/ui_red_blue", {2, 1, {255, 0, 0, 255, 0, 0, 255, 255}});
    const eng::TextureId green = textures_->add("test/ui_green", {1, 1, {0, 255, 0, 255}});
    const int white = renderer_->spriteId("white");
    // Takes UI coordinates, y from the bottom, and converts them to an image row.
    const auto at = [](const Image& img, float x, float y) { return img.at(static_cast<int>(x), kHeight - 1 - static_cast<int>(y)); };

    frame_.clear();
    // Sprite, texture, texture, sprite, texture again: each draws in its place in the order.
    frame_.add(eng::UiQuad{.rect = {20, 20, 100, 60}, .colour = {1, 1, 1, 1}, .sprite = white});
    frame_.add(eng::UiQuad{.rect = {140, 20, 100, 60}, .texture = redBlue});
    frame_.add(eng::UiQuad{.rect = {260, 20, 60, 60}, .texture = green});
    // Lies inside the green textured quad. If sprites were gathered and drawn ahead of the
    // textures, the green would cover it.
    frame_.add(eng::UiQuad{.rect = {280, 40, 20, 20}, .colour = {1, 1, 1, 1}, .sprite = white});
    frame_.add(eng::UiQuad{.rect = {20, 100, 100, 60}, .colour = {1, 1, 1, 0.5f}, .texture = redBlue});
    Image img = drawAndRead();
    EXPECT_GT(at(img, 70, 50).g, 0.9f) << "the plain sprite is white";
    EXPECT_TRUE(isRed(at(img, 165, 50)));  // the texels' centres: a quarter and three quarters across
    EXPECT_TRUE(isBlue(at(img, 215, 50)));
    EXPECT_TRUE(isGreen(at(img, 265, 50)));
    EXPECT_GT(at(img, 290, 50).r, 0.9f) << "a sprite after a texture still draws over it";
    // The probe hits the red texel, which has no green, so at half alpha just half of the
    // background's green is left.
    EXPECT_NEAR(at(img, 45, 130).g, 0.5f * frame_.clearColour.g, 0.06f) << "the tint's alpha blends the texture";

    // A quarter turn counter-clockwise puts the left (red) half at the bottom.
    frame_.clear();
    // The rectangle is square, so a quarter turn about its centre (160, 160) covers the same area.
    // The red texel's centre moves from 30 pixels left of it to 30 below, at y = 130.
    frame_.add(eng::UiQuad{.rect = {100, 100, 120, 120}, .texture = redBlue, .rotation = glm::half_pi<float>()});
    img = drawAndRead();
    EXPECT_TRUE(isRed(at(img, 160, 130)));
    EXPECT_TRUE(isBlue(at(img, 160, 190)));
    EXPECT_FALSE(eng::Log::contains("", eng::LogLevel::Error));
}

TEST_F(Renderer, ScreenshotsScaleAndFrameCaptureNumbersItsFiles) {
    lookAtOrigin();
    addBox({0, 0.5f, 0}, 1.0f, {1, 0, 0, 1});
    frame_.add(eng::UiQuad{.rect = {0, 0, 20, 20}, .colour = {0, 0, 1, 1}});
    const fs::path dir = scratchDir("capture");

    ASSERT_TRUE(renderer_->saveScreenshot(frame_, (dir / "big.png").string(), 3));
    const Image big = loadPng(dir / "big.png");
    ASSERT_EQ(big.width, kWidth * 3);
    ASSERT_EQ(big.height, kHeight * 3);
    EXPECT_TRUE(isRed(big.at(big.width / 2, big.height / 2)));
    // The 20 x 20 quad in the bottom left corner becomes 60 x 60 at scale 3, and (30, 30) from
    // that corner is its centre.
    EXPECT_TRUE(isBlue(big.at(30, big.height - 30))) << "UI keeps its layout, scaled up";

    // Only files a request; the picture is written by a later draw. The capture is started before
    // that draw, so the two have to work side by side.
    renderer_->requestScreenshot((dir / "next.png").string());
    ASSERT_TRUE(renderer_->startFrameCapture((dir / "frames").string()));
    for (int i = 0; i < 3; ++i) drawAndRead();
    renderer_->stopFrameCapture();
    // One more draw after the stop, to show that it neither adds a file nor raises the count.
    drawAndRead();
    EXPECT_TRUE(fs::exists(dir / "next.png"));
    EXPECT_EQ(renderer_->capturedFrames(), 3);
    for (const char* name : {"0000 shot.png", "0001 shot.png", "0002 shot.png"}) EXPECT_TRUE(fs::exists(dir / "frames" / name)) << name;
    EXPECT_FALSE(fs::exists(dir / "frames" / "0003 shot.png"));
    // The requested shot has the window's size and isn't affected by the scale of 3 used earlier.
    EXPECT_EQ(loadPng(dir / "next.png").width, kWidth);
    fs::remove_all(dir);
}

TEST_F(Renderer, ASecondRendererOnTheSameWindowDrawsAndCleansUp) {
    {
        // Declared before the renderer that uses it, so it is destroyed after it. The inner scope
        // ends the second renderer before the shared one draws again.
        eng::MeshLibrary meshes;
        const eng::MeshId box = meshes.add("box", eng::Primitives::box());
        eng::GlRenderer second(*window_, meshes);
        ASSERT_TRUE(second.ok());
        eng::RenderFrame f;
        f.fog.enabled = false;
        f.add(eng::DrawItem{.mesh = box, .model = glm::translate(glm::mat4(1.0f), {0, 0, -4}), .colour = {1, 0, 0, 1}});
        // Makes the second renderer set up and later release its text drawing as well as its
        // meshes.
        f.addText("ok", {.fontSize = 20, .rect = {0, 0, 100, 40}});
        second.draw(f);
        Image img;
        second.readPixels(img.rgba);
        img.width = kWidth;
        img.height = kHeight;
        EXPECT_TRUE(isRed(img.at(kWidth / 2, kHeight / 2)));
    }
    // The shared renderer is untouched by the other one's teardown.
    frame_.camera.view = glm::mat4(1.0f);
    addBox({0, 0, -4}, 1.0f, {0, 1, 0, 1});
    EXPECT_TRUE(isGreen(drawAndRead().at(kWidth / 2, kHeight / 2)));
}

TEST_F(Renderer, BadIdsAreSkippedOrDrawnPlainWithOneLogLine) {
    // Keeps the log lines so that they can be searched and counted below.
    eng::Log::startCapture();
    frame_.camera.view = glm::mat4(1.0f);
    frame_.add(eng::DrawItem{.mesh = 999, .model = glm::translate(glm::mat4(1.0f), {0, 0, -5})});
    // Stands where the missing mesh would have been, so a red middle shows both that the bad item
    // was skipped and that the frame went on after it.
    frame_.add(eng::DrawItem{.mesh = box_, .model = glm::translate(glm::mat4(1.0f), {0, 0, -5}), .colour = {1, 0, 0, 1}, .texture = 777});
    frame_.add(eng::UiQuad{.rect = {0, 0, 10, 10}, .sprite = 12345});
    eng::UiQuad missingText;
    // No text was added to this frame, so the index 42 points at nothing.
    missingText.text = 42;
    frame_.ui.push_back(missingText);
    eng::InstancedBatch pastTheEnd;
    pastTheEnd.mesh = box_;
    // Asks for matrices 5 to 7 of a frame that holds none; the batch has to be dropped without
    // reading past the end.
    pastTheEnd.firstMatrix = 5;
    pastTheEnd.matrixCount = 3;
    frame_.batches.push_back(pastTheEnd);
    Image img = drawAndRead();
    // The second draw of the same frame is what tests the once-only warning: logging on each frame
    // would give a count of 2.
    img = drawAndRead();
    EXPECT_TRUE(isRed(img.at(kWidth / 2, kHeight / 2))) << "unknown texture draws untextured";
    EXPECT_TRUE(eng::Log::contains("no mesh 999", eng::LogLevel::Warning));
    EXPECT_TRUE(eng::Log::contains("no texture 777", eng::LogLevel::Warning));
    int meshWarnings = 0;
    for (const eng::LogLine& l : eng::Log::captured()) meshWarnings += l.text.find("no mesh 999") != std::string::npos;
    EXPECT_EQ(meshWarnings, 1) << "logged once, not every frame";
    EXPECT_EQ(renderer_->spriteId("no such sprite"), -1);
    EXPECT_FALSE(renderer_->updateTexture(4242, 1, 1, std::vector<uint8_t>(4)));
    // 4 x 4 pixels need 64 bytes and only 8 are given.
    EXPECT_EQ(renderer_->createTexture(4, 4, std::vector<uint8_t>(8)), 0u) << "too few bytes";
    EXPECT_FALSE(renderer_->saveScreenshot(frame_, "/nonexistent-dir/x.png"));
    // A scale of 0 would mean an image with no pixels and is refused.
    EXPECT_FALSE(renderer_->saveScreenshot(frame_, "x.png", 0));
    eng::Log::reset();
}

}  // namespace
