// One offscreen window and renderer shared by the render tests of a binary, plus helpers
// to read pixels of the last frame (top row first, like the PNG files).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backend/sdl_gles3/gl_renderer.h"
#include "platform/backend/sdl_gles3/sdl_window.h"
#include "platform/render/mesh_library.h"
#include "platform/render/render_frame.h"
#include "platform/render/texture_library.h"

namespace rendertest {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 240;

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    // Row 0 is the top.
    glm::vec3 at(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

class RenderTest : public ::testing::Test {
protected:
    // NOTE: the window lives until the process exits: tearing the GL context down makes Mesa's
    // driver leak on unload, which the leak checker of the sanitizer build reports.
    static void SetUpTestSuite() {
        if (window_) return;
        window_ = new eng::SdlWindow(eng::SdlWindowDef{.width = kWidth, .height = kHeight, .vsync = false});
        ASSERT_TRUE(window_->ok());
        meshes_ = new eng::MeshLibrary();
        textures_ = new eng::TextureLibrary();
        renderer_ = new eng::GlRenderer(*window_, *meshes_, eng::GlRendererDef{}, textures_);
        ASSERT_TRUE(renderer_->ok());
    }
    void SetUp() override {
        ASSERT_TRUE(renderer_ && renderer_->ok());
        frame_ = eng::RenderFrame{};
        frame_.clearColour = {0, 0, 0, 1};
        frame_.fog.enabled = false;
    }

    Image drawAndRead() {
        renderer_->draw(frame_);
        Image img;
        const glm::ivec2 size = renderer_->readPixels(img.rgba);
        img.width = size.x;
        img.height = size.y;
        window_->present();
        return img;
    }

    static inline eng::SdlWindow* window_ = nullptr;
    static inline eng::MeshLibrary* meshes_ = nullptr;
    static inline eng::TextureLibrary* textures_ = nullptr;
    static inline eng::GlRenderer* renderer_ = nullptr;
    eng::RenderFrame frame_;
};

// Mean x of the pixels where `pick` holds; -1 when none.
template <class Pick>
float meanX(const Image& img, Pick pick, int* count = nullptr) {
    double sum = 0.0;
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (pick(img.at(x, y))) {
                sum += x;
                ++n;
            }
    if (count) *count = n;
    return n ? static_cast<float>(sum / n) : -1.0f;
}

inline bool isRed(glm::vec3 c) { return c.r > 0.3f && c.r > 2.0f * c.g && c.r > 2.0f * c.b; }
inline bool isGreen(glm::vec3 c) { return c.g > 0.3f && c.g > 2.0f * c.r && c.g > 2.0f * c.b; }
inline bool isBlue(glm::vec3 c) { return c.b > 0.3f && c.b > 2.0f * c.r && c.b > 2.0f * c.g; }

}  // namespace rendertest
