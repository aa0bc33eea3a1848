/*
 * Takes the delivered notifications once at start and plays them from a queue: next() removes the
 * front one and restarts the clock, and Update() fades the strip from that clock until its time is
 * up, then calls next() again.
 */
#include "services/notification_notice.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"

void NotificationNotice::Start() {
    mQueue = eng::LocalNotifications::get().takeDelivered();
    if (panel) panel->hide();
    next();
}

void NotificationNotice::next() {
    mShowing = false;
    if (mQueue.empty() || !panel) return;
    // A copy, because the erase below would invalidate a reference.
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
    // The smaller of time elapsed and time left drives the fade: with 0.35 and 4.0 the total is
    // 4.7 s, so at 4.525 s alpha is 0.175 / 0.35 = 0.5.
    panel->alpha = std::clamp(std::min(mClock, total - mClock) / fade, 0.0f, 1.0f);
    if (mClock < total) return;
    panel->hide();
    next();
}
