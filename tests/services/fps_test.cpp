/*
 * Runs the frame-rate label at four fixed frame lengths for three simulated seconds each, then
 * checks the final text, the colour and the spacing of the updates. The updates are observed from
 * outside, by watching f_LastInterval change after each stepped frame. The loop ends because
 * step() moves the same unscaled clock that the test reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/ui_label.h"
#include "services/fps.h"
#include "support/engine_fixture.h"

namespace {

class FpsTest : public testsupport::EngineTest {};

TEST_F(FpsTest, TheLabelShowsTheRateOverEachHalfSecondAndChangesAtMostTwiceASecond) {
    struct Row {
        double frameSeconds;
        const char* shown;
    } rows[] = {{0.02, "50.0 fps"}, {1.0 / 30.0, "30.0 fps"}, {0.001, "1000.0 fps"}, {0.25, "4.0 fps"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown);
        eng::GameObject* o = eng::GameObject::create("Fps");
        auto* label = o->addComponent<eng::UiLabel>();
        auto* fps = o->addComponent<Fps>();
        fps->fps = label;
        fps->textColor = {0.5f, 1.0f, 0.5f, 1.0f};

        std::vector<double> updates;
        float lastUpdate = -1.0f;
        const double start = eng::Time::unscaledTimeExact();
        while (eng::Time::unscaledTimeExact() - start < 3.0) {
            step(1, row.frameSeconds);
            if (fps->f_LastInterval != lastUpdate) {
                updates.push_back(eng::Time::unscaledTimeExact());
                lastUpdate = fps->f_LastInterval;
            }
        }
        EXPECT_EQ(label->text, row.shown);
        EXPECT_EQ(label->colour, fps->textColor);
        // The first entry is the start; then one update per interval, none sooner than half a second.
        ASSERT_GE(updates.size(), 4u);
        // Three seconds hold at most six half-second intervals, which with the starting entry
        // makes seven.
        EXPECT_LE(updates.size(), 7u);
        // The 1e-6 allows for rounding in summed frame times such as 1/30.
        for (std::size_t i = 1; i < updates.size(); ++i) EXPECT_GT(updates[i] - updates[i - 1], 0.5 - 1e-6);
        eng::GameObject::destroy(o);
        step(1, row.frameSeconds);
    }
}

}  // namespace
