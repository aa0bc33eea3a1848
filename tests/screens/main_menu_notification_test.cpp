// The daily come-back reminder of the menu start: scheduled once per process, with its
// parameters, and on the desktop shown at a later start once its time has come.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "common/run_types.h"
#include "platform/core/game_object.h"
#include "platform/services/desktop_notifications.h"
#include "platform/services/scripted_services.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "screens/main_menu_screens.h"
#include "services/notification_notice.h"
#include "support/engine_fixture.h"
#include "support/child_process.h"
#include "support/text_file.h"

namespace {

class MenuNotificationTest : public testsupport::EngineTest {
protected:
    // A menu start, as every load of the run scene makes one.
    void menuStart() {
        eng::GameObject::create("MenuScreens")->addComponent<MainMenuScreens>();
        step();
    }
};

TEST_F(MenuNotificationTest, TheFirstMenuStartOfAProcessCancelsAndSchedulesTheDailyReminder) {
    auto owned = std::make_unique<eng::ScriptedNotifications>();
    eng::ScriptedNotifications* service = owned.get();
    eng::LocalNotifications::install(std::move(owned));

    menuStart();
    EXPECT_TRUE(GameData::hasNotification);
    EXPECT_EQ(service->calls, (std::vector<std::string>{"cancel", "id", "schedule"}));
    ASSERT_EQ(service->scheduled.size(), 1u);
    const eng::LocalNotificationRequest& r = service->scheduled[0];
    EXPECT_EQ(r.id, 1);
    EXPECT_EQ(r.delaySeconds, 86400.0);
    EXPECT_TRUE(r.repeats);
    EXPECT_EQ(r.repeatSeconds, 86400.0);
    EXPECT_EQ(r.title, "Lane Cats");
    EXPECT_EQ(r.message, "Come back, play with animals!");
    EXPECT_EQ(r.ticker, "Come back, play with animals!");
    EXPECT_FALSE(r.sound);
    EXPECT_FALSE(r.vibrate);
    EXPECT_EQ(r.vibrationPatternMs, std::vector<int>(6, 500));
    EXPECT_FALSE(r.light);
    EXPECT_EQ(r.lightOnMs, 1000);
    EXPECT_EQ(r.lightOffMs, 1000);
    EXPECT_EQ(r.lightColour, glm::vec4(1, 0, 1, 1));
    EXPECT_EQ(r.smallIcon, eng::NotificationSmallIcon::Message);
    EXPECT_EQ(r.smallIconColour, glm::vec4(0, 0.5f, 0, 1));
    EXPECT_EQ(r.largeIcon, "app_icon");
    EXPECT_FALSE(r.exact);

    menuStart();  // a reload
    menuStart();
    EXPECT_EQ(service->calls.size(), 3u) << "once per process";
}

// Starts of the game on one data folder. Each start sets the reminder a day ahead again, so it
// shows only at a start a day or more after the one before.
TEST_F(MenuNotificationTest, OnTheDesktopAStartADayAfterTheLastShowsTheReminderOnce) {
    testsupport::ScratchDir dir;
    const std::string path = dir / "notifications.json";
    struct Start {
        std::time_t after;  // seconds after the previous start
        bool shown;
    } starts[] = {{0, false}, {3600, false}, {86399, false}, {86400 + 5, true}, {60, false}, {3 * 86400, true}};
    std::time_t now = 1'800'000'000;
    for (const Start& s : starts) {
        now += s.after;
        SCOPED_TRACE(s.after);
        eng::Engine::reset();  // a new process
        eng::Engine::addStandardSystems();
        eng::LocalNotifications::install(std::make_unique<eng::DesktopNotifications>(path, [t = now] { return t; }));
        eng::GameObject* strip = eng::GameObject::create("Strip");
        auto* notice = eng::GameObject::create("Notice")->addComponent<NotificationNotice>();
        notice->panel = strip->addComponent<eng::UiPanel>();
        notice->text = eng::GameObject::create("Text", strip->transform())->addComponent<eng::UiLabel>();
        menuStart();
        EXPECT_EQ(notice->showing(), s.shown);
        if (s.shown) {
            EXPECT_EQ(notice->text->text, "Come back, play with animals!");
        }
        EXPECT_EQ(eng::DesktopNotifications(path, [t = now] { return t; }).scheduled().size(), 1u)
            << "every start leaves exactly the next reminder";
    }
}

}  // namespace
