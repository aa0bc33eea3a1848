#include "content/scenes/front_panels.h"

#include "content/art/front_art.h"
#include "content/scenes/front_motion.h"
#include "content/scenes/front_ui.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_texture.h"
#include "platform/ui/ui_tween.h"
#include "screens/count_down.h"
#include "screens/run_start_gate.h"
#include "screens/tutorials.h"

namespace content {
namespace {

using eng::GameObject;
using eng::RectTransformDef;
using front_art::Swipe;
using front_ui::at;
using front_ui::fill;
using glm::vec2;
using glm::vec4;

constexpr vec2 kHandSize{150.0f, 150.0f};
// The hand's fingertip, as a fraction of its picture: the hand is pivoted there.
constexpr vec2 kFingertip{0.44f, 0.94f};

// One gesture hint: a big arrow and a hand that drags along it from `from` to `to`. Anchored by
// fractions of the screen's height, since the cat stands at the same height on any screen: the
// sideways hints under the cat, the upright ones beside it.
GameObject* hint(GameObject* parent, const char* name, Swipe way, vec2 from, vec2 to) {
    const bool upright = way == Swipe::Up || way == Swipe::Down;
    const vec2 arrowSize = upright ? vec2(130.0f, 340.0f) : vec2(400.0f, 150.0f);
    const RectTransformDef place = upright ? at({0.5f, 0.4f}, arrowSize, {230.0f, 0.0f}) : at({0.5f, 0.28f}, arrowSize, {0.0f, 0.0f});
    GameObject* root = front_ui::node(name, parent, place);
    GameObject* glow = front_ui::texture(root, "Glow", front_art::glowTexture(), fill({-90.0f, -90.0f}), {0.55f, 0.85f, 1.0f, 0.3f})->gameObject();
    (void)glow;
    front_ui::texture(root, "Arrow", front_art::swipeArrowTexture(way), fill());
    eng::UiTexture* hand = front_ui::texture(root, "Hand", front_art::handTexture(), at({0.5f, 0.5f}, kHandSize, from, kFingertip));
    auto* motion = root->addComponent<HintSwipe>();
    motion->hand = hand->transform();
    motion->handImage = hand;
    motion->from = from;
    motion->to = to;
    root->setActive(false);
    return root;
}

GameObject* buildTutorial(GameObject* canvas, GameObject* hud, RunStartGate* gate) {
    GameObject* panel = front_ui::node("Tutorials", canvas, fill());
    // The hint's words, in a pill above the cat.
    GameObject* info = front_ui::pill(panel, "SwipeInfo", at({0.5f, 0.76f}, {560.0f, 88.0f}, {0.0f, 0.0f}));
    info->addComponent<eng::UiTween>(eng::UiTweenDef{.property = eng::TweenProperty::Scale, .from = {1.0f, 1.0f, 1.0f},
                                                     .to = {1.05f, 1.05f, 1.0f}, .duration = 0.6f, .ease = eng::TweenEase::InOutQuad,
                                                     .loop = eng::TweenLoop::PingPong});
    eng::UiLabel* text = front_ui::title(info, "Text", "", 46.0f, front_ui::colour::white, fill({16.0f, 0.0f}));

    auto* tutorial = panel->addComponent<Tutorials>();
    tutorial->swipeInfo = text;
    tutorial->tutorialParent = panel;
    tutorial->hud = hud;
    tutorial->swipeLeft_Obj = hint(panel, "SwipeLeft", Swipe::Left, {150.0f, 0.0f}, {-150.0f, 0.0f});
    tutorial->swiperight_Obj = hint(panel, "SwipeRight", Swipe::Right, {-150.0f, 0.0f}, {150.0f, 0.0f});
    tutorial->swipeUp_Obj = hint(panel, "SwipeUp", Swipe::Up, {0.0f, -120.0f}, {0.0f, 120.0f});
    tutorial->swipeDown_Obj = hint(panel, "SwipeDown", Swipe::Down, {0.0f, 120.0f}, {0.0f, -120.0f});
    panel->setActive(false);
    gate->tutorialObject = panel;
    return panel;
}

GameObject* buildCountDown(GameObject* canvas, GameObject* hud, RunStartGate* gate) {
    // 60 x 45 at rest: the figures show at six times that (360 x 270), "GO!" at three; above the cat.
    GameObject* o = front_ui::node("CountDown", canvas, at({0.5f, 0.68f}, {60.0f, 45.0f}, {0.0f, 0.0f}));
    eng::UiTexture* image = o->addComponent<eng::UiTexture>(eng::UiTextureDef{.raycastTarget = false});
    auto* countDown = o->addComponent<CountDown>();
    const auto textures = front_art::countDownTextures();
    countDown->CountDownTextures.assign(textures.begin(), textures.end());
    countDown->hudParent = hud;
    auto* punch = o->addComponent<CountDownPunch>();
    punch->countDown = countDown;
    punch->image = image;
    o->setActive(false);
    gate->countDownObject = o;
    return o;
}

}  // namespace

GatePanels buildGatePanels(GameObject* canvas, GameObject* hud) {
    GatePanels out;
    GameObject* holder = front_ui::node("RunStartGate", canvas, fill());
    out.gate = holder->addComponent<RunStartGate>();
    out.tutorial = buildTutorial(holder, hud, out.gate);
    out.countDown = buildCountDown(holder, hud, out.gate);
    return out;
}

}  // namespace content
