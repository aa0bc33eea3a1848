/*
 * Creates the advert component and prepares the continue screen's video button for being greyed
 * out. The build lays a hidden overlay on the button's face; from then on VideoOfferLook reads the
 * shared IngameHudPort::canShowVideo flag in LateUpdate and sets button and overlay from it.
 */
#include "content/scenes/service_ads_scene.h"

#include "content/scenes/hud_builder.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "run/ingame_hud_port.h"
#include "screens/pim_ingame_ui_control.h"
#include "services/mobile_ads_manager.h"

namespace content {

void VideoOfferLook::LateUpdate() {
    // The advert component sets the flag as the continue screen opens.
    const bool offered = IngameHudPort::canShowVideo;
    if (button) button->interactable = offered;
    // Switches the overlay only when it disagrees with the flag: active while a video is offered,
    // or hidden while none is.
    if (dim && dim->activeSelf() == offered) dim->setActive(!offered);
}

void buildServiceAds(const MenuLayer& layer) {
    eng::GameObject::create("MobileAdsManager")->addComponent<MobileAdsManager>();

    // A missing link anywhere in this chain ends as a null face, so one check covers them all.
    eng::GameObject* screen = layer.hud ? layer.hud->continueScreen : nullptr;
    eng::Transform* found = screen ? screen->transform()->find("Card/VideoContinue") : nullptr;
    eng::Transform* face = found ? found->find("Face") : nullptr;
    if (!face) {
        eng::Log::warning("scenes: the continue screen has no video button to grey");
        return;
    }
    eng::GameObject* videoButton = found->gameObject();
    eng::GameObject* dim = eng::GameObject::create("NoVideo", face);
    dim->addComponent<eng::RectTransform>(
        eng::RectTransformDef{.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .sizeDelta = {0.0f, 0.0f}});
    dim->addComponent<eng::UiImage>(eng::UiImageDef{
        .sprite = "button", .colour = {0.42f, 0.44f, 0.52f, 0.82f}, .sliced = true, .raycastTarget = false});
    dim->setActive(false);
    // Sits on the button because the overlay is inactive while a video is offered and could not
    // switch itself back on.
    auto* look = videoButton->addComponent<VideoOfferLook>();
    look->button = videoButton->getComponent<eng::UiButton>();
    look->dim = dim;
}

}  // namespace content
