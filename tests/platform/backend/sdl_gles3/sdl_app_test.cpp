// The window backend end to end: SDL events reach the input model, and the demo scene goes
// through culling, frame building and the GL renderer onto the screen.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include "content/demo/demo_scene.h"
#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/backend/sdl_gles3/gl_renderer.h"
#include "platform/backend/sdl_gles3/sdl_app_backend.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/services/screen_capture.h"
#include "platform/storage/save_store.h"
#include "platform/core/game_object.h"
#include "services/take_screen_shot.h"
#include "support/child_process.h"
#include "support/text_file.h"

namespace {

constexpr int kW = 320;
constexpr int kH = 180;

class SdlApp : public ::testing::Test {
protected:
    // NOTE: one backend for the whole binary; a GL context torn down makes Mesa leak at unload.
    static void SetUpTestSuite() {
        if (app_) return;
        eng::SdlAppBackendDef def;
        def.window = eng::SdlWindowDef{.width = kW, .height = kH, .vsync = false};
        def.sound = false;
        app_ = eng::SdlAppBackend::create(def).release();
        ASSERT_NE(app_, nullptr);
    }
    void SetUp() override {
        ASSERT_NE(app_, nullptr);
        eng::Engine::reset();
        eng::Engine::addStandardSystems();
        eng::FrameLoop::addSystem(app_);
        eng::RenderSystem::instance().buildFrames = true;
        app_->pumpEvents();
    }
    void TearDown() override { eng::Engine::reset(); }
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    static inline eng::SdlAppBackend* app_ = nullptr;
};

SDL_Event key(Uint32 type, SDL_Scancode sc) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

TEST_F(SdlApp, KeysMouseAndFingersReachTheInputModel) {
    push(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    app_->pumpEvents();
    EXPECT_TRUE(eng::Input::getKeyDown(eng::Key::Left));
    eng::FrameLoop::frame(0.016);
    app_->pumpEvents();
    EXPECT_TRUE(eng::Input::getKey(eng::Key::Left));
    EXPECT_FALSE(eng::Input::getKeyDown(eng::Key::Left));
    push(key(SDL_KEYUP, SDL_SCANCODE_LEFT));
    app_->pumpEvents();
    EXPECT_TRUE(eng::Input::getKeyUp(eng::Key::Left));
    eng::FrameLoop::frame(0.016);
    // R: the reload key of debug runs.
    push(key(SDL_KEYDOWN, SDL_SCANCODE_R));
    app_->pumpEvents();
    EXPECT_TRUE(eng::Input::getKeyDown(eng::Key::R));
    push(key(SDL_KEYUP, SDL_SCANCODE_R));
    app_->pumpEvents();
    eng::FrameLoop::frame(0.016);

    // Window y grows downwards; the input model's grows upwards.
    const glm::ivec2 px = app_->window().drawableSize();
    push(mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    app_->pumpEvents();
    EXPECT_TRUE(eng::Input::pointerDown());
    EXPECT_NEAR(eng::Input::pointerPosition().y, static_cast<float>(px.y) - 20.0f * px.y / kH, 1.0f);
    eng::FrameLoop::frame(0.016);
    app_->pumpEvents();
    EXPECT_TRUE(eng::Input::pointerHeld());
    push(mouse(SDL_MOUSEBUTTONUP, 10, 20));
    app_->pumpEvents();
    EXPECT_TRUE(eng::Input::pointerUp());
    eng::FrameLoop::frame(0.016);

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.25f;
    push(f);
    app_->pumpEvents();
    ASSERT_EQ(eng::Input::touchCount(), 1);
    EXPECT_NEAR(eng::Input::getTouch(0).position.x, 0.25f * px.x, 1.0f);
    EXPECT_NEAR(eng::Input::getTouch(0).position.y, 0.75f * px.y, 1.0f);
    f.type = SDL_FINGERUP;
    push(f);
    app_->pumpEvents();
    EXPECT_TRUE(eng::Input::pointerUp());
}

// Fills the event queue from the joystick drivers, then hands it to the backend.
void pumpSdl(eng::SdlAppBackend& app) {
    SDL_PumpEvents();
    app.pumpEvents();
}

TEST_F(SdlApp, AControllerPluggedInMidRunPlaysAndPullingItOutOrLeavingTheWindowLetsGo) {
    // SDL's virtual controller stands in for a real one: same events, same mapping path. The
    // offscreen window never has focus, and SDL drops pad events of unfocused apps by default.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    pumpSdl(*app_);
    ASSERT_EQ(eng::Input::padCount(), 1);
    eng::FrameLoop::frame(0.016);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
    pumpSdl(*app_);
    EXPECT_TRUE(eng::Input::getPadButtonDown(eng::PadButton::A));
    EXPECT_TRUE(eng::Input::padPushed(eng::Direction::Left));
    eng::FrameLoop::frame(0.016);
    // SDL's stick y grows downwards; the input model's grows upwards.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767);
    pumpSdl(*app_);
    EXPECT_NEAR(eng::Input::padStick().y, 1.0f, 1e-3f);
    EXPECT_TRUE(eng::Input::padPushed(eng::Direction::Up));
    eng::FrameLoop::frame(0.016);

    // Pulled out with A held: the model lets go, and the frames go on.
    SDL_JoystickClose(stick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    pumpSdl(*app_);
    EXPECT_EQ(eng::Input::padCount(), 0);
    EXPECT_TRUE(eng::Input::getPadButtonUp(eng::PadButton::A));
    EXPECT_EQ(eng::Input::padStick(), glm::vec2(0.0f));
    eng::FrameLoop::frame(0.016);
    push(key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    pumpSdl(*app_);
    EXPECT_TRUE(eng::Input::getKeyDown(eng::Key::Right)) << "the keyboard carries on";
    push(key(SDL_KEYUP, SDL_SCANCODE_RIGHT));
    pumpSdl(*app_);
    eng::FrameLoop::frame(0.016);

    // Plugged in again: a fresh slot, and it plays.
    const int again = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(again, 0) << SDL_GetError();
    SDL_Joystick* second = SDL_JoystickOpen(again);
    ASSERT_NE(second, nullptr);
    pumpSdl(*app_);
    EXPECT_EQ(eng::Input::padCount(), 1);
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    pumpSdl(*app_);
    EXPECT_TRUE(eng::Input::getPadButtonDown(eng::PadButton::Start));
    eng::FrameLoop::frame(0.016);
    // Leaving the window lets go of what is held: SDL would drop the release that follows.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    pumpSdl(*app_);
    EXPECT_FALSE(eng::Input::getPadButton(eng::PadButton::Start));
    EXPECT_EQ(eng::Input::padCount(), 1) << "still plugged in";
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(focus);
    pumpSdl(*app_);
    SDL_JoystickClose(second);
    SDL_JoystickDetachVirtual(again);
    pumpSdl(*app_);
    EXPECT_EQ(eng::Input::padCount(), 0);
}

// Average colour of a small square around (x, y), y counted from the top.
glm::vec3 sample(const std::vector<uint8_t>& rgba, glm::ivec2 size, int x, int y) {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= size.x || py >= size.y) continue;
            const uint8_t* p = &rgba[(static_cast<std::size_t>(py) * size.x + px) * 4];
            sum += glm::vec3(p[0], p[1], p[2]) / 255.0f;
            ++n;
        }
    return n ? sum / static_cast<float>(n) : sum;
}

// Size of a PNG file; zero when it cannot be read.
glm::ivec2 pngSize(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return {0, 0};
    const glm::ivec2 size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

TEST_F(SdlApp, GInTheWindowSavesAThreeTimesShotThenTheWindowTakesThePhoneSize) {
    ASSERT_NE(eng::ScreenCapture::installed(), nullptr) << "the window's hook, back after the engine reset";
    testsupport::ScratchDir dir;
    eng::ScreenCapture::setFolder(dir.path());
    eng::SaveStore::openInMemory();
    eng::GameObject::create("Services")->addComponent<takeScreenShot>();
    eng::FrameLoop::frame(0.016);
    const glm::ivec2 drawable = app_->window().drawableSize();
    auto pressG = [] {
        push(key(SDL_KEYDOWN, SDL_SCANCODE_G));
        app_->pumpEvents();
        eng::FrameLoop::frame(0.016);
        push(key(SDL_KEYUP, SDL_SCANCODE_G));
        app_->pumpEvents();
        eng::FrameLoop::frame(0.016);
    };
    pressG();
    const std::string first = dir / ("ScreenShot-" + std::to_string(drawable.x) + "X" + std::to_string(drawable.y) + "-0.png");
    EXPECT_EQ(pngSize(first), drawable * 3) << first;
    EXPECT_EQ(app_->window().windowSize(), glm::ivec2(640, 1136));

    pressG();
    const glm::ivec2 phone = app_->window().drawableSize();
    const std::string second = dir / ("ScreenShot-" + std::to_string(phone.x) + "X" + std::to_string(phone.y) + "-1.png");
    EXPECT_EQ(pngSize(second), phone * 3) << second;

    app_->window().setSize(kW, kH);
    app_->pumpEvents();
}

TEST_F(SdlApp, TheDemoSceneShowsItsFloorAndBoxAndBendsWithTheGlobalValues) {
    content::registerDemoScene();
    eng::SceneManager::loadScene(content::kDemoSceneIndex);
    for (int i = 0; i < 3; ++i) eng::FrameLoop::frame(0.016);
    std::vector<uint8_t> straight;
    const glm::ivec2 size = app_->renderer().readPixels(straight);
    ASSERT_GT(size.x, 0);
    const glm::vec3 floor = sample(straight, size, size.x / 2, size.y - 5);
    EXPECT_GT(floor.g, floor.r + 0.1f) << "green floor at the bottom";
    // The red box stands left of the middle, a little below the horizon.
    const glm::vec3 box = sample(straight, size, size.x * 397 / 1000, size.y * 425 / 1000);
    EXPECT_GT(box.r, box.g + 0.2f) << "red box";
    const glm::vec3 sky = sample(straight, size, size.x / 2, 3);
    EXPECT_GT(sky.b, sky.r) << "sky";

    eng::RenderSystem::setGlobalFloat("_CurvatureX", 20.0f);
    eng::FrameLoop::frame(0.016);
    std::vector<uint8_t> bent;
    app_->renderer().readPixels(bent);
    int changed = 0;
    for (std::size_t i = 0; i < bent.size(); i += 4) changed += bent[i] != straight[i] || bent[i + 1] != straight[i + 1];
    EXPECT_GT(changed, size.x * size.y / 50) << "the bend moves the far track";
}

}  // namespace
