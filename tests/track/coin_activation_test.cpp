// The in-template pickers of prepared coins: one of two groups at even odds, or all coins but
// the last two plus one random one; once, before the first frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "support/engine_fixture.h"
#include "track/coin_random_activation.h"
#include "track/random_coin_activation.h"

namespace {

class CoinActivation : public testsupport::EngineTest {
protected:
    // The child starts inactive, so whatever a test later finds active was switched on by the
    // picker.
    eng::GameObject* hiddenChild(eng::GameObject* parent) {
        eng::GameObject* o = eng::GameObject::create("Coins", parent->transform());
        o->setActive(false);
        return o;
    }
};

TEST_F(CoinActivation, OneOfTwoGroupsIsShownAtEvenOdds) {
    // A fixed seed makes the run repeatable, so the share checked at the end does not vary from
    // one run to the next.
    eng::Random::initState(7);
    int second = 0;
    constexpr int kTemplates = 400;
    for (int i = 0; i < kTemplates; ++i) {
        eng::GameObject* root = eng::GameObject::create("Segment");
        auto* picker = root->addComponent<RandomCoinActivation>();
        eng::GameObject* a = hiddenChild(root);
        eng::GameObject* b = hiddenChild(root);
        eng::GameObject* spare = hiddenChild(root);
        // The list is filled after the component is added, so the pick has to happen in the step
        // that follows.
        picker->coinsGroup = {a, b, spare};
        step();
        ASSERT_NE(a->activeSelf(), b->activeSelf());
        EXPECT_FALSE(spare->activeSelf()) << "only the first two are candidates";
        second += b->activeSelf() ? 1 : 0;
        // A second activation of a pooled instance keeps its pick.
        root->setActive(false);
        // If a second pick showed the other group without hiding the first, both flags would be
        // set and the comparison below would fail.
        root->setActive(true);
        step();
        EXPECT_NE(a->activeSelf(), b->activeSelf());
        eng::GameObject::destroy(root);
    }
    // Of 400 templates, more than 160 and fewer than 240 must show the second group. At even odds
    // the expected count is 200 with a standard deviation of 10.
    EXPECT_GT(second, kTemplates * 4 / 10);
    EXPECT_LT(second, kTemplates * 6 / 10);
}

TEST_F(CoinActivation, AGroupListShorterThanTwoShowsNothing) {
    eng::GameObject* root = eng::GameObject::create("Segment");
    auto* picker = root->addComponent<RandomCoinActivation>();
    eng::GameObject* only = hiddenChild(root);
    picker->coinsGroup = {only};
    step();
    EXPECT_FALSE(only->activeSelf());
    EXPECT_TRUE(eng::Log::contains("RandomCoinActivation: 'Segment' needs two coin groups", eng::LogLevel::Warning));
}

TEST_F(CoinActivation, AllButTheLastTwoCoinsPlusOneAtRandomAreShown) {
    eng::Random::initState(3);
    // The sizes cover an empty list, lists too short to have coins before the last two, and two
    // longer ones.
    for (int n : {0, 1, 2, 3, 6}) {
        SCOPED_TRACE(n);
        for (int round = 0; round < 20; ++round) {
            eng::GameObject* root = eng::GameObject::create("Segment");
            auto* picker = root->addComponent<CoinRandomActivation>();
            std::vector<eng::GameObject*> coins;
            for (int i = 0; i < n; ++i) coins.push_back(hiddenChild(root));
            picker->coins.assign(coins.begin(), coins.end());
            step();
            int shown = 0;
            for (int i = 0; i < n; ++i) {
                // The index is signed, so for n of 0 or 1 the limit is negative and no coin is
                // required.
                if (i < n - 2) {
                    EXPECT_TRUE(coins[static_cast<std::size_t>(i)]->activeSelf());
                }
                shown += coins[static_cast<std::size_t>(i)]->activeSelf() ? 1 : 0;
            }
            // The extra pick may land on a coin that is already shown.
            EXPECT_GE(shown, n == 0 ? 0 : std::max(n - 2, 1));
            // Six coins give 4 or 5 shown and three give 1 or 2, while one or two coins give
            // exactly 1.
            EXPECT_LE(shown, n == 0 ? 0 : std::max(n - 2, 0) + 1);
            eng::GameObject::destroy(root);
        }
    }
}

}  // namespace
