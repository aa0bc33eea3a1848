// Desktop local notifications. A desktop has no notification tray the game can rely on, so the
// schedule is kept in a small JSON file in the data folder (notifications.json: every request
// with its parameters and its due time), and a notification whose time has come is delivered the
// next time the game starts: the constructor moves it from the file to takeDelivered(), where the
// game picks it up to show on screen. The file, not the save: the save holds only numbers, and
// the schedule belongs to the platform, as a phone's would.
#pragma once
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/local_notifications.h"

namespace eng {

class DesktopNotifications final : public LocalNotifications {
public:
    struct Scheduled {
        LocalNotificationRequest request;
        std::time_t due = 0;  // seconds since the epoch
    };

    // Reads `path` (a missing file is an empty schedule; a broken one is one warning and an
    // empty schedule) and delivers what is due by `clock` (the system clock by default).
    explicit DesktopNotifications(std::string path, std::function<std::time_t()> clock = {});

    int nextId() override;
    void cancelAll() override;
    void schedule(const LocalNotificationRequest& request) override;
    std::vector<DeliveredNotification> takeDelivered() override;

    const std::vector<Scheduled>& scheduled() const { return mScheduled; }

private:
    void load();
    void save();

    std::string mPath;
    std::function<std::time_t()> mClock;
    std::vector<Scheduled> mScheduled;
    std::vector<DeliveredNotification> mDelivered;
    int mNextId = 1;
};

}  // namespace eng
