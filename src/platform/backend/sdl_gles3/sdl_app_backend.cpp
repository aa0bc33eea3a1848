#include "platform/backend/sdl_gles3/sdl_app_backend.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/app/application_pause.h"
#include "platform/app/engine.h"
#include "platform/audio/mixer.h"
#include "platform/backend/sdl_gles3/gl_renderer.h"
#include "platform/backend/sdl_gles3/sdl_mixer.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/storage/save_store.h"
#include "platform/ui/ui_sprites.h"

namespace eng {
namespace {

Key keyOf(SDL_Scancode sc) {
    switch (sc) {
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_AC_BACK: return Key::Escape;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        case SDL_SCANCODE_P: return Key::P;
        case SDL_SCANCODE_M: return Key::M;
        case SDL_SCANCODE_F12: return Key::F12;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        default: return Key::Unknown;
    }
}

}  // namespace

std::unique_ptr<SdlAppBackend> SdlAppBackend::create(const SdlAppBackendDef& def) {
    std::unique_ptr<SdlAppBackend> b(new SdlAppBackend());
    b->mDef = def;
    b->mPacer = FramePacer(def.maxFramesPerSecond);
    b->mWindow = std::make_unique<SdlWindow>(def.window);
    if (!b->mWindow->ok()) return nullptr;  // the window logged why
    b->mRenderer = std::make_unique<GlRenderer>(*b->mWindow, RenderSystem::meshes(), GlRendererDef{},
                                                &RenderSystem::textures());
    if (!b->mRenderer->ok()) Log::error("app: the renderer could not start; frames will be blank");
    if (def.sound) {
        b->mMixer = SdlMixer::create();
        if (b->mMixer) Mixer::setCurrent(b->mMixer.get());
    }
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                b->mAccelerometer = SDL_SensorOpen(i);
                break;
            }
        }
    }
    b->mFrequency = static_cast<double>(SDL_GetPerformanceFrequency());
    b->updateScreenSize();
    RenderSystem::instance().buildFrames = true;
    Log::info(logText("app: ", b->mWindow->videoDriver(), " video, ", b->mWindow->glVersion()));
    return b;
}

SdlAppBackend::~SdlAppBackend() {
    RenderSystem::instance().buildFrames = false;
    if (mAccelerometer) SDL_SensorClose(mAccelerometer);
    if (mMixer) {
        Mixer::setCurrent(nullptr);
        mMixer.reset();
    }
    mRenderer.reset();
    mWindow.reset();
}

void SdlAppBackend::updateScreenSize() {
    const glm::ivec2 size = mWindow->drawableSize();
    Input::setScreenSize(size.x, size.y);
}

double SdlAppBackend::now() { return static_cast<double>(SDL_GetPerformanceCounter()) / mFrequency; }

void SdlAppBackend::setPaused(bool paused) {
    if (paused == mPaused) return;
    mPaused = paused;
    if (paused) {
        Mixer::current().pauseAll();
        SaveStore::flush();
    } else {
        Mixer::current().resumeAll();
    }
    ApplicationPause::send(paused);
}

void SdlAppBackend::handle(const SDL_Event& e) {
    const glm::ivec2 win = mWindow->windowSize();
    const glm::ivec2 px = mWindow->drawableSize();
    const float sx = win.x > 0 ? static_cast<float>(px.x) / static_cast<float>(win.x) : 1.0f;
    const float sy = win.y > 0 ? static_cast<float>(px.y) / static_cast<float>(win.y) : 1.0f;
    // Pointer positions are drawable pixels with y up.
    auto toPixels = [&](int x, int y) {
        return glm::vec2(static_cast<float>(x) * sx, static_cast<float>(px.y) - static_cast<float>(y) * sy);
    };
    switch (e.type) {
        case SDL_QUIT: mQuit = true; break;
        case SDL_APP_WILLENTERBACKGROUND: setPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: setPaused(false); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: setPaused(true); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: setPaused(false); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: mHidden = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED: mHidden = false; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: updateScreenSize(); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat == 0) Input::keyEvent(keyOf(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) Input::mouseMoveEvent(toPixels(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches come as finger events
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            Input::mouseButtonEvent(button, e.type == SDL_MOUSEBUTTONDOWN, toPixels(e.button.x, e.button.y));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const glm::vec2 p(e.tfinger.x * static_cast<float>(px.x), (1.0f - e.tfinger.y) * static_cast<float>(px.y));
            const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            Input::touchEvent(static_cast<int>(e.tfinger.fingerId), phase, p);
            break;
        }
        case SDL_SENSORUPDATE:
            if (mAccelerometer && e.sensor.which == SDL_SensorGetInstanceID(mAccelerometer)) {
                constexpr float g = 9.80665f;
                Input::setAcceleration({e.sensor.data[0] / g, e.sensor.data[1] / g, e.sensor.data[2] / g});
            }
            break;
        default: break;
    }
}

bool SdlAppBackend::pumpEvents() {
    // An engine reset drops frame building and the UI's sprite lookup (it points into our
    // renderer's atlas); a window always wants both.
    RenderSystem::instance().buildFrames = true;
    if (!UiSprites::hasResolver()) {
        GlRenderer* renderer = mRenderer.get();
        UiSprites::setResolver([renderer](std::string_view name) { return renderer->spriteId(name); });
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return !mQuit;
}

double SdlAppBackend::waitWhileHidden() {
    if (!mHidden) return 0.0;
    const double start = now();
    SDL_Event e;
    while (mHidden && !mQuit) {
        if (SDL_WaitEventTimeout(&e, 250)) handle(e);
    }
    mPacer.restart();
    return now() - start;
}

void SdlAppBackend::render() {
    const RenderFrame& frame = RenderSystem::instance().frame();
    // The shot draws offscreen, so a hidden window still takes it.
    const bool shoot = !mDef.screenshotPath.empty() && Time::frameCount() == mDef.screenshotFrame;
    if (shoot) {
        mShotError.clear();
        mShotSaved = mRenderer->saveScreenshot(frame, mDef.screenshotPath, mDef.screenshotScale, &mShotError);
        if (mShotSaved) Log::info(logText("app: saved screenshot ", mDef.screenshotPath));
    }
    if (mHidden) return;
    mRenderer->draw(frame);
    mWindow->present();
    // Vsync holds most displays at their rate already; a faster one (or none) waits out the rest.
    if (Time::captureFramerate() == 0) {
        const double wait = mPacer.waitAfterPresent(now());
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

}  // namespace eng
