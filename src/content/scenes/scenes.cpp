#include "content/scenes/scenes.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

namespace content {
namespace {

// Placeholder start-up behaviour until the pool builder exists: reports the boot once it runs.
class BootBehaviour : public eng::Component {
public:
    void Start() override { eng::Log::info("boot: scene ready"); }
};

void buildBoot() {
    eng::GameObject* o = eng::GameObject::create("Boot");
    o->addComponent<BootBehaviour>();
}

}  // namespace

void registerAll() { eng::SceneManager::registerScene(0, "Boot", buildBoot); }

}  // namespace content
