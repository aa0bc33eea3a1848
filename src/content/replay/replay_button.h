// The results screen's replay part: as the results come up it ends the run's recording with the
// distance and coins they show (a replay being played is judged there instead), and its
// "SaveReplay" button writes the run's replay to the data folder and says so for a moment.
#pragma once
#include <string_view>

#include "platform/core/component.h"

namespace eng {
class GameObject;
class UiLabel;
}  // namespace eng

class GameEnd;

namespace content {

class ReplayButton : public eng::Component {
public:
    inline static constexpr const char* kSavedText = "REPLAY SAVED";
    inline static constexpr const char* kNotSavedText = "REPLAY NOT SAVED";

    // Scene settings: the results' counts, the save button (shown only where replays are kept:
    // not in the browser, not while a replay plays), and the notice line (hidden until a save).
    GameEnd* results = nullptr;
    eng::GameObject* saveButton = nullptr;
    eng::GameObject* notice = nullptr;
    eng::UiLabel* noticeText = nullptr;
    // Real seconds the notice stays up.
    float noticeSeconds = 2.5f;

    // The button's click ("SaveReplay").
    void OnButtonClick(std::string_view name);

    void OnEnable() override;
    void Update() override;

private:
    bool mReported = false;
    float mNoticeLeft = 0.0f;
};

}  // namespace content
