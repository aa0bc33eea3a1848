/*
 * Copies the engine log into two bounded text buffers and shows one of them in a panel that a key
 * or a button toggles. Lines arrive through a log listener and end in HandleLog; the view reads
 * `_log` through a pointer, so trimming that string is followed by invalidating the view. The
 * widgets are built once, and layout then applies the public rectangles and flags every frame, so
 * changing those fields needs no further call.
 */
#include "services/debug_console.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_scroll_text.h"

namespace {

using eng::GameObject;
using glm::vec2;
using glm::vec4;

const vec4 kButtonIdle{0.06f, 0.08f, 0.17f, 0.62f};
const vec4 kButtonOpen{0.22f, 0.55f, 0.96f, 0.9f};
const vec4 kPanel{0.03f, 0.04f, 0.1f, 0.84f};
const vec4 kEdge{1.0f, 1.0f, 1.0f, 0.12f};
const vec4 kTitle{0.78f, 0.84f, 1.0f, 1.0f};
const vec4 kText{0.88f, 0.91f, 1.0f, 1.0f};
const vec4 kWarning{1.0f, 0.8f, 0.32f, 1.0f};
const vec4 kError{1.0f, 0.47f, 0.43f, 1.0f};
constexpr float kHeader = 44.0f;
constexpr float kInset = 6.0f;

GameObject* child(GameObject* parent, const char* name, const eng::RectTransformDef& rect) {
    GameObject* o = GameObject::create(name, parent->transform());
    o->addComponent<eng::RectTransform>(rect);
    return o;
}

// With stretched anchors the size is relative to the parent: an inset of {10, 0} becomes a
// sizeDelta of {-20, 0}, which is 10 off the left and 10 off the right.
eng::RectTransformDef fill(vec2 inset = {0.0f, 0.0f}) {
    return {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .sizeDelta = -2.0f * inset};
}

// A top-left placement: `r` counts y down from the parent's top edge.
void place(GameObject* o, const DebugConsole::GuiRect& r) {
    auto* rect = o->getComponent<eng::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
    rect->pivot = {0.0f, 1.0f};
    // layout() can pass a negative size when the console's area ends before the rectangle begins;
    // it becomes zero here.
    rect->sizeDelta = {std::max(0.0f, r.width), std::max(0.0f, r.height)};
    rect->setAnchoredPosition({r.x, -r.y});
}

const char* prefix(eng::LogLevel level) {
    switch (level) {
        case eng::LogLevel::Warning: return "warning: ";
        case eng::LogLevel::Error: return "error: ";
        case eng::LogLevel::Info: break;
    }
    return "";
}

void appendLine(std::string& to, std::string_view text) {
    to.append(text);
    // Text that already ends its line gets no second newline, and the empty test keeps back() off
    // an empty string.
    if (to.empty() || to.back() != '\n') to.push_back('\n');
}

}  // namespace

void DebugConsole::Awake() {
    Subscribe();
    build();
}

void DebugConsole::Subscribe() {
    // A second listener would add each line twice and overwrite the id that OnDestroy needs to
    // remove the first.
    if (_subscribed) return;
    // The listener holds a handle and looks the console up for each line, so a line that comes
    // after the console has gone is dropped.
    const eng::Handle<DebugConsole> self(this);
    mListener = eng::Log::addListener([self](eng::LogLevel level, std::string_view text) {
        DebugConsole* console = self.get();
        if (!console) return;
        // As the terminal shows it: warnings and errors say so.
        std::string line = prefix(level);
        line.append(text);
        console->HandleLog(line, {}, level);
    });
    _subscribed = true;
}

void DebugConsole::OnDestroy() {
    if (!_subscribed) return;
    eng::Log::removeListener(mListener);
    _subscribed = false;
}

bool DebugConsole::trim(std::string& text) {
    // Cutting to half rather than to the limit means the next cut is about half a megabyte of text
    // away, not on the next line.
    if (text.size() <= kMaxLogBytes) return false;
    // Down to half, at a line start, so the view keeps whole lines.
    const std::size_t cut = text.find('\n', text.size() - kMaxLogBytes / 2);
    // For 1048600 bytes the search starts at 524312 and everything up to and including the newline
    // found is erased. Without a newline from there on, the cut falls at that position, inside a
    // line.
    text.erase(0, cut == std::string::npos ? text.size() - kMaxLogBytes / 2 : cut + 1);
    return true;
}

void DebugConsole::HandleLog(std::string_view message, std::string_view stackTrace, eng::LogLevel) {
    appendLine(_log, message);
    // The engine's own lines carry no trace; an empty one adds no blank line.
    if (StackTrace && !stackTrace.empty()) appendLine(_log, stackTrace);
    appendLine(_fullLog, message);
    if (!stackTrace.empty()) appendLine(_fullLog, stackTrace);
    // Counts calls and is not lowered when old text is trimmed.
    ++_count;
    // trim() comes first in the test so that `_log` stays bounded even before the view exists;
    // Awake subscribes before it builds.
    if (trim(_log) && mView) mView->invalidate();
    trim(_fullLog);
}

void DebugConsole::OnButtonClick(std::string_view) { _expand = !_expand; }

eng::GameObject* DebugConsole::header() {
    build();
    return mHeader;
}

void DebugConsole::build() {
    // `mButton` doubles as the sign that the widgets exist, so Awake and header() may both call
    // this in either order.
    if (mButton || !gameObject()) return;
    GameObject* root = gameObject();

    mButton = child(root, "Console", {});
    mButton->addComponent<eng::UiButton>()->onClick.bind<&DebugConsole::OnButtonClick>(this);
    mButtonFace = mButton->addComponent<eng::UiPanel>(
        eng::UiPanelDef{.background = true, .colour = kButtonIdle, .sprite = "panel", .sliced = true});
    GameObject* text = child(mButton, "Text", fill({10.0f, 0.0f}));
    mButtonText = text->addComponent<eng::UiLabel>(eng::UiLabelDef{.text = "Console", .fontSize = 26.0f, .colour = kText});

    mPanel = child(root, "ConsoleView", {});
    mPanel->addComponent<eng::UiPanel>(eng::UiPanelDef{.background = true, .colour = kPanel, .sprite = "panel", .sliced = true});
    child(mPanel, "Edge", fill())
        ->addComponent<eng::UiImage>(eng::UiImageDef{.sprite = "panel_outline", .colour = kEdge, .sliced = true, .raycastTarget = false});

    mHeader = child(mPanel, "Header",
                    {.anchorMin = {0.0f, 1.0f}, .anchorMax = {1.0f, 1.0f}, .pivot = {0.5f, 1.0f}, .sizeDelta = {-32.0f, kHeader}, .position = vec2(0.0f, 0.0f)});
    child(mHeader, "Title", fill())
        ->addComponent<eng::UiLabel>(eng::UiLabelDef{.text = "LOG", .fontSize = 20.0f, .alignment = eng::TextAlign::MiddleLeft, .colour = kTitle});
    child(mHeader, "Rule", {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 0.0f}, .pivot = {0.5f, 0.0f}, .sizeDelta = {0.0f, 2.0f}})
        ->addComponent<eng::UiImage>(eng::UiImageDef{.colour = kEdge, .raycastTarget = false});

    // The height is the panel's less 56, raised by 6: in a panel 1000 high the text runs from 6 to
    // 950, and the header begins at 956.
    GameObject* log = child(mPanel, "Log",
                            {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .pivot = {0.5f, 0.0f},
                             .sizeDelta = {-2.0f * kInset, -(kHeader + 2.0f * kInset)}, .position = vec2(0.0f, kInset)});
    mView = log->addComponent<eng::UiScrollText>(eng::UiScrollTextDef{.fontSize = 18.0f, .lineSpacing = 1.32f, .colour = kText, .padding = {14.0f, 6.0f}});
    mView->source = &_log;
    mView->prefixColours = {{"warning:", kWarning}, {"error:", kError}};
    layout();
}

void DebugConsole::layout() {
    if (!mButton) return;
    const eng::UiRect area = eng::RectTransform::placeInCanvas(*transform()).local;
    place(mButton, ButtonRect);
    // The default height of 80 would give 36, which is held to 30; a height of 40 gives 18.
    mButtonText->fontSize = std::clamp(ButtonRect.height * 0.45f, 14.0f, 30.0f);
    mButtonFace->colour = _expand ? kButtonOpen : kButtonIdle;
    // The open console keeps to the console's rectangle, whatever the screen's shape.
    GuiRect pos = PosRect;
    // In an area 800 by 720 the default rectangle shrinks from 1000 by 1000 to 800 by 640, as it
    // starts 80 down.
    pos.width = std::min(pos.width, area.width - pos.x);
    pos.height = std::min(pos.height, area.height - pos.y);
    place(mPanel, pos);
    mView->maxTextWidth = ViewRect.width;
    if (mButton->activeSelf() != Show) mButton->setActive(Show);
    // `_expand` is kept while Show is false, so the panel takes up that state once Show is set.
    const bool open = Show && _expand;
    if (mPanel->activeSelf() != open) mPanel->setActive(open);
}

void DebugConsole::Update() {
    if (eng::Input::getKeyDown(eng::Key::BackQuote)) _expand = !_expand;
    layout();
    if (mView) _scrollPos = {0.0f, mView->scroll()};
}
