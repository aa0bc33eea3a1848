/*
 * Checks a panel fade that hides the active images under its object on activation and brings them
 * back over real time, while labels stay fully visible. The fixture builds a small widget tree and
 * leaves it inactive, and each test activates the panel to set the fade off. The results are read
 * from each widget's fade alpha, and for the labels also from the names written to the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "screens/pim_ui_fade_out_n_in.h"
#include "support/engine_fixture.h"

namespace {

using eng::GameObject;
using eng::UiImage;
using eng::UiLabel;

class PimUIFadeOutNInTest : public testsupport::EngineTest {
protected:
    // A results-like panel: a backdrop, a title, an icon with a score under it, and a hidden badge.
    void SetUp() override {
        // The base setup comes first because the objects below need a running engine.
        EngineTest::SetUp();
        panel = GameObject::create("ResultsPanel");
        backdrop = panel->addComponent<UiImage>();
        title = GameObject::create("Title", panel->transform())->addComponent<UiLabel>();
        GameObject* iconObject = GameObject::create("Icon", panel->transform());
        icon = iconObject->addComponent<UiImage>();
        // The score sits two levels down, so it is reached only if the search goes deeper than the
        // panel's direct children.
        score = GameObject::create("Score", iconObject->transform())->addComponent<UiLabel>();
        GameObject* badgeObject = GameObject::create("Badge", panel->transform());
        badge = badgeObject->addComponent<UiImage>();
        badgeObject->setActive(false);
        outside = GameObject::create("Elsewhere")->addComponent<UiImage>();
        // Deactivated before the fade is added, so the fade first runs when a test activates the
        // panel and TimeToFadeIN can still be changed until then.
        panel->setActive(false);
        fade = panel->addComponent<PimUIFadeOutNIn>();
    }
    // Keeps the order of the log, which lets a test compare the sequence of names as well as their
    // number.
    std::vector<std::string> infoLines() const {
        std::vector<std::string> out;
        for (const eng::LogLine& l : eng::Log::captured())
            if (l.level == eng::LogLevel::Info) out.push_back(l.text);
        return out;
    }

    GameObject* panel = nullptr;
    UiImage* backdrop = nullptr;
    UiImage* icon = nullptr;
    UiImage* badge = nullptr;
    UiImage* outside = nullptr;
    UiLabel* title = nullptr;
    UiLabel* score = nullptr;
    PimUIFadeOutNIn* fade = nullptr;
};

TEST_F(PimUIFadeOutNInTest, ImagesStartInvisibleWhileTextsShowAtOnceAndAreNamed) {
    EXPECT_EQ(fade->TimeToFadeIN, 4.0f);
    // Drops whatever the setup logged, so the exact comparison at the end sees just the lines from
    // this activation.
    eng::Log::clearCaptured();
    panel->setActive(true);
    step();
    EXPECT_EQ(backdrop->fadeAlpha(), 0.0f);
    EXPECT_EQ(icon->fadeAlpha(), 0.0f);
    EXPECT_EQ(title->fadeAlpha(), 1.0f);
    EXPECT_EQ(score->fadeAlpha(), 1.0f);
    // Inactive widgets and those outside the hierarchy are left alone.
    EXPECT_EQ(badge->fadeAlpha(), 1.0f);
    EXPECT_EQ(outside->fadeAlpha(), 1.0f);
    // Each text once for the fade out and once for the fade in.
    EXPECT_EQ(infoLines(), (std::vector<std::string>{"Title", "Score", "Title", "Score"}));
}

TEST_F(PimUIFadeOutNInTest, ImagesFadeInOverRealSecondsEvenWithTheGameStopped) {
    eng::Time::setTimeScale(0.0f);
    panel->setActive(true);
    step();
    // Two of the default four seconds give an alpha of 0.5. The time scale is 0, so a fade on game
    // time would still stand at 0.
    advance(2.0);
    EXPECT_NEAR(icon->fadeAlpha(), 0.5f, 0.01f);
    EXPECT_NEAR(backdrop->fadeAlpha(), 0.5f, 0.01f);
    advance(2.0);
    EXPECT_EQ(icon->fadeAlpha(), 1.0f);
    EXPECT_EQ(backdrop->fadeAlpha(), 1.0f);
}

TEST_F(PimUIFadeOutNInTest, EveryReactivationPlaysTheFadeAgain) {
    fade->TimeToFadeIN = 1.0f;
    panel->setActive(true);
    step();
    advance(2.0);
    ASSERT_EQ(icon->fadeAlpha(), 1.0f);
    EXPECT_EQ(fade->enabledCount, 1);

    panel->setActive(false);
    panel->setActive(true);
    EXPECT_EQ(fade->enabledCount, 2);
    // Read without a step in between: the images must be hidden during the activation itself, or
    // the old picture would show for a frame.
    EXPECT_EQ(icon->fadeAlpha(), 0.0f);
    EXPECT_EQ(score->fadeAlpha(), 1.0f);
    advance(0.5);
    EXPECT_NEAR(icon->fadeAlpha(), 0.5f, 0.03f);

    // fadeIn() alone fades the images from where they are.
    fade->fadeIn();
    advance(1.0);
    EXPECT_EQ(icon->fadeAlpha(), 1.0f);
}

}  // namespace
