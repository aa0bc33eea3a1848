/*
 * Feeds the on-screen notice from a scripted notification service and checks that messages take
 * turns, fade and leave the strip hidden. The fixture installs the service first; a test then
 * fills the delivered list, if it needs one, calls build() and steps frames of a tenth of a
 * second. Results are read from the labels and the panel that build() wires up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/game_object.h"
#include "platform/services/scripted_services.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "services/notification_notice.h"
#include "support/engine_fixture.h"

namespace {

class NotificationNoticeTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto owned = std::make_unique<eng::ScriptedNotifications>();
        service = owned.get();
        eng::LocalNotifications::install(std::move(owned));
    }
    // The notice gets an object of its own, so hiding the strip does not switch off the object
    // that drives it.
    NotificationNotice* build() {
        eng::GameObject* strip = eng::GameObject::create("Strip");
        panel = strip->addComponent<eng::UiPanel>();
        auto* notice = eng::GameObject::create("Notice")->addComponent<NotificationNotice>();
        notice->panel = panel;
        notice->title = eng::GameObject::create("Title", strip->transform())->addComponent<eng::UiLabel>();
        notice->text = eng::GameObject::create("Text", strip->transform())->addComponent<eng::UiLabel>();
        return notice;
    }
    eng::ScriptedNotifications* service = nullptr;
    eng::UiPanel* panel = nullptr;
};

TEST_F(NotificationNoticeTest, DeliveredNotificationsShowOneAfterAnotherAndFadeOut) {
    service->delivered = {{1, "Lane Cats", "Come back, play with animals!"}, {2, "Lane Cats", "Second"}};
    NotificationNotice* notice = build();
    step(1, 0.1);
    ASSERT_TRUE(notice->showing());
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(notice->title->text, "Lane Cats");
    EXPECT_EQ(notice->text->text, "Come back, play with animals!");
    EXPECT_LT(panel->alpha, 1.0f) << "fading in";
    advance(1.0, 0.1);
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f);
    // About 4.9 seconds in, the second message has taken over; 5.0 more are enough for it to
    // finish too.
    advance(3.8, 0.1);
    EXPECT_EQ(notice->text->text, "Second");
    advance(5.0, 0.1);
    EXPECT_FALSE(notice->showing());
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(NotificationNoticeTest, NothingDeliveredShowsNothing) {
    NotificationNotice* notice = build();
    step(10, 0.1);
    EXPECT_FALSE(notice->showing());
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

}  // namespace
