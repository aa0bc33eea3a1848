// The leaderboard's ranking among the rivals and its dates: plain logic, with no table behind it,
// so the browser build's suite runs it too.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/services/desktop_game_services.h"

namespace {

// One case for the player's place. rank and inTopTen are checked only when played is true, so the
// NotPlayed row never uses them.
struct RankRow {
    const char* what;
    bool played;
    long long best;
    int rank;  // 0: not on the board
    bool inTopTen;
};

class Ranking : public ::testing::TestWithParam<RankRow> {};

TEST_P(Ranking, OneRowPerPlayerBestFirst) {
    const RankRow& r = GetParam();
    // An empty optional tells the view that the player has no best score; the rivals are then
    // ranked alone.
    const std::optional<eng::ScoreRow> best =
        r.played ? std::optional<eng::ScoreRow>(eng::ScoreRow{.score = r.best, .cat = 2, .date = "2026-12-24"}) : std::nullopt;
    const eng::LeaderboardView v =
        eng::buildLeaderboardView(eng::leaderboardRivals(), best, [](int cat) { return "Cat " + std::to_string(cat); });
    // The shown list stays at ten rows however many players are counted, so the player's own entry
    // is returned apart from it and can be ranked 11 or 15.
    EXPECT_EQ(v.top.size(), 10u);
    EXPECT_EQ(v.players, static_cast<int>(eng::leaderboardRivals().size()) + (r.played ? 1 : 0));
    for (std::size_t i = 0; i < v.top.size(); ++i) {
        EXPECT_EQ(v.top[i].rank, static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_GE(v.top[i - 1].score, v.top[i].score);
        }
    }
    ASSERT_EQ(v.player.has_value(), r.played);
    // v.player is empty here, and the lines below dereference it.
    if (!r.played) return;
    EXPECT_EQ(v.player->rank, r.rank);
    EXPECT_EQ(v.player->name, "You");
    EXPECT_EQ(v.player->detail, "Cat 2  ·  24 Dec 2026");
    const bool shown = std::any_of(v.top.begin(), v.top.end(), [](const eng::LeaderboardEntry& e) { return e.player; });
    EXPECT_EQ(shown, r.inTopTen);
}

// The scores sit on the edges of the rival list. With 821 the player is tenth and with 820
// eleventh, so a rival holds exactly 820 and wins that tie; the same rule puts 6120 second, not
// first.
INSTANTIATE_TEST_SUITE_P(Leaderboard, Ranking,
                         ::testing::Values(RankRow{"NotPlayed", false, 0, 0, false}, RankRow{"Top", true, 99999, 1, true},
                                           RankRow{"Second", true, 5000, 2, true},
                                           // A tie goes to the rival, who got there first.
                                           RankRow{"TiesTheLeader", true, 6120, 2, true},
                                           RankRow{"Tenth", true, 821, 10, true}, RankRow{"Eleventh", true, 820, 11, false},
                                           RankRow{"Last", true, 1, 15, false}),
                         [](const ::testing::TestParamInfo<RankRow>& info) { return std::string(info.param.what); });

// The day loses its leading zero, 05 becoming 5. Text that is not a date, or has a month of 13,
// comes back unchanged.
TEST(LeaderboardDates, ReadAsDayMonthYear) {
    EXPECT_EQ(eng::readableDate("2026-12-24"), "24 Dec 2026");
    EXPECT_EQ(eng::readableDate("2027-01-05"), "5 Jan 2027");
    EXPECT_EQ(eng::readableDate("2026-13-01"), "2026-13-01");
    EXPECT_EQ(eng::readableDate("yesterday"), "yesterday");
}

}  // namespace
