#include "content/scenes/world_theme.h"

#include <array>
#include <string>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "run/game_controller.h"

namespace content {
namespace {

// Fog matches the sky at the horizon so the far track fades into it.
WorldTheme theme(glm::vec3 sky, float fogStart, float fogEnd, glm::vec3 sun, glm::vec3 ambient) {
    WorldTheme t;
    t.sky = glm::vec4(sky, 1.0f);
    t.fog = eng::FogSettings{.enabled = true, .colour = sky, .start = fogStart, .end = fogEnd};
    t.light.colour = sun;
    t.light.ambient = ambient;
    return t;
}

const std::array<WorldTheme, 4>& themes() {
    static const std::array<WorldTheme, 4> all = {
        // Street: clear midday, neutral sun.
        theme({0.6f, 0.78f, 0.95f}, 60.0f, 190.0f, {0.78f, 0.76f, 0.7f}, {0.42f, 0.42f, 0.47f}),
        // Beach: bright turquoise sky, hot sun, haze further out.
        theme({0.55f, 0.85f, 0.95f}, 70.0f, 210.0f, {0.88f, 0.82f, 0.66f}, {0.45f, 0.46f, 0.46f}),
        // Farm: soft morning, pale green-gold haze.
        theme({0.78f, 0.86f, 0.78f}, 50.0f, 180.0f, {0.8f, 0.74f, 0.6f}, {0.42f, 0.44f, 0.38f}),
        // Trains: dusk, orange sky and a low, reddish sun.
        theme({0.93f, 0.62f, 0.45f}, 45.0f, 170.0f, {0.85f, 0.58f, 0.42f}, {0.36f, 0.32f, 0.4f}),
    };
    return all;
}

}  // namespace

const WorldTheme& worldTheme(int startWorld) {
    if (startWorld < 0 || startWorld >= static_cast<int>(themes().size())) {
        eng::Log::warning("scenes: no theme for start world " + std::to_string(startWorld));
        startWorld = 0;
    }
    return themes()[static_cast<std::size_t>(startWorld)];
}

void applyWorldTheme(int startWorld, eng::Camera* camera) {
    const WorldTheme& t = worldTheme(startWorld);
    eng::RenderFrame& frame = eng::RenderSystem::instance().frame();
    frame.fog = t.fog;
    frame.light = t.light;
    if (camera) camera->backgroundColour = t.sky;
}

void StartWorldLook::OnEnable() {
    if (GameController::Static) GameController::Static->StartingWorldGroup = gameObject();
    applyWorldTheme(startWorld, camera);
}

}  // namespace content
