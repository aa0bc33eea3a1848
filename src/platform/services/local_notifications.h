// The platform's local-notification service: cancel the application's pending notifications,
// schedule one with its texts, timing, icons, sound, vibration and light, and hand over the ones
// delivered, for the game to show. The inert default schedules nothing; the desktop one
// (desktop_notifications.h) keeps the schedule in a file and delivers at the next start after
// the due time; tests install a scripted one (scripted_services.h).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

// The service's built-in small icons.
enum class NotificationSmallIcon { Default, Message /* a speech bubble */ };

struct LocalNotificationRequest {
    int id = 0;  // from nextId()
    double delaySeconds = 0.0;
    bool repeats = false;
    double repeatSeconds = 0.0;
    std::string title;
    std::string message;
    std::string ticker;
    bool sound = true;
    bool vibrate = false;
    std::vector<int> vibrationPatternMs;
    bool light = false;
    int lightOnMs = 0;
    int lightOffMs = 0;
    glm::vec4 lightColour{1.0f};
    NotificationSmallIcon smallIcon = NotificationSmallIcon::Default;
    glm::vec4 smallIconColour{1.0f};
    std::string largeIcon;  // an application resource name
    bool exact = true;      // false: the system may batch it
};

struct DeliveredNotification {
    int id = 0;
    std::string title;
    std::string message;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    // A fresh identifier for the next request.
    virtual int nextId() = 0;
    virtual void cancelAll() = 0;
    virtual void schedule(const LocalNotificationRequest& request) = 0;
    // Notifications delivered since the last call, oldest first; the game shows them.
    virtual std::vector<DeliveredNotification> takeDelivered() = 0;

    static LocalNotifications& get();
    // Replaces the service (null: the inert one again). Engine::reset puts the inert one back.
    static void install(std::unique_ptr<LocalNotifications> service);
};

}  // namespace eng
