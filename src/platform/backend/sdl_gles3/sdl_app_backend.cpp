/*
 * Turns SDL events into calls on the Input model and shows each built frame through the GL
 * renderer. create() opens the window first, since the renderer is built on it, then adds sound,
 * sensor, hooks and controllers; the destructor takes them down with the window last. In a running
 * app pumpEvents() feeds queued events to handle(), and render() draws and paces the result.
 * handle() sets mQuit and mHidden, which decide whether pumpEvents() reports an end, render()
 * skips drawing and waitWhileHidden() sleeps.
 */
#include "platform/backend/sdl_gles3/sdl_app_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/app/application_pause.h"
#include "platform/app/engine.h"
#include "platform/audio/mixer.h"
#include "platform/backend/sdl_gles3/gl_renderer.h"
#include "platform/backend/sdl_gles3/sdl_mixer.h"
#include "platform/backend/sdl_gles3/sdl_screen_capture.h"
#include "platform/backend/sdl_gles3/sdl_shell_hooks.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/storage/save_store.h"
#include "platform/ui/ui_sprites.h"

namespace eng {
namespace {

// Scancodes name physical key positions, so W, A, S and D stay in the same place on any keyboard
// layout. Left and right Shift, Ctrl and Alt each merge into one Key, and the Android back button
// acts as Escape.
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
        case SDL_SCANCODE_G: return Key::G;
        case SDL_SCANCODE_GRAVE: return Key::BackQuote;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return Key::Shift;
        case SDL_SCANCODE_R: return Key::R;
        case SDL_SCANCODE_B: return Key::B;
        case SDL_SCANCODE_C: return Key::C;
        case SDL_SCANCODE_E: return Key::E;
        case SDL_SCANCODE_F: return Key::F;
        case SDL_SCANCODE_H: return Key::H;
        case SDL_SCANCODE_I: return Key::I;
        case SDL_SCANCODE_J: return Key::J;
        case SDL_SCANCODE_K: return Key::K;
        case SDL_SCANCODE_L: return Key::L;
        case SDL_SCANCODE_N: return Key::N;
        case SDL_SCANCODE_O: return Key::O;
        case SDL_SCANCODE_Q: return Key::Q;
        case SDL_SCANCODE_T: return Key::T;
        case SDL_SCANCODE_U: return Key::U;
        case SDL_SCANCODE_V: return Key::V;
        case SDL_SCANCODE_X: return Key::X;
        case SDL_SCANCODE_Y: return Key::Y;
        case SDL_SCANCODE_Z: return Key::Z;
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_1: return Key::Num1;
        case SDL_SCANCODE_2: return Key::Num2;
        case SDL_SCANCODE_3: return Key::Num3;
        case SDL_SCANCODE_4: return Key::Num4;
        case SDL_SCANCODE_5: return Key::Num5;
        case SDL_SCANCODE_6: return Key::Num6;
        case SDL_SCANCODE_7: return Key::Num7;
        case SDL_SCANCODE_8: return Key::Num8;
        case SDL_SCANCODE_9: return Key::Num9;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_COMMA: return Key::Comma;
        case SDL_SCANCODE_PERIOD: return Key::Period;
        case SDL_SCANCODE_SLASH: return Key::Slash;
        case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return Key::Ctrl;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT: return Key::Alt;
        default: return Key::Unknown;
    }
}

// The standard controller layout onto the input model's pad buttons; Count for the rest.
PadButton padButtonOf(uint8_t b) {
    // Stick clicks and the guide button are among those that end up as Count, which handle() drops
    // before it reaches Input.
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return PadButton::Count;
    }
}

// The negative side of an int16 is one step longer: -32768 / 32767 is about -1.00003, which the
// clamp brings back to -1. Half deflection, 16384, gives about 0.5.
float axisValue(int16_t v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

// The constructor is private, so make_unique cannot be used here. The object stays at one heap
// address, which lets the capture hook keep a reference to it while the returned pointer is moved
// around.
std::unique_ptr<SdlAppBackend> SdlAppBackend::create(const SdlAppBackendDef& def) {
    std::unique_ptr<SdlAppBackend> b(new SdlAppBackend());
    b->mDef = def;
    b->mPacer = FramePacer(def.maxFramesPerSecond);
    b->mWindow = std::make_unique<SdlWindow>(def.window);
    // Returning here destroys a half-built backend, which is why the destructor tests the sensor,
    // the mixer and each controller before closing them.
    if (!b->mWindow->ok()) return nullptr;  // the window logged why
    b->mRenderer = std::make_unique<GlRenderer>(*b->mWindow, RenderSystem::meshes(), GlRendererDef{},
                                                &RenderSystem::textures());
    // A failed renderer does not stop the start: the window, input and sound still work.
    if (!b->mRenderer->ok()) Log::error("app: the renderer could not start; frames will be blank");
    if (def.sound) {
        // Without an audio device create() gives null and the current mixer is left as it was.
        b->mMixer = SdlMixer::create();
        if (b->mMixer) Mixer::setCurrent(b->mMixer.get());
    }
    // Many machines have no sensors, so a failure here is passed over without a log line. The
    // first accelerometer found is kept, and mAccelerometer stays null when there is none.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                b->mAccelerometer = SDL_SensorOpen(i);
                break;
            }
        }
    }
    b->installCaptureHook();
    // The services' clipboard and browser, for as long as the window lives.
    ShellHooks::install(std::make_unique<SdlShellHooks>());
    // Controllers present now open here; SDL also announces them as added, which finds them open.
    // SDL's own mapping database covers the common pads.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        // This runs over all joysticks; openController() skips those without a game controller
        // mapping.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) b->openController(i);
    } else {
        Log::warning(logText("input: no game controller support (", SDL_GetError(), ")"));
    }
    // Counter ticks per second, fixed while the system runs, so it is read once. now() divides by
    // it and is meaningful only from here on.
    b->mFrequency = static_cast<double>(SDL_GetPerformanceFrequency());
    b->updateScreenSize();
    RenderSystem::instance().buildFrames = true;
    Log::info(logText("app: ", b->mWindow->videoDriver(), " video, ", b->mWindow->glVersion()));
    return b;
}

// Outside users are detached before the objects they point at are destroyed: first the hooks, then
// the current mixer, then the renderer and at last the window.
SdlAppBackend::~SdlAppBackend() {
    RenderSystem::instance().buildFrames = false;
    // An engine reset may have dropped our hook already (and another may be in by now).
    if (mCaptureHook && ScreenCapture::installed() == mCaptureHook) ScreenCapture::install(nullptr);
    ShellHooks::install(nullptr);
    if (mAccelerometer) SDL_SensorClose(mAccelerometer);
    for (std::size_t i = 0; i < mControllers.size(); ++i) {
        if (!mControllers[i].handle) continue;
        SDL_GameControllerClose(mControllers[i].handle);
        // Input hears of each pad going away, so it does not keep a connected pad with no device
        // behind it.
        Input::padConnectEvent(static_cast<int>(i), false);
    }
    mControllers = {};
    if (mMixer) {
        // Mixer::current() must stop pointing at our mixer before the mixer is destroyed.
        Mixer::setCurrent(nullptr);
        mMixer.reset();
    }
    // The renderer holds GL objects and was built on the window, so it has to go while the
    // window's context still exists.
    mRenderer.reset();
    mWindow.reset();
}

// Input works in drawable pixels, which on a high-density display outnumber the window's own
// units. The pointer positions made in handle() use the same pixels.
void SdlAppBackend::updateScreenSize() {
    const glm::ivec2 size = mWindow->drawableSize();
    Input::setScreenSize(size.x, size.y);
}

void SdlAppBackend::installCaptureHook() {
    auto hook = std::make_unique<SdlScreenCapture>(*this);
    // Ownership moves to ScreenCapture on the next line. The plain pointer is kept so the
    // destructor can tell our hook from one installed later by someone else.
    mCaptureHook = hook.get();
    ScreenCapture::install(std::move(hook));
}

// Only notes the wish; render() carries it out after the next visible frame. Sizes of zero or less
// are refused, which leaves mPendingSize.x > 0 free to mean that a request is waiting.
void SdlAppBackend::requestWindowSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (mWindow->windowSize() == glm::ivec2(width, height)) return;
    mPendingSize = {width, height};
}

// Seconds from an arbitrary start, so only differences between two calls mean anything.
double SdlAppBackend::now() { return static_cast<double>(SDL_GetPerformanceCounter()) / mFrequency; }

void SdlAppBackend::setPaused(bool paused) {
    // Focus loss and going to the background can both arrive for one switch. Acting only on a
    // change sends one pause and one resume for the pair.
    if (paused == mPaused) return;
    mPaused = paused;
    if (paused) {
        // This goes through the current mixer rather than mMixer, which is null when sound is off
        // or could not start.
        Mixer::current().pauseAll();
        // A system may end an app in the background without further notice, so the save is written
        // out at the pause.
        SaveStore::flush();
    } else {
        Mixer::current().resumeAll();
    }
    ApplicationPause::send(paused);
}

// Looks up by instance id, which SDL keeps for as long as a device stays plugged in. A device
// index is a different number and shifts when other devices come or go.
int SdlAppBackend::slotOf(int32_t instanceId) const {
    for (std::size_t i = 0; i < mControllers.size(); ++i)
        if (mControllers[i].handle && mControllers[i].instanceId == instanceId) return static_cast<int>(i);
    return -1;
}

// Takes a device index, unlike closeController(), which takes an instance id; SDL's added and
// removed events differ in the same way.
void SdlAppBackend::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const int32_t id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad found at start is announced again by an added event, and this test keeps it from
    // taking a second slot. A negative id means the index no longer names a device.
    if (id < 0 || slotOf(id) >= 0) return;  // already ours
    // The lowest free slot is taken: with pads in slots 0 and 1, unplugging the first lets the
    // next one plugged in become slot 0, while the other keeps its number.
    const auto free = std::find_if(mControllers.begin(), mControllers.end(), [](const Controller& c) { return !c.handle; });
    if (free == mControllers.end()) {
        Log::warning(logText("input: only ", Input::kMaxPads, " game controllers are used; one more is ignored"));
        return;
    }
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::warning(logText("input: a game controller could not be opened (", SDL_GetError(), ")"));
        return;
    }
    *free = Controller{pad, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))};
    const int slot = static_cast<int>(free - mControllers.begin());
    Input::padConnectEvent(slot, true);
    // SDL may have no name for a pad, so null is handled below. The log counts pads from 1, the
    // slots from 0.
    const char* name = SDL_GameControllerName(pad);
    Log::info(logText("input: game controller ", slot + 1, " connected (", name ? name : "unnamed", ")"));
}

void SdlAppBackend::closeController(int32_t instanceId) {
    const int slot = slotOf(instanceId);
    // Pads that were ignored because the slots were full also send a removed event, and they end
    // here.
    if (slot < 0) return;
    SDL_GameControllerClose(mControllers[static_cast<std::size_t>(slot)].handle);
    // Clearing the handle marks the slot as free for openController().
    mControllers[static_cast<std::size_t>(slot)] = Controller{};
    // Its held buttons let go, so nothing stays pressed after an unplug.
    Input::padConnectEvent(slot, false);
    Log::info(logText("input: game controller ", slot + 1, " disconnected"));
}

void SdlAppBackend::releaseControllers() {
    // SDL drops pad events while the window is not focused, releases included: let go now, so
    // nothing is still held when focus comes back.
    for (std::size_t i = 0; i < mControllers.size(); ++i) {
        Controller& c = mControllers[i];
        if (!c.handle) continue;
        // An axis event carries one axis and handle() sends both, so a leftover value here would
        // come back with the next movement of the other axis.
        c.x = c.y = 0.0f;
        // Disconnecting makes Input let go of what is held, and connecting at once keeps the pad
        // usable. The SDL handle stays open throughout.
        Input::padConnectEvent(static_cast<int>(i), false);
        Input::padConnectEvent(static_cast<int>(i), true);
    }
}

void SdlAppBackend::handle(const SDL_Event& e) {
    const glm::ivec2 win = mWindow->windowSize();
    const glm::ivec2 px = mWindow->drawableSize();
    // Mouse events come in window units. An 800 x 600 window with a 1600 x 1200 drawable gives a
    // scale of 2; a window of zero size falls back to 1 rather than dividing by zero.
    const float sx = win.x > 0 ? static_cast<float>(px.x) / static_cast<float>(win.x) : 1.0f;
    const float sy = win.y > 0 ? static_cast<float>(px.y) / static_cast<float>(win.y) : 1.0f;
    // Pointer positions are drawable pixels with y up.
    auto toPixels = [&](int x, int y) {
        // SDL counts y from the top. With a drawable height of 1200 and a scale of 2, y = 100
        // becomes 1200 - 200 = 1000, and y = 0 becomes 1200, the top edge.
        return glm::vec2(static_cast<float>(x) * sx, static_cast<float>(px.y) - static_cast<float>(y) * sy);
    };
    switch (e.type) {
        case SDL_QUIT: mQuit = true; break;
        case SDL_APP_WILLENTERBACKGROUND: setPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: setPaused(false); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    setPaused(true);
                    releaseControllers();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: setPaused(false); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                // From here render() stops drawing and waitWhileHidden() blocks, until one of the
                // events below clears the flag.
                case SDL_WINDOWEVENT_HIDDEN: mHidden = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED: mHidden = false; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // One resize can send both events; setting the same size twice changes nothing.
                case SDL_WINDOWEVENT_RESIZED: updateScreenSize(); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat sends more key-down events while a key is held. Dropping them leaves one
            // press and one release per hold.
            if (e.key.repeat == 0) Input::keyEvent(keyOf(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches. The finger cases below report those, so
            // letting them through here would count each touch twice.
            if (e.motion.which != SDL_TOUCH_MOUSEID) Input::mouseMoveEvent(toPixels(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches come as finger events
            // Left is 0 and right is 1; the middle button and any side buttons all become 2.
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            Input::mouseButtonEvent(button, e.type == SDL_MOUSEBUTTONDOWN, toPixels(e.button.x, e.button.y));
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A system set to reversed scrolling delivers negated values and says so; flipping
            // them back gives one sign for the same wheel movement.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::mouseWheelEvent(glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions run from 0 to 1 across the window, so they scale by the drawable
            // size directly. A y of 0.25 at a height of 1200 gives 0.75 * 1200 = 900.
            const glm::vec2 p(e.tfinger.x * static_cast<float>(px.x), (1.0f - e.tfinger.y) * static_cast<float>(px.y));
            const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            Input::touchEvent(static_cast<int>(e.tfinger.fingerId), phase, p);
            break;
        }
        // The field holds a device index here, but an instance id in the removed event and in the
        // button and axis events.
        case SDL_CONTROLLERDEVICEADDED: openController(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: closeController(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int slot = slotOf(e.cbutton.which);
            const PadButton button = padButtonOf(e.cbutton.button);
            if (slot >= 0 && button != PadButton::Count)
                Input::padButtonEvent(slot, button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int slot = slotOf(e.caxis.which);
            // Events from pads that hold no slot are dropped, since there is no state to update
            // for them.
            if (slot < 0) break;
            Controller& c = mControllers[static_cast<std::size_t>(slot)];
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                c.x = axisValue(e.caxis.value);
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                c.y = axisValue(e.caxis.value);
            } else {
                // The right stick and the triggers are not passed on.
                break;
            }
            // Input takes the stick as a pair with y up, while SDL reports down as positive: a
            // stick pulled fully down is stored as y = 1 and sent as -1.
            Input::padStickEvent(slot, {c.x, -c.y});
            break;
        }
        case SDL_SENSORUPDATE:
            // Other sensors could report through the same event, so the instance is compared
            // first. SDL gives metres per second squared; dividing by g makes a device at rest
            // read a length of about 1.
            if (mAccelerometer && e.sensor.which == SDL_SensorGetInstanceID(mAccelerometer)) {
                constexpr float g = 9.80665f;
                Input::setAcceleration({e.sensor.data[0] / g, e.sensor.data[1] / g, e.sensor.data[2] / g});
            }
            break;
        default: break;
    }
}

// Empties the whole queue, so the frame that follows sees all input received so far. Once a quit
// event has come the result stays false, as mQuit is never set back.
bool SdlAppBackend::pumpEvents() {
    // An engine reset drops frame building, the UI's sprite lookup (it points into our
    // renderer's atlas), the screen capture hook and the screen size; a window always wants them.
    RenderSystem::instance().buildFrames = true;
    updateScreenSize();
    // Only an empty place is filled, so a hook installed by someone else stays.
    if (!ScreenCapture::installed()) installCaptureHook();
    if (!UiSprites::hasResolver()) {
        GlRenderer* renderer = mRenderer.get();
        UiSprites::setResolver([renderer](std::string_view name) { return renderer->spriteId(name); });
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return !mQuit;
}

// Returns the seconds spent waiting, or 0 at once while the window is visible.
double SdlAppBackend::waitWhileHidden() {
    if (!mHidden) return 0.0;
    const double start = now();
    SDL_Event e;
    while (mHidden && !mQuit) {
        // Sleeps until an event comes or 250 ms pass, so hiding costs almost no processor time.
        // Events are handled here too, because one of them has to clear mHidden or set mQuit to
        // end the loop.
        if (SDL_WaitEventTimeout(&e, 250)) handle(e);
    }
    // The last present lies before the whole wait, so the pacer starts afresh instead of measuring
    // from it.
    mPacer.restart();
    return now() - start;
}

void SdlAppBackend::render() {
    const RenderFrame& frame = RenderSystem::instance().frame();
    // The shot draws offscreen, so a hidden window still takes it.
    const bool shoot = !mDef.screenshotPath.empty() && Time::frameCount() == mDef.screenshotFrame;
    if (shoot) {
        // Cleared first, so the text describes this attempt alone. A failure leaves its reason
        // here for screenshotError().
        mShotError.clear();
        mShotSaved = mRenderer->saveScreenshot(frame, mDef.screenshotPath, mDef.screenshotScale, &mShotError);
        if (mShotSaved) Log::info(logText("app: saved screenshot ", mDef.screenshotPath));
    }
    // A pending window size also stays waiting until a frame is shown again.
    if (mHidden) return;
    mRenderer->draw(frame);
    mWindow->present();
    if (mPendingSize.x > 0) {
        // After the draw, so a capture asked for with the switch shows the frame it was asked in.
        mWindow->setFullscreen(false);
        // Fullscreen has to be left first, as a window size set during fullscreen does not resize
        // what is on screen.
        mWindow->setSize(mPendingSize.x, mPendingSize.y);
        mPendingSize = {0, 0};
        // Input learns the new size now, without waiting for the resize event to be pumped.
        updateScreenSize();
    }
    // Vsync holds most displays at their rate already; a faster one (or none) waits out the rest.
    if (Time::captureFramerate() == 0) {
        // The time is read after present(), so time spent waiting for vsync already counts. At a
        // cap of 60 a frame has about 16.7 ms; a 144 Hz display takes about 6.9 ms, which leaves
        // close to 9.8 ms to sleep.
        const double wait = mPacer.waitAfterPresent(now());
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

}  // namespace eng
