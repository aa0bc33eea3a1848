#include "content/scenes/scene_builders.h"
#include "content/scenes/scene_loader.h"
#include "content/templates/track_templates.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/pool/templates.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_label.h"
#include "track/create_pool_terrains.h"

namespace content {
namespace {

const glm::vec4 kFrontSky{0.16f, 0.2f, 0.32f, 1.0f};

void frontCamera() {
    eng::GameObject* cam = eng::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<eng::Camera>()->backgroundColour = kFrontSky;
}

void caption(const char* text, float fontSize) {
    eng::GameObject* canvas = eng::GameObject::create("Canvas");
    canvas->addComponent<eng::Canvas>();
    canvas->addComponent<eng::RectTransform>();
    eng::GameObject* label = eng::GameObject::create("Caption", canvas->transform());
    label->addComponent<eng::RectTransform>(
        eng::RectTransformDef{.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .sizeDelta = {0.0f, 0.0f}});
    label->addComponent<eng::UiLabel>(eng::UiLabelDef{.text = text, .fontSize = fontSize});
}

}  // namespace

void buildBootScene() {
    frontCamera();
    caption("LANE CATS", 72.0f);
    // The pools live for the whole process. Coming back to the boot scene must not build a second
    // set: it only moves on to the loading screen as the pool builder did the first time.
    if (eng::GameObject::findObjectOfType<CreatePoolTerrains>(true)) {
        eng::Log::info("scenes: pools already built");
        auto* next = eng::GameObject::create("NextScene")->addComponent<SceneLoader>();
        next->buildIndex = kLoadingScene;
        next->delay = 1.0f;
        return;
    }
    // Its Awake builds the segment pools, keeps itself across loads and loads index 1 after 1.0 s.
    eng::Templates::instantiate(kPoolBuilderTemplate);
}

void buildLoadingScene() {
    frontCamera();
    caption("Loading...", 48.0f);
    auto* next = eng::GameObject::create("LoadingMenu")->addComponent<SceneLoader>();
    next->buildIndex = kRunScene;
    next->delay = 0.2f;
    next->async = true;
}

}  // namespace content
