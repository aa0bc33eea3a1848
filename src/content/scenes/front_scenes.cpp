#include "content/art/front_art.h"
#include "content/scenes/front_ui.h"
#include "content/scenes/scene_builders.h"
#include "content/templates/track_templates.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/pool/templates.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_texture.h"
#include "platform/ui/ui_tween.h"
#include "screens/loading_screens.h"
#include "screens/spalsh_screen.h"
#include "track/create_pool_terrains.h"

namespace content {
namespace {

using front_ui::at;
using front_ui::fill;
using glm::vec2;
using glm::vec4;

// The backdrop's lower colour, for the frame under the canvas.
const vec4 kFrontSky{0.1f, 0.42f, 0.72f, 1.0f};
// The logo at its largest: fits a portrait phone's 720 reference pixels across.
constexpr float kLogoWidth = 660.0f;

void frontCamera() {
    eng::GameObject* cam = eng::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<eng::Camera>()->backgroundColour = kFrontSky;
}

// The canvas with the gradient backdrop and a warm glow where the picture stands.
eng::GameObject* frontCanvas(vec2 glowAt, float glowSize) {
    eng::GameObject* root = front_ui::canvas("Canvas", 0);
    front_ui::texture(root, "Backdrop", front_art::backdropTexture(), fill());
    front_ui::texture(root, "Glow", front_art::glowTexture(), at({0.5f, 0.5f}, vec2(glowSize), glowAt), {0.62f, 0.86f, 1.0f, 0.32f});
    return root;
}

eng::UiTexture* logo(eng::GameObject* parent, float width, vec2 position) {
    const vec2 size{width, width * front_art::kLogoSize.y / front_art::kLogoSize.x};
    return front_ui::texture(parent, "Logo", front_art::logoTexture(), at({0.5f, 0.5f}, size, position));
}

}  // namespace

void buildBootScene() {
    frontCamera();
    eng::GameObject* root = frontCanvas({0.0f, 40.0f}, 900.0f);
    eng::UiTexture* art = logo(root, kLogoWidth, {0.0f, 10.0f});
    // It swells in as it appears.
    art->gameObject()->addComponent<eng::UiTween>(eng::UiTweenDef{.property = eng::TweenProperty::Scale, .from = {0.86f, 0.86f, 1.0f},
                                                                  .to = {1.0f, 1.0f, 1.0f}, .duration = 0.45f,
                                                                  .ease = eng::TweenEase::OutBack, .unscaledTime = true});
    auto* splash = eng::GameObject::create("SpalshScreen")->addComponent<SpalshScreen>();
    splash->logo = art->gameObject();
    // The pools live for the whole process; coming back here must not build a second set (the
    // splash moves on to the loading screen by itself).
    if (eng::GameObject::findObjectOfType<CreatePoolTerrains>(true)) {
        eng::Log::info("scenes: pools already built");
        return;
    }
    // Its Awake builds the segment pools, keeps itself across loads and loads index 1 after 1.0 s.
    eng::Templates::instantiate(kPoolBuilderTemplate);
}

void buildLoadingScene() {
    frontCamera();
    eng::GameObject* root = frontCanvas({0.0f, -30.0f}, 560.0f);
    logo(root, 330.0f, {0.0f, 190.0f});

    eng::UiTexture* spinner = front_ui::texture(root, "LoadinBg", front_art::spinnerTexture(), at({0.5f, 0.5f}, {200.0f, 200.0f}, {0.0f, -40.0f}));
    auto* rotation = eng::GameObject::create("LoadingRotation")->addComponent<LoadingRotation>();
    rotation->LoadinBg = spinner->gameObject();

    // Space and full stop are equally wide in the font, so the padded frames stay centred.
    eng::UiLabel* text = front_ui::title(root, "LoadingText", "Loading   ", 44.0f, vec4(1.0f),
                                         at({0.5f, 0.5f}, {420.0f, 64.0f}, {0.0f, -200.0f}));
    auto* frames = text->gameObject()->addComponent<loadingText>();
    frames->loading = text;
    frames->TextArray = {"Loading   ", "Loading.  ", "Loading.. ", "Loading..."};
    // The shadow follows the text.
    if (eng::Transform* holder = text->transform()->parent())
        if (eng::Transform* shadow = holder->find("Shadow")) {
            auto* shadowFrames = shadow->gameObject()->addComponent<loadingText>();
            shadowFrames->loading = shadow->gameObject()->getComponent<eng::UiLabel>();
            shadowFrames->TextArray = frames->TextArray;
        }
}

}  // namespace content
