// Frame capture for videos: fixes the engine's capture frame rate, so the game clock advances
// 1/frameRate s per frame however long a frame takes, and saves every frame as
// "<folder>/<frame number, four digits at least> shot.png" inside the screenshot folder. A
// folder that would lead out of the screenshot folder (absolute, or with "..") is refused with
// a log line and nothing is captured.
#pragma once
#include <string>

#include "platform/core/component.h"

class captureScreenShots : public eng::Component {
public:
    std::string folder = "ScreenshotFolder";
    int frameRate = 25;

    void Start() override;
    void Update() override;

    // "{0}/{1:D04} shot.png": the folder, then the frame number zero-padded to four digits.
    static std::string fileName(const std::string& folder, int frame);

private:
    bool mCapturing = false;
};
