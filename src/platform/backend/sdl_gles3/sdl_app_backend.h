// The window backend of the app: SDL events into the input model (keys, mouse, touch, game
// controllers with hot-plugging, the accelerometer), the real clock, focus and background handling (sound paused, save flushed,
// OnApplicationPause sent), no busy loop while minimised, and drawing each built frame with the
// GL renderer, including screenshots and frame capture.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/app_backend.h"
#include "platform/app/frame_pacer.h"
#include "platform/app/frame_system.h"
#include "platform/backend/sdl_gles3/sdl_window.h"
#include "platform/input/input.h"

struct _SDL_Sensor;
struct _SDL_GameController;
union SDL_Event;

namespace eng {

class GlRenderer;
class ScreenCapture;
class SdlMixer;

struct SdlAppBackendDef {
    SdlWindowDef window;
    bool sound = true;
    // Saved after the frame whose number (1-based) is screenshotFrame, then the app quits.
    std::string screenshotPath;
    int screenshotFrame = 0;
    int screenshotScale = 1;
    // Frames shown per second at most (0: no cap), besides vsync: the HUD's distance and the
    // results' count-ups advance per shown frame, so a fast display must not make them faster.
    // Runs with a capture frame rate step fixed time and are not held back.
    int maxFramesPerSecond = 60;
};

class SdlAppBackend : public AppBackend, public FrameSystem {
public:
    // Null (and a log line with the reason) when no window with a GL ES 3 context can be made.
    static std::unique_ptr<SdlAppBackend> create(const SdlAppBackendDef& def);
    ~SdlAppBackend() override;

    bool pumpEvents() override;
    double now() override;
    double waitWhileHidden() override;
    bool headless() const override { return false; }

    void render() override;

    GlRenderer& renderer() { return *mRenderer; }
    SdlWindow& window() { return *mWindow; }
    // Sends OnApplicationPause to every component and pauses or resumes sound; flushes the save.
    void setPaused(bool paused);
    // Makes the window `width` x `height`, out of fullscreen, once the current frame is drawn.
    void requestWindowSize(int width, int height);
    // Whether the screenshot the def asks for was written; the reason it was not, once tried.
    bool screenshotSaved() const { return mShotSaved; }
    const std::string& screenshotError() const { return mShotError; }

private:
    SdlAppBackend() = default;
    void handle(const SDL_Event& e);
    void updateScreenSize();
    void installCaptureHook();
    // Controllers: opened into the first free input slot (present at start, or plugged in
    // later), closed when unplugged. `slotOf` is -1 for an instance we did not open.
    void openController(int deviceIndex);
    void closeController(int32_t instanceId);
    int slotOf(int32_t instanceId) const;
    void releaseControllers();

    SdlAppBackendDef mDef;
    std::unique_ptr<SdlWindow> mWindow;
    std::unique_ptr<GlRenderer> mRenderer;
    std::unique_ptr<SdlMixer> mMixer;
    _SDL_Sensor* mAccelerometer = nullptr;
    struct Controller {
        _SDL_GameController* handle = nullptr;
        int32_t instanceId = -1;
        float x = 0.0f, y = 0.0f;  // left stick, -1..1, y down as SDL reports it
    };
    std::array<Controller, Input::kMaxPads> mControllers{};
    bool mQuit = false;
    bool mHidden = false;
    bool mPaused = false;
    bool mShotSaved = false;
    glm::ivec2 mPendingSize{0, 0};
    ScreenCapture* mCaptureHook = nullptr;  // ours, while installed
    std::string mShotError;
    double mFrequency = 1.0;
    FramePacer mPacer;
};

}  // namespace eng
