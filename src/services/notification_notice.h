// Shows on screen the local notifications the platform delivered (on desktop, the ones that fell
// due while the game was closed): a strip with the notification's title and text that fades in,
// stays a few seconds and fades out, one notification after another. Real time, so a paused
// or slowed game does not hold it.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/services/local_notifications.h"

namespace eng {
class UiLabel;
class UiPanel;
}  // namespace eng

class NotificationNotice : public eng::Component {
public:
    // The strip (shown and faded through its alpha), its title and its text.
    eng::UiPanel* panel = nullptr;
    eng::UiLabel* title = nullptr;
    eng::UiLabel* text = nullptr;
    float fadeSeconds = 0.35f;
    float showSeconds = 4.0f;

    void Start() override;
    void Update() override;

    bool showing() const { return mShowing; }

private:
    void next();

    std::vector<eng::DeliveredNotification> mQueue;
    float mClock = 0.0f;
    bool mShowing = false;
};
