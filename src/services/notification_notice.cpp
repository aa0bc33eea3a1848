#include "services/notification_notice.h"

#include <algorithm>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"

void NotificationNotice::Start() {
    // (A return to the foreground before the first frame may already show one.)
    if (panel && !mShowing) panel->hide();
    takeDelivered();
}

void NotificationNotice::OnApplicationPause(bool paused) {
    if (!paused) takeDelivered();
}

void NotificationNotice::takeDelivered() {
    std::vector<eng::DeliveredNotification> delivered = eng::LocalNotifications::get().takeDelivered();
    for (eng::DeliveredNotification& d : delivered) mQueue.push_back(std::move(d));
    // One already on screen finishes first; the new ones follow it.
    if (!mShowing) next();
}

void NotificationNotice::next() {
    mShowing = false;
    if (mQueue.empty() || !panel) return;
    const eng::DeliveredNotification shown = mQueue.front();
    mQueue.erase(mQueue.begin());
    if (title) title->setText(shown.title);
    if (text) text->setText(shown.message);
    panel->alpha = 0.0f;
    panel->show();
    mClock = 0.0f;
    mShowing = true;
}

void NotificationNotice::Update() {
    if (!mShowing) return;
    mClock += eng::Time::unscaledDeltaTime();
    const float total = showSeconds + 2.0f * fadeSeconds;
    const float fade = std::max(fadeSeconds, 0.001f);
    panel->alpha = std::clamp(std::min(mClock, total - mClock) / fade, 0.0f, 1.0f);
    if (mClock < total) return;
    panel->hide();
    next();
}
