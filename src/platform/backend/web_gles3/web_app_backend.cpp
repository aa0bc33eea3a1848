/*
 * Runs the game inside a browser page: it owns the window, renderer and mixer, and feeds page
 * events into Input. create() builds these in order and registers C callbacks carrying a raw
 * pointer to the backend; each callback translates its event and calls an on... method. Pointer
 * positions pass through toPixels() on the way. Focus and visibility meet in setPaused(), which
 * handles sound, saving and the pause notice. Hidden time is added up in onVisibility() and handed
 * out by waitWhileHidden(), while frameDue() holds the frame rate to the cap.
 */
#include "platform/backend/web_gles3/web_app_backend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "platform/app/application_pause.h"
#include "platform/audio/mixer.h"
#include "platform/backend/sdl_gles3/gl_renderer.h"
#include "platform/backend/web_gles3/openal_mixer.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/storage/save_store.h"
#include "platform/ui/ui_sprites.h"

namespace {

// Browsers start Web Audio suspended and let a page resume it only inside a touch end, click or
// key press; emscripten's own hook listens once, on touchstart, which phones do not count.
EM_JS(void, lc_resume_audio_on_gestures, (), {
    const resume = function () {
        // Without a current OpenAL context there is nothing to resume. The state is checked at
        // every gesture, so audio suspended again later is resumed too.
        if (typeof AL === 'undefined' || !AL.currentCtx) return;
        const ac = AL.currentCtx.audioCtx;
        if (ac && ac.state === 'suspended') ac.resume();
    };
    ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (name) {
        // Listening in the capture phase lets this run even if a handler further down stops the
        // event.
        document.addEventListener(name, resume, true);
    });
});

eng::WebAppBackend* self(void* user) { return static_cast<eng::WebAppBackend*>(user); }

EM_BOOL keyCallback(int type, const EmscriptenKeyboardEvent* e, void* user) {
    self(user)->onKey(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat);
    // Keys the game uses must not scroll the page; the rest stay the browser's (reload, tools).
    const char* code = e->code;
    // Returning true cancels the browser's default action. The five-letter prefix covers all four
    // arrow keys.
    return std::strncmp(code, "Arrow", 5) == 0 || std::strcmp(code, "Space") == 0;
}

EM_BOOL mouseCallback(int type, const EmscriptenMouseEvent* e, void* user) {
    const glm::vec2 at(static_cast<float>(e->targetX), static_cast<float>(e->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        self(user)->onMouseMove(at);
        return EM_FALSE;
    }
    // The browser numbers buttons 0 left, 1 middle, 2 right; here 1 is right, and middle and any
    // further buttons become 2.
    const int button = e->button == 0 ? 0 : e->button == 2 ? 1 : 2;
    self(user)->onMouseButton(button, type == EMSCRIPTEN_EVENT_MOUSEDOWN, at);
    return EM_FALSE;
}

// Releases anywhere on the page end a drag that left the canvas; the position is the last one
// seen over it.
EM_BOOL mouseUpAnywhere(int, const EmscriptenMouseEvent* e, void* user) {
    const int button = e->button == 0 ? 0 : e->button == 2 ? 1 : 2;
    // A negative x tells onMouseButton() to keep the last position. A release over the canvas
    // arrives here as well, after mouseCallback, and is dropped if Input already has the button
    // up.
    self(user)->onMouseButton(button, false, glm::vec2(-1.0f));
    return EM_FALSE;
}

EM_BOOL touchCallback(int type, const EmscriptenTouchEvent* e, void* user) {
    // These numbers are cast straight to TouchPhase in onTouch(), so they must match its values; 2
    // is not produced here.
    const int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? 0 : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? 1
                      : type == EMSCRIPTEN_EVENT_TOUCHEND ? 3 : 4;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event lists other fingers too. With two down and one moving, only the moving one is
        // passed on.
        if (!t.isChanged) continue;
        self(user)->onTouch(static_cast<int>(t.identifier), phase,
                            glm::vec2(static_cast<float>(t.targetX), static_cast<float>(t.targetY)));
    }
    // Handled here: no scrolling, zooming or the mouse events a browser makes up from touches.
    return EM_TRUE;
}

EM_BOOL visibilityCallback(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    self(user)->onVisibility(e->hidden);
    return EM_FALSE;
}

EM_BOOL focusCallback(int type, const EmscriptenFocusEvent*, void* user) {
    self(user)->onFocus(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

EM_BOOL motionCallback(int, const EmscriptenDeviceMotionEvent* e, void* user) {
    if (!(e->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY)) return EM_FALSE;
    self(user)->onMotion(glm::vec3(static_cast<float>(e->accelerationIncludingGravityX),
                                   static_cast<float>(e->accelerationIncludingGravityY),
                                   static_cast<float>(e->accelerationIncludingGravityZ)));
    return EM_FALSE;
}

// Matches the browser's physical key codes, so KeyW is the same key position on every keyboard
// layout. Both Enter keys share one Key, as do the left and right Ctrl and Alt. A code not in the
// table gives Unknown, which onKey() drops.
eng::Key keyOf(const char* code) {
    using eng::Key;
    struct Entry {
        const char* code;
        Key key;
    };
    static constexpr Entry kKeys[] = {
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up}, {"ArrowDown", Key::Down},
        {"KeyA", Key::A},         {"KeyD", Key::D},           {"KeyW", Key::W},     {"KeyS", Key::S},
        {"Space", Key::Space},    {"Escape", Key::Escape},    {"Enter", Key::Enter}, {"NumpadEnter", Key::Enter},
        {"KeyP", Key::P},         {"KeyM", Key::M},           {"Backspace", Key::Backspace},
        {"KeyB", Key::B},
        {"KeyC", Key::C},
        {"KeyE", Key::E},
        {"KeyF", Key::F},
        {"KeyG", Key::G},
        {"KeyH", Key::H},
        {"KeyI", Key::I},
        {"KeyJ", Key::J},
        {"KeyK", Key::K},
        {"KeyL", Key::L},
        {"KeyN", Key::N},
        {"KeyO", Key::O},
        {"KeyQ", Key::Q},
        {"KeyR", Key::R},
        {"KeyT", Key::T},
        {"KeyU", Key::U},
        {"KeyV", Key::V},
        {"KeyX", Key::X},
        {"KeyY", Key::Y},
        {"KeyZ", Key::Z},
        {"Digit0", Key::Num0},
        {"Digit1", Key::Num1},
        {"Digit2", Key::Num2},
        {"Digit3", Key::Num3},
        {"Digit4", Key::Num4},
        {"Digit5", Key::Num5},
        {"Digit6", Key::Num6},
        {"Digit7", Key::Num7},
        {"Digit8", Key::Num8},
        {"Digit9", Key::Num9},
        {"Tab", Key::Tab}, {"Comma", Key::Comma}, {"Period", Key::Period}, {"Slash", Key::Slash},
        {"Semicolon", Key::Semicolon}, {"ControlLeft", Key::Ctrl}, {"ControlRight", Key::Ctrl},
        {"AltLeft", Key::Alt}, {"AltRight", Key::Alt},
    };
    for (const Entry& e : kKeys)
        if (std::strcmp(code, e.code) == 0) return e.key;
    return Key::Unknown;
}

}  // namespace

namespace eng {

std::unique_ptr<WebAppBackend> WebAppBackend::create(const WebAppBackendDef& def) {
    std::unique_ptr<WebAppBackend> b(new WebAppBackend());
    b->mDef = def;
    // Seconds per frame: a cap of 60 gives about 0.0167. Zero means no cap, and frameDue() then
    // accepts every frame.
    b->mInterval = def.maxFramesPerSecond > 0 ? 1.0 / def.maxFramesPerSecond : 0.0;
    b->mWindow = std::make_unique<WebWindow>(def.window);
    if (!b->mWindow->ok()) return nullptr;  // the window logged why
    GlRendererDef gl;
    gl.fontPath = def.fontPath;
    gl.fallbackFontPath.clear();
    // The browser paces frames itself, and WebGL refuses to wait on a fence.
    gl.limitFramesInFlight = false;
    b->mRenderer = std::make_unique<GlRenderer>(*b->mWindow, RenderSystem::meshes(), gl, &RenderSystem::textures());
    if (!b->mRenderer->ok()) Log::error("app: the renderer could not start; frames will be blank");
    if (def.sound) {
        b->mMixer = OpenAlMixer::create();
        if (b->mMixer) {
            Mixer::setCurrent(b->mMixer.get());
            lc_resume_audio_on_gestures();
        }
    }

    // The callbacks keep this address. Moving the unique_ptr does not move the object, so the
    // pointer holds until the destructor unregisters them.
    WebAppBackend* p = b.get();
    const char* canvas = def.window.canvas.c_str();
    const char* win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(win, p, EM_TRUE, keyCallback);
    emscripten_set_keyup_callback(win, p, EM_TRUE, keyCallback);
    emscripten_set_mousedown_callback(canvas, p, EM_TRUE, mouseCallback);
    emscripten_set_mousemove_callback(canvas, p, EM_TRUE, mouseCallback);
    emscripten_set_mouseup_callback(canvas, p, EM_TRUE, mouseCallback);
    emscripten_set_mouseup_callback(win, p, EM_FALSE, mouseUpAnywhere);
    emscripten_set_touchstart_callback(canvas, p, EM_TRUE, touchCallback);
    emscripten_set_touchmove_callback(canvas, p, EM_TRUE, touchCallback);
    emscripten_set_touchend_callback(canvas, p, EM_TRUE, touchCallback);
    emscripten_set_touchcancel_callback(canvas, p, EM_TRUE, touchCallback);
    emscripten_set_visibilitychange_callback(p, EM_FALSE, visibilityCallback);
    emscripten_set_blur_callback(win, p, EM_FALSE, focusCallback);
    emscripten_set_focus_callback(win, p, EM_FALSE, focusCallback);
    emscripten_set_devicemotion_callback(p, EM_FALSE, motionCallback);

    EmscriptenVisibilityChangeEvent visibility;
    // A page can start out hidden, and the browser sends an event only on a change, so the first
    // state is read here.
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden) p->onVisibility(true);
    const glm::ivec2 size = b->mWindow->drawableSize();
    Input::setScreenSize(size.x, size.y);
    RenderSystem::instance().buildFrames = true;
    Log::info(logText("app: browser, ", b->mWindow->glVersion()));
    return b;
}

WebAppBackend::~WebAppBackend() {
    const char* canvas = mDef.window.canvas.c_str();
    const char* win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    // Handlers go first, since each holds this object's address: no event may arrive once the
    // members below are gone. A null callback removes the one registered on that target.
    emscripten_set_keydown_callback(win, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(win, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(win, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_blur_callback(win, nullptr, EM_FALSE, nullptr);
    emscripten_set_focus_callback(win, nullptr, EM_FALSE, nullptr);
    emscripten_set_devicemotion_callback(nullptr, EM_FALSE, nullptr);
    RenderSystem::instance().buildFrames = false;
    if (mMixer) {
        // Cleared before the mixer is destroyed, so the current mixer never points at a dead one.
        Mixer::setCurrent(nullptr);
        mMixer.reset();
    }
    // The renderer was built on the window, so it goes first.
    mRenderer.reset();
    mWindow.reset();
}

double WebAppBackend::now() { return emscripten_get_now() / 1000.0; }

// Decides whether this animation frame should be drawn. With a cap of 40 on a 60 Hz screen the
// interval is 25 ms: frames at 0, 33 and 50 ms are drawn, those at 17 and 67 ms are skipped, which
// averages 40.
bool WebAppBackend::frameDue() {
    if (mInterval <= 0.0) return true;
    const double t = now();
    // A little early still counts: animation frames arrive with some jitter.
    const double slack = 0.002;
    if (mLastFrame < 0.0 || t >= mLastFrame + 2.0 * mInterval) {
        mLastFrame = t;  // the first frame, or after a stall: start a new cadence
        return true;
    }
    if (t + slack < mLastFrame + mInterval) return false;
    // Advances by the interval and not to t, so a late frame does not push back the ones after it.
    // Drawing at 33 ms with a 25 ms interval stores 25, which makes the frame at 50 due.
    mLastFrame += mInterval;
    return true;
}

void WebAppBackend::setPaused(bool paused) {
    // Blur and hiding often come together; only a real change reaches the mixer, the save and the
    // pause notice.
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

glm::vec2 WebAppBackend::toPixels(glm::vec2 css) const {
    // Pointer positions are drawing-buffer pixels with y up, as on desktop.
    const glm::vec2 cssSize = mWindow->cssSize();
    const glm::vec2 px(mWindow->drawableSize());
    // An axis with no CSS size uses a scale of 1, which avoids dividing by zero. For a 400 by 800
    // canvas with an 800 by 1600 buffer, CSS (100, 200) becomes (200, 1200).
    const glm::vec2 scale(cssSize.x > 0.0f ? px.x / cssSize.x : 1.0f, cssSize.y > 0.0f ? px.y / cssSize.y : 1.0f);
    return {css.x * scale.x, px.y - css.y * scale.y};
}

void WebAppBackend::onKey(const char* code, bool down, bool repeat) {
    // Held keys make the browser repeat the press; Input gets only the first.
    if (repeat) return;
    const Key key = keyOf(code);
    if (key != Key::Unknown) Input::keyEvent(key, down);
}

void WebAppBackend::onMouseButton(int button, bool down, glm::vec2 css) {
    if (css.x >= 0.0f) mLastMouse = toPixels(css);
    if (!down && !Input::getMouseButton(button)) return;  // a release whose press was elsewhere
    Input::mouseButtonEvent(button, down, mLastMouse);
}

void WebAppBackend::onMouseMove(glm::vec2 css) {
    mLastMouse = toPixels(css);
    Input::mouseMoveEvent(mLastMouse);
}

void WebAppBackend::onTouch(int id, int phase, glm::vec2 css) {
    Input::touchEvent(id, static_cast<TouchPhase>(phase), toPixels(css));
}

void WebAppBackend::onVisibility(bool hidden) {
    if (hidden == mHidden) return;
    mHidden = hidden;
    if (hidden) {
        mHiddenSince = now();
        // A hidden page may be closed without another word: this is the last safe moment.
        setPaused(true);
        // Follows setPaused() so that whatever the pause notice makes the game store is included.
        // It also runs when lost focus had already paused the game and setPaused() returned early.
        SaveStore::flushDurable();
    } else {
        // Adds up, since the page may be hidden more than once before waitWhileHidden() collects
        // the total. Unpausing is left to onFocus().
        mHiddenSeconds += now() - mHiddenSince;
        // A negative value makes frameDue() accept the next frame and start a new cadence.
        mLastFrame = -1.0;
    }
}

void WebAppBackend::onFocus(bool focused) { setPaused(!focused); }

void WebAppBackend::onMotion(glm::vec3 a) {
    // The page reports the push that holds the phone up (m/s², +z out of a phone lying face up);
    // the game reads gravity's pull in g, as (0, 0, -1) for that phone.
    constexpr float g = 9.80665f;
    // A phone lying face up reports (0, 0, 9.80665), which becomes (0, 0, -1).
    Input::setAcceleration(-a / g);
}

bool WebAppBackend::pumpEvents() {
    // An engine reset drops frame building and the UI's sprite lookup (it points into our
    // renderer's atlas); a page always wants both.
    RenderSystem::instance().buildFrames = true;
    if (!UiSprites::hasResolver()) {
        GlRenderer* renderer = mRenderer.get();
        UiSprites::setResolver([renderer](std::string_view name) { return renderer->spriteId(name); });
    }
    if (mWindow->fitToPage()) {
        const glm::ivec2 size = mWindow->drawableSize();
        // Keeps Input's screen size equal to the drawing buffer that toPixels() scales to.
        Input::setScreenSize(size.x, size.y);
    }
    return true;
}

// Does not block: it returns the hidden seconds gathered since the last call and clears them, so
// each stretch is reported once.
double WebAppBackend::waitWhileHidden() {
    const double hidden = mHiddenSeconds;
    mHiddenSeconds = 0.0;
    return hidden;
}

void WebAppBackend::render() {
    if (mHidden) return;
    mRenderer->draw(RenderSystem::instance().frame());
}

}  // namespace eng
