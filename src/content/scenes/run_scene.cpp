#include <string>

#include "common/player_settings.h"
#include "common/run_types.h"
#include "content/scenes/carousel_builder.h"
#include "content/scenes/hud_builder.h"
#include "content/scenes/hud_scene_events.h"
#include "content/scenes/run_creatures.h"
#include "content/scenes/scene_builders.h"
#include "content/scenes/service_diag_scene.h"
#include "content/scenes/service_ads_scene.h"
#include "content/scenes/service_social_scene.h"
#include "content/scenes/sound_table.h"
#include "content/scenes/world_theme.h"
#include "content/templates/cat_templates.h"
#include "content/templates/pickup_templates.h"
#include "content/templates/track_templates.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/pool/templates.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "progress/show_current_player.h"
#include "run/game_controller.h"
#include "run/input_controller.h"
#include "run/play_game_manager.h"
#include "run/player_camera.h"
#include "run/player_controller.h"
#include "run/rotate_camera_on_acceleration.h"
#include "screens/main_menu_screens.h"
#include "screens/restart_level.h"
#include "track/create_pool_terrains.h"
#include "track/cull_fixer.h"
#include "track/curve_controller.h"
#include "track/curver_setter.h"
#include "track/obstacle_generator.h"

namespace content {
namespace {

constexpr int kStartWorlds = 4;
// Where the first cat stands in the menu: beside the track's start, turned towards the camera.
// The others stand at their carousel stops further along the camera's line of sight. The
// runner's entrance brings it from its stop to (0, y, -46.6) facing down the track.
constexpr glm::vec3 kMenuSpot{-1.2f, 1.0f, -44.0f};
constexpr float kMenuYaw = 90.0f;
// The end of the entrance: the runner's "CameraTarget" (0, 2, -5.5 from the runner) at z -46.6.
constexpr float kChaseZ = -46.6f - 5.5f;

eng::Camera* buildCameraRig() {
    // The run camera poses the rig (world position and rotation); the tilt sway turns the camera
    // object under it in local space, so the sway adds to the chase view instead of fighting it.
    eng::GameObject* rig = eng::GameObject::create("CameraRig");
    rig->transform()->setPosition({kMenuSpot.x + 4.2f, 1.3f, kMenuSpot.z});
    rig->transform()->setEulerAngles({0.0f, -90.0f, 0.0f});  // the entrance starts from this rotation

    eng::GameObject* view = eng::GameObject::create("Main Camera", rig->transform());
    view->setTag("MainCamera");
    eng::Camera* camera = view->addComponent<eng::Camera>();
    camera->fieldOfView = 55.0f;
    camera->farClipPlane = 250.0f;
    view->addComponent<cullFixer>();
    view->addComponent<rotateCameraOnAcceleration>();

    auto* rigScript = view->addComponent<PlayerCamera>();
    rigScript->thisTransform = rig->transform();
    rigScript->currentCam = PlayerCamera::Cam::NormalCam;
    // 5.5 behind and 2.0 above the runner's transform, looking down 17 degrees at the cat.
    rigScript->offset = {0.0f, -0.15f, 0.0f};
    rigScript->flyModeOffset = {0.0f, 1.5f, 4.0f};
    rigScript->camChangeSpeedX = 0.1f;
    rigScript->camChangeSpeedY = 0.1f;
    rigScript->camChangeSpeedZ = 0.5f;
    rigScript->flyCamChangeY = 0.05f;
    rigScript->camPositionX = 0.0f;
    rigScript->camPositionY = 2.85f;
    rigScript->camPositionZ = kChaseZ;
    return camera;
}

eng::GameObject* buildMenuCats(glm::vec3 carouselForward) {
    eng::GameObject* players = eng::GameObject::create("PlayersParent");  // at the origin, as the runner needs
    // Restores the saved selection as the scene wakes and shows that cat.
    auto* showCurrent = players->addComponent<ShowCurrentPlayer>();
    int shown = GameData::CurrentScenePlayer;
    if (shown < 0 || shown >= static_cast<int>(kCatTemplateNames.size())) {
        eng::Log::warning("scenes: no cat " + std::to_string(shown) + "; showing cat 0");
        shown = 0;
    }
    for (std::size_t i = 0; i < kCatTemplateNames.size(); ++i) {
        eng::GameObject* cat = eng::Templates::instantiate(kCatTemplateNames[i], players->transform());
        if (!cat) {
            // Keeps the roster indices of the cats after it.
            eng::GameObject* missing = eng::GameObject::create("Missing" + std::string(kCatTemplateNames[i]), players->transform());
            missing->setActive(false);
            showCurrent->Players.push_back(missing);
            continue;
        }
        showCurrent->Players.push_back(cat);
        cat->transform()->setLocalPosition(carouselSpot(kMenuSpot, carouselForward, static_cast<int>(i)));
        cat->transform()->setLocalEulerAngles({0.0f, kMenuYaw, 0.0f});
        cat->setActive(static_cast<int>(i) == shown);
    }
    return players;
}

// The bend. The offset swings +/-18 sideways (30 s a side) over a steady -12 downwards; the
// curvature adds a slower +/-6 sideways (40 s a side, out of step with the offset) and +/-4 up
// and down every 10 s. Sideways, 2e-4 per unit puts the road 100 ahead 24 to 48 to the side:
// plainly curved, while the lanes within 20 move less than 2. Downwards far less, 2e-5: the
// horizon sinks and rises, and the crest that a downward bend makes (where the far road drops
// out of sight) stays about 100 to 140 ahead, near the fog, instead of hiding the road ahead.
constexpr glm::vec2 kBendScale{2.0e-4f, 2.0e-5f};

void addWorldBend(eng::GameObject* control) {
    eng::RenderSystem::instance().frame().bendScale = kBendScale;
    auto* curve = control->addComponent<CurveController>();
    curve->startX = 0.0f;
    curve->startY = 0.0f;
    curve->EndX = 6.0f;
    curve->EndY = 4.0f;
    curve->SpeedToChange = 0.2f;
    curve->TimeToChange = 10.0f;
    control->addComponent<curverSetter>();
}

}  // namespace

void buildRunScene() {
    // Settings are read afresh with every scene, as the sound switches are.
    PlayerSettings::load();
    // Each run starts on fresh pools, so it plays the same after any number of runs before it
    // and its replay, in a fresh process, meets the very same track.
    if (auto* pools = eng::GameObject::findObjectOfType<CreatePoolTerrains>(true)) rebuildPools(*pools);
    eng::GameObject* control = eng::GameObject::create("GameController");
    control->setTag("GameController");
    auto* gc = control->addComponent<GameController>();
    auto* generator = control->addComponent<ObstacleGenerator>();
    addWorldBend(control);
    applyTrackSettings(*gc, *generator);
    gc->AllPlayers.assign(kCatTemplateNames.begin(), kCatTemplateNames.end());
    gc->lanePositions[0] = -2.5f;
    gc->lanePositions[1] = 0.0f;
    gc->lanePositions[2] = 2.5f;
    applyPickupSettings(*gc);

    eng::Templates::instantiate(kObjectContainerTemplate);
    eng::Camera* camera = buildCameraRig();
    // The street's look until the menu start shows an opening section and its theme.
    applyWorldTheme(0, camera);

    // One opening section per start world, all hidden; the menu start shows one.
    MenuLayerDef menuDef;
    for (int w = 0; w < kStartWorlds; ++w) {
        eng::GameObject* opening = eng::Templates::instantiate(kStartingWorlds[w]);
        if (!opening) continue;
        auto* look = opening->addComponent<StartWorldLook>();
        look->startWorld = w;
        look->camera = camera;
        opening->addComponent<StartWorldAnimals>()->startWorld = w;
        opening->setActive(false);
        menuDef.startWorlds.push_back(opening);
    }
    createSoundController();

    eng::GameObject::create("PlayGameManager")->addComponent<PlayGameManager>();
    eng::GameObject::create("InputController")->addComponent<InputController>();

    eng::GameObject* rig = camera->transform()->parent()->gameObject();
    menuDef.playersParent = buildMenuCats(rig->transform()->forward());
    menuDef.curvedController = control;
    // The scene opens in its main menu; "PlayButton" starts the run.
    const MenuLayer menu = buildMenuLayer(menuDef);
    buildServiceAds(menu);
    buildSocialServices(menu);
    buildCarousel(CarouselDef{.rig = rig, .firstSpot = kMenuSpot, .playersParent = menuDef.playersParent, .menu = menu.menu});
    if (debugScreen() != DebugScreen::None) {
        auto* driver = menu.menu->gameObject()->addComponent<DebugScreenDriver>();
        driver->target = debugScreen();
        menu.menu->gameObject()->addComponent<RestartLevel>();
    }
    // After the cats, so what follows the runner steps after it.
    addRunCreatures();
    addServiceDiagnostics();
}

}  // namespace content
