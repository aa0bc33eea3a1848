// Game and real time as the frame loop advances them. Game time is scaled by the global time
// scale; real (unscaled) time is not. Values are what the current phase of the frame sees: inside
// a fixed step deltaTime() is the fixed step. Only the frame loop (platform/app) writes them.
#pragma once

namespace eng {

class Time {
public:
    // Seconds of game time since start, and the last frame's (or fixed step's) share of it.
    static float time() { return static_cast<float>(sTime); }
    static float deltaTime() { return sInFixedStep ? sFixedDeltaTime : sDeltaTime; }
    static float unscaledTime() { return static_cast<float>(sUnscaledTime); }
    static float unscaledDeltaTime() { return sUnscaledDeltaTime; }
    static float fixedDeltaTime() { return sFixedDeltaTime; }
    static float fixedTime() { return static_cast<float>(sFixedTime); }
    static float timeSinceLevelLoad() { return static_cast<float>(sTime - sLevelLoadTime); }
    static int frameCount() { return sFrameCount; }
    static bool inFixedStep() { return sInFixedStep; }
    static double timeExact() { return sTime; }
    static double unscaledTimeExact() { return sUnscaledTime; }

    // The gameplay speed: 0 stops fixed steps and game-time timers; real-time routines go on.
    static float timeScale() { return sTimeScale; }
    static void setTimeScale(float scale) { sTimeScale = scale < 0.0f ? 0.0f : scale; }
    static void setFixedDeltaTime(float seconds) { sFixedDeltaTime = seconds > 0.0001f ? seconds : 0.0001f; }
    // Most game time one frame may advance, in seconds; also bounds the fixed steps per frame.
    static float maximumDeltaTime() { return sMaximumDeltaTime; }
    static void setMaximumDeltaTime(float seconds) { sMaximumDeltaTime = seconds; }
    // With a rate > 0 every frame advances game and real time by exactly 1/rate seconds (captures).
    static int captureFramerate() { return sCaptureFramerate; }
    static void setCaptureFramerate(int rate) { sCaptureFramerate = rate < 0 ? 0 : rate; }

    static void reset();

private:
    friend class FrameLoop;
    friend class SceneManager;
    static inline double sTime = 0.0;
    static inline double sUnscaledTime = 0.0;
    static inline double sFixedTime = 0.0;
    static inline double sLevelLoadTime = 0.0;
    static inline float sDeltaTime = 0.0f;
    static inline float sUnscaledDeltaTime = 0.0f;
    static inline float sFixedDeltaTime = 0.02f;
    static inline float sMaximumDeltaTime = 0.3333f;
    static inline float sTimeScale = 1.0f;
    static inline int sFrameCount = 0;
    static inline int sCaptureFramerate = 0;
    static inline bool sInFixedStep = false;
};

}  // namespace eng
