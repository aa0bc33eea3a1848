// An on-screen log console. It hears every engine log line (HandleLog) into `_log`, shown in the
// console, and `_fullLog`, with stack traces, for GetLogs(). The back-quote key, or the
// "Console" button while Show is set, opens and closes it. The button sits at ButtonRect and the
// open console at PosRect, both in reference pixels from the top-left of the console's own
// rectangle (y down); the text area is ViewRect's width at most and grows down as lines arrive.
#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace eng {
class GameObject;
class UiLabel;
class UiPanel;
class UiScrollText;
}  // namespace eng

class DebugConsole : public eng::Component {
public:
    struct GuiRect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    GuiRect ButtonRect{0.0f, 0.0f, 200.0f, 80.0f};
    GuiRect PosRect{0.0f, 80.0f, 1000.0f, 1000.0f};
    GuiRect ViewRect{0.0f, 0.0f, 1000.0f, 1000.0f};
    bool Show = false;
    // Whether `_log` also shows each line's stack trace.
    bool StackTrace = false;
    bool _expand = false;
    glm::vec2 _scrollPos{0.0f};
    // Lines heard.
    int _count = 0;
    std::string _log;
    std::string _fullLog;
    bool _subscribed = false;

    // Starts hearing the engine log, unless already.
    void Subscribe();
    void HandleLog(std::string_view message, std::string_view stackTrace, eng::LogLevel type);
    std::string GetLogs() const { return _fullLog; }
    // The "Console" button's handler.
    void OnButtonClick(std::string_view name);

    // The open console's header strip, for extras such as a frame-rate label (builds the
    // console's widgets if they are not yet).
    eng::GameObject* header();
    eng::UiScrollText* view() { return mView; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    ENG_METHODS(DebugConsole, eng::Component, ENG_METHOD(DebugConsole, Subscribe))

    // Each buffer keeps at most this much; the oldest lines go first.
    static constexpr std::size_t kMaxLogBytes = 1u << 20;

private:
    void build();
    void layout();
    static bool trim(std::string& text);

    int mListener = 0;
    eng::GameObject* mButton = nullptr;
    eng::GameObject* mPanel = nullptr;
    eng::GameObject* mHeader = nullptr;
    eng::UiLabel* mButtonText = nullptr;
    eng::UiPanel* mButtonFace = nullptr;
    eng::UiScrollText* mView = nullptr;
};
