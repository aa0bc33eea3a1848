#include "content/scenes/service_diag_scene.h"

#include "platform/core/game_object.h"
#include "platform/core/static_reset.h"
#include "platform/services/service_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "services/analytics_manager.h"
#include "services/capture_screen_shots.h"
#include "services/debug_console.h"
#include "services/fps.h"
#include "services/notification_notice.h"
#include "services/take_screen_shot.h"

namespace content {
namespace {

using eng::GameObject;
using eng::RectTransformDef;
using glm::vec2;
using glm::vec4;

std::string& captureFolder() {
    static std::string folder;
    return folder;
}
void resetCaptureFolder() { captureFolder().clear(); }
ENG_RESET_STATICS(&resetCaptureFolder);

GameObject* node(const char* name, GameObject* parent, const RectTransformDef& rect) {
    GameObject* o = GameObject::create(name, parent ? parent->transform() : nullptr);
    o->addComponent<eng::RectTransform>(rect);
    return o;
}

RectTransformDef fill(vec2 inset = {0.0f, 0.0f}) {
    return {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .sizeDelta = -2.0f * inset};
}

eng::UiLabel* label(GameObject* parent, const char* name, const char* text, float size, vec4 tint,
                    const RectTransformDef& rect, eng::TextAlign align) {
    return node(name, parent, rect)
        ->addComponent<eng::UiLabel>(eng::UiLabelDef{.text = text, .fontSize = size, .alignment = align, .colour = tint});
}

// The console is a developer's tool: its "Console" button stays hidden (it would sit on the main
// menu's wallet) until the back-quote key first opens the console; from then on it is shown.
class ConsoleReveal : public eng::Component {
public:
    DebugConsole* console = nullptr;
    void Update() override {
        if (console && console->_expand) console->Show = true;
    }
};

// The console keeps 24 reference pixels off the screen's edges; its button sits beside the
// HUD's pause button, the open console under both.
void addConsole(GameObject* canvas) {
    GameObject* area = node("DebugConsole", canvas, fill({24.0f, 24.0f}));
    auto* console = area->addComponent<DebugConsole>();
    console->Show = false;
    area->addComponent<ConsoleReveal>()->console = console;
    console->ButtonRect = {112.0f, 24.0f, 132.0f, 44.0f};
    console->PosRect = {0.0f, 112.0f, 820.0f, 1000.0f};
    console->ViewRect = {0.0f, 0.0f, 820.0f, 1000.0f};

    // The frame rate, in the open console's header: there when the console is, out of a player's way.
    auto* fps = canvas->addComponent<Fps>();
    fps->textColor = {0.55f, 0.95f, 0.6f, 1.0f};
    fps->fps = label(console->header(), "Fps", "", 20.0f, fps->textColor, fill(), eng::TextAlign::MiddleRight);
}

void addNotice(GameObject* canvas) {
    GameObject* strip = node("NotificationNotice", canvas,
                             {.anchorMin = {0.5f, 0.0f}, .anchorMax = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f},
                              .sizeDelta = {660.0f, 96.0f}, .position = vec2(0.0f, 48.0f)});
    auto* panel = strip->addComponent<eng::UiPanel>(eng::UiPanelDef{
        .background = true, .colour = {0.15f, 0.19f, 0.36f, 0.96f}, .sprite = "panel", .sliced = true, .raycastTarget = false});
    node("Edge", strip, fill())
        ->addComponent<eng::UiImage>(eng::UiImageDef{.sprite = "panel_outline", .colour = {1.0f, 1.0f, 1.0f, 0.16f}, .sliced = true, .raycastTarget = false});
    const RectTransformDef iconAt{.anchorMin = {0.0f, 0.5f}, .anchorMax = {0.0f, 0.5f}, .sizeDelta = {64.0f, 64.0f}, .position = vec2(52.0f, 0.0f)};
    node("Disc", strip, iconAt)
        ->addComponent<eng::UiImage>(eng::UiImageDef{.sprite = "circle", .colour = {1.0f, 0.6f, 0.14f, 1.0f}, .raycastTarget = false});
    RectTransformDef heartAt = iconAt;
    heartAt.sizeDelta = {38.0f, 38.0f};
    node("Icon", strip, heartAt)
        ->addComponent<eng::UiImage>(eng::UiImageDef{.sprite = "heart", .colour = {1.0f, 1.0f, 1.0f, 1.0f}, .raycastTarget = false});

    // On the canvas, which stays active: the strip itself starts hidden.
    auto* notice = canvas->addComponent<NotificationNotice>();
    notice->panel = panel;
    const RectTransformDef textArea{.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .sizeDelta = {-132.0f, -18.0f}, .position = vec2(48.0f, 0.0f)};
    GameObject* texts = node("Texts", strip, textArea);
    notice->title = label(texts, "Title", "", 22.0f, {1.0f, 0.83f, 0.24f, 1.0f},
                          {.anchorMin = {0.0f, 0.56f}, .anchorMax = {1.0f, 1.0f}, .sizeDelta = {0.0f, 0.0f}}, eng::TextAlign::MiddleLeft);
    notice->text = label(texts, "Text", "", 29.0f, {1.0f, 1.0f, 1.0f, 1.0f},
                         {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 0.6f}, .sizeDelta = {0.0f, 0.0f}}, eng::TextAlign::MiddleLeft);
    strip->setActive(false);
}

}  // namespace

void setFrameCaptureFolder(std::string folder) { captureFolder() = std::move(folder); }
const std::string& frameCaptureFolder() { return captureFolder(); }

void addServiceDiagnostics() {
    // The console first, so it hears the services start.
    GameObject* canvas = GameObject::create("DiagnosticsCanvas");
    // Over the menu layer (10), so the console reads over every screen.
    canvas->addComponent<eng::Canvas>(eng::CanvasDef{.referenceResolution = {1280.0f, 720.0f}, .sortOrder = 40, .matchShorterSide = true});
    canvas->addComponent<eng::RectTransform>(fill());
    addConsole(canvas);
    addNotice(canvas);

    GameObject* services = GameObject::create("Services");
    // S rolls the cat here, so the repeating capture waits for Shift+S.
    services->addComponent<takeScreenShot>()->repeatNeedsShift = true;
    auto* analytics = services->addComponent<AnalyticsManager>();
    const eng::ServiceSettings& settings = eng::ServiceSettings::get();
    analytics->_iosApiKey = settings.analyticsIosKey;
    analytics->_androidApiKey = settings.analyticsAndroidKey;
    if (!captureFolder().empty()) services->addComponent<captureScreenShots>()->folder = captureFolder();
}

}  // namespace content
