/*
 * Checks that scheduled reminders outlive the service object that made them, by building one
 * DesktopNotifications after another on the same file and moving a fake clock between them. A
 * reminder goes from schedule into the file, is read back by the next instance, and is either
 * still listed as scheduled or handed over by takeDelivered once its time has come. The instances
 * are given nothing in common but the path and the fixture's clock, so what a later one knows came
 * from the file.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/services/desktop_notifications.h"
#include "support/engine_fixture.h"
#include "support/child_process.h"
#include "support/text_file.h"

namespace {

class DesktopNotificationsTest : public testsupport::EngineTest {
protected:
    testsupport::ScratchDir dir;
    std::string path = dir / "notifications.json";
    std::time_t now = 1'800'000'000;
    // The returned function reads now through this at call time, so changing now moves the clock
    // of services already built; it must not outlive the fixture.
    std::function<std::time_t()> clock() {
        return [this] { return now; };
    }
};

// vibrate and light are not set here; the first test expects both to read back as false, while the
// pattern and the light times beside them are still kept.
eng::LocalNotificationRequest reminder(int id) {
    eng::LocalNotificationRequest r;
    r.id = id;
    r.delaySeconds = 86400.0;
    r.repeats = true;
    r.repeatSeconds = 86400.0;
    r.title = "Lane Cats";
    r.message = "Come back, play with animals!";
    r.ticker = r.message;
    r.sound = false;
    r.vibrationPatternMs.assign(6, 500);
    r.lightOnMs = r.lightOffMs = 1000;
    r.lightColour = {1, 0, 1, 1};
    r.smallIcon = eng::NotificationSmallIcon::Message;
    r.smallIconColour = {0, 0.5f, 0, 1};
    r.largeIcon = "app_icon";
    r.exact = false;
    return r;
}

TEST_F(DesktopNotificationsTest, AScheduleKeepsEveryParameterForTheNextStart) {
    {
        // The block destroys this service before the next one opens the path, as a quit and a new
        // start would.
        eng::DesktopNotifications service(path, clock());
        service.cancelAll();
        service.schedule(reminder(service.nextId()));
    }
    now += 60;
    eng::DesktopNotifications later(path, clock());
    ASSERT_EQ(later.scheduled().size(), 1u);
    const auto& s = later.scheduled()[0];
    // The due time is absolute and fixed at scheduling: 1,800,000,000 + 86,400 = 1,800,086,400.
    // The 60 seconds that passed before the second start must not move it.
    EXPECT_EQ(s.due, 1'800'000'000 + 86400);
    const eng::LocalNotificationRequest want = reminder(1);
    EXPECT_EQ(s.request.id, want.id);
    EXPECT_EQ(s.request.title, want.title);
    EXPECT_EQ(s.request.message, want.message);
    EXPECT_EQ(s.request.ticker, want.ticker);
    EXPECT_TRUE(s.request.repeats);
    EXPECT_EQ(s.request.repeatSeconds, 86400.0);
    EXPECT_FALSE(s.request.sound);
    EXPECT_FALSE(s.request.vibrate);
    EXPECT_EQ(s.request.vibrationPatternMs, want.vibrationPatternMs);
    EXPECT_FALSE(s.request.light);
    EXPECT_EQ(s.request.lightOnMs, 1000);
    EXPECT_EQ(s.request.lightColour, want.lightColour);
    EXPECT_EQ(s.request.smallIcon, eng::NotificationSmallIcon::Message);
    EXPECT_EQ(s.request.smallIconColour, want.smallIconColour);
    EXPECT_EQ(s.request.largeIcon, "app_icon");
    EXPECT_FALSE(s.request.exact);
    EXPECT_TRUE(later.takeDelivered().empty()) << "not due yet";
    EXPECT_EQ(later.nextId(), 2) << "identifiers stay fresh across starts";
}

TEST_F(DesktopNotificationsTest, AStartAfterTheDueTimeDeliversOnceAndClearsTheRecord) {
    struct Row {
        const char* name;
        std::time_t startAfter;  // seconds after scheduling
        bool delivered;
    };
    const Row rows[] = {{"a minute later", 60, false},
                        {"one second early", 86399, false},
                        {"on the second", 86400, true},
                        {"three days later", 3 * 86400, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        now = 1'800'000'000;
        // Without this, the record an undelivered row leaves behind would be counted in the next
        // row.
        std::filesystem::remove(path);
        {
            eng::DesktopNotifications service(path, clock());
            service.schedule(reminder(service.nextId()));
        }
        now += row.startAfter;
        {
            eng::DesktopNotifications next(path, clock());
            const auto delivered = next.takeDelivered();
            ASSERT_EQ(delivered.size(), row.delivered ? 1u : 0u);
            EXPECT_TRUE(next.takeDelivered().empty()) << "handed over once";
            if (row.delivered) {
                EXPECT_EQ(delivered[0].title, "Lane Cats");
                EXPECT_EQ(delivered[0].message, "Come back, play with animals!");
                EXPECT_TRUE(next.scheduled().empty());
            }
        }
        // Read at the same clock time as next: a reminder that was not due is still waiting, one
        // that was delivered must not come again.
        eng::DesktopNotifications third(path, clock());
        EXPECT_TRUE(third.takeDelivered().empty()) << "a delivered record is gone from the file";
        EXPECT_EQ(third.scheduled().size(), row.delivered ? 0u : 1u);
    }
}

TEST_F(DesktopNotificationsTest, CancelAllEmptiesTheFileAndABrokenFileIsOneWarning) {
    {
        eng::DesktopNotifications service(path, clock());
        service.schedule(reminder(service.nextId()));
        service.cancelAll();
    }
    // A day past the due time, so a record that survived cancelAll would be delivered here.
    now += 2 * 86400;
    EXPECT_TRUE(eng::DesktopNotifications(path, clock()).takeDelivered().empty());

    std::ofstream(path) << "{ not json";
    eng::DesktopNotifications broken(path, clock());
    EXPECT_TRUE(broken.scheduled().empty());
    EXPECT_TRUE(eng::Log::contains("is not a schedule; starting with none", eng::LogLevel::Warning));
    broken.schedule(reminder(broken.nextId()));
    EXPECT_EQ(eng::DesktopNotifications(path, clock()).scheduled().size(), 1u) << "the next write replaces it";
}

}  // namespace
