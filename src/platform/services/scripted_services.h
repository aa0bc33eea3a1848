// Scripted stand-ins for tests: each records what the game asked of it, and a test sets what it
// hands back. Install with X::install(std::make_unique<...>()) and keep the raw pointer to look.
#pragma once
#include <string>
#include <vector>

#include "platform/services/analytics.h"
#include "platform/services/local_notifications.h"
#include "platform/services/screen_capture.h"

namespace eng {

class ScriptedAnalytics final : public Analytics {
public:
    struct Start {
        AnalyticsPlatform platform;
        std::string key;  // the key the service would use (tests check the pick)
    };
    std::vector<AnalyticsLogLevel> levels;
    std::vector<Start> starts;
    std::vector<std::string> events;
    // Every call in order: "level", "start", "event".
    std::vector<std::string> calls;

    void setLogLevel(AnalyticsLogLevel level) override {
        levels.push_back(level);
        calls.push_back("level");
    }
    void startTracking(std::string_view iosKey, std::string_view androidKey) override {
        const AnalyticsPlatform p = runningPlatform();
        starts.push_back(Start{p, std::string(keyFor(p, iosKey, androidKey))});
        calls.push_back("start");
    }
    void logEvent(std::string_view name) override {
        events.emplace_back(name);
        calls.push_back("event");
    }
};

class ScriptedNotifications final : public LocalNotifications {
public:
    std::vector<LocalNotificationRequest> scheduled;
    int cancels = 0;
    // Every call in order: "id", "cancel", "schedule".
    std::vector<std::string> calls;
    // What takeDelivered() hands over next.
    std::vector<DeliveredNotification> delivered;

    int nextId() override {
        calls.push_back("id");
        return ++mLastId;
    }
    void cancelAll() override {
        ++cancels;
        scheduled.clear();
        calls.push_back("cancel");
    }
    void schedule(const LocalNotificationRequest& request) override {
        scheduled.push_back(request);
        calls.push_back("schedule");
    }
    std::vector<DeliveredNotification> takeDelivered() override {
        std::vector<DeliveredNotification> out;
        out.swap(delivered);
        return out;
    }

private:
    int mLastId = 0;
};

// Notes the requests and writes nothing.
class RecordingScreenCapture final : public ScreenCapture {
public:
    struct Shot {
        std::string path;
        int scale;
        int frame;    // Time::frameCount() when asked
        double time;  // Time::timeExact() when asked
    };
    std::vector<Shot> shots;
    std::vector<std::pair<int, int>> windowSizes;
    std::vector<std::string> folders;
    bool folderResult = true;

    void capture(const std::string& path, int scale) override;
    void setWindowSize(int width, int height) override { windowSizes.emplace_back(width, height); }
    bool makeFolder(const std::string& path) override {
        folders.push_back(path);
        return folderResult;
    }
};

}  // namespace eng
