/*
 * Keeps the installed notification service in one slot, with an inert one behind it that drops
 * every request and delivers nothing.
 */
#include "platform/services/local_notifications.h"

#include "platform/core/static_reset.h"

namespace eng {
namespace {

class InertNotifications final : public LocalNotifications {
public:
    // Counts up from 1, so callers still get distinct ids.
    int nextId() override { return ++mLast; }
    void cancelAll() override {}
    void schedule(const LocalNotificationRequest&) override {}
    std::vector<DeliveredNotification> takeDelivered() override { return {}; }
    int mLast = 0;
};

InertNotifications& inert() {
    static InertNotifications service;
    return service;
}

std::unique_ptr<LocalNotifications>& slot() {
    static std::unique_ptr<LocalNotifications> installed;
    return installed;
}

void resetSlot() {
    slot().reset();
    // The inert service outlives a reset, so its counter is put back by hand and ids start at 1
    // again.
    inert().mLast = 0;
}
ENG_RESET_STATICS(&resetSlot);

}  // namespace

LocalNotifications& LocalNotifications::get() {
    return slot() ? *slot() : inert();
}

void LocalNotifications::install(std::unique_ptr<LocalNotifications> service) { slot() = std::move(service); }

}  // namespace eng
