// The run scene's advert services: the advert component (MobileAdsManager, the process's advert
// singleton while the scene lives) and the continue screen's video button, which greys out and
// stops answering when the advert component found no video to offer as the screen opened.
#pragma once

#include "platform/core/component.h"

namespace eng {
class GameObject;
class UiButton;
}  // namespace eng

namespace content {

struct MenuLayer;

class VideoOfferLook : public eng::Component {
public:
    eng::UiButton* button = nullptr;
    // Laid over the button's face while no video is offered.
    eng::GameObject* dim = nullptr;

    void LateUpdate() override;
};

// Adds the advert component to the scene and the offer look to the continue screen's video
// button (call inside the run scene's build, after the menu layer).
void buildServiceAds(const MenuLayer& layer);

}  // namespace content
