/*
 * Plays the part of an online score service on the local machine: sign-in, score reports, replay
 * checks and a leaderboard screen that mixes fixed rivals with the player's best row. Sign-in has
 * to come first, because a report made while signed out is refused. An accepted report is stored
 * in the score table; if it carries a replay it also goes to the check callback, whose verdict is
 * written back to the row and redraws an open board. Delayed callbacks that use the object hold a
 * weak pointer to one of its members and do nothing once that has expired.
 */
#include "platform/services/desktop_game_services.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/services/service_panels.h"
#include "platform/services/service_queue.h"
#include "platform/services/social_pictures.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"

namespace eng {

// The leaderboard screen's buttons and back key.
class LeaderboardPanel : public Component {
public:
    // The service's destructor sets this to null, so a key press or click that still reaches the
    // panel after that does nothing.
    DesktopGameServices* services = nullptr;

    void Update() override {
        if (Input::getKeyDown(Key::Escape)) close();
    }
    void OnButtonClick(std::string_view) { close(); }

private:
    void close() {
        if (services) services->closeLeaderboard();
    }
};

namespace {

constexpr const char* kSignedInKey = "signed_in";

// Cats count from zero, so 0 gives "Cat 1"; a negative number gives an empty string, which leaves
// the name out of the row's detail.
std::string defaultCatName(int cat) { return cat >= 0 ? "Cat " + std::to_string(cat + 1) : std::string{}; }

}  // namespace

const std::vector<LeaderboardRival>& leaderboardRivals() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<LeaderboardRival> rivals = {
        {"Captain Paws", 6120}, {"Mochi", 4875},  {"Ziggy", 3990},  {"Tiger Lily", 3240}, {"Biscuit", 2705},
        {"Shadow", 2210},       {"Pepper", 1780}, {"Noodle", 1425}, {"Marble", 1090},     {"Socks", 820},
        {"Olive", 610},         {"Pixel", 430},   {"Rocket", 260},  {"Luna", 140}};
    return rivals;
}

// Merges the rivals with the player's best row, sorts them and numbers them from 1. With the 14
// rivals above, a best score of 2210 ties with Shadow in 6th place and puts the player 7th of 15.
// Without a best row the view has no player entry and counts the rivals alone.
LeaderboardView buildLeaderboardView(const std::vector<LeaderboardRival>& rivals, const std::optional<ScoreRow>& best,
                                     const std::function<std::string(int)>& catName, int topCount) {
    std::vector<LeaderboardEntry> all;
    for (const LeaderboardRival& r : rivals) all.push_back(LeaderboardEntry{.rank = 0, .name = r.name, .detail = {}, .score = r.score});
    if (best) {
        std::string detail = catName ? catName(best->cat) : defaultCatName(best->cat);
        const std::string date = readableDate(best->date);
        // An unproven score's tag takes the date's place.
        const bool unverified = best->check == ScoreCheck::Unverified;
        // The separator goes in only when there is a cat name before it: cat 0 with the default
        // names and 2024-03-05 gives "Cat 1  ·  5 Mar 2024", while a negative cat gives just the
        // date.
        if (!date.empty() && !unverified) detail += detail.empty() ? date : "  ·  " + date;
        all.push_back(LeaderboardEntry{.rank = 0, .name = "You", .detail = detail, .score = best->score, .player = true,
                                       .unverified = unverified});
    }
    // On equal scores a rival goes ahead of the player, so the player has to beat a rival's score
    // to pass it. Rivals that tie with each other keep their list order, because the sort is
    // stable.
    std::stable_sort(all.begin(), all.end(), [](const LeaderboardEntry& a, const LeaderboardEntry& b) {
        if (a.score != b.score) return a.score > b.score;
        return !a.player && b.player;
    });
    LeaderboardView view;
    view.players = static_cast<int>(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i].rank = static_cast<int>(i) + 1;
        // The player's entry is copied whatever its rank, so the screen can still show it when it
        // falls outside the top rows. The rank must be set before this copy.
        if (all[i].player) view.player = all[i];
        if (static_cast<int>(i) < topCount) view.top.push_back(all[i]);
    }
    return view;
}

// Turns "2024-03-05" into "5 Mar 2024". Text that does not have that shape, an empty string
// included, comes back unchanged.
std::string readableDate(const std::string& iso) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    auto digits = [&](std::size_t from, std::size_t n, int& out) {
        out = 0;
        for (std::size_t i = from; i < from + n; ++i) {
            if (i >= iso.size() || iso[i] < '0' || iso[i] > '9') return false;
            out = out * 10 + (iso[i] - '0');
        }
        return true;
    };
    int y = 0, m = 0, d = 0;
    // The length test must come first, since the tests after it index fixed positions. The month
    // is checked to be 1 to 12 before it is used to index kMonths.
    if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-' || !digits(0, 4, y) || !digits(5, 2, m) || !digits(8, 2, d) || m < 1 ||
        m > 12 || d < 1 || d > 31)
        return iso;
    return std::to_string(d) + " " + kMonths[m - 1] + " " + std::to_string(y);
}

// The table is moved out of mDef, so mDef must be initialised before mTable, and later code has to
// use mTable instead of mDef.table. With no table given, a MemoryScoreTable takes its place.
DesktopGameServices::DesktopGameServices(DesktopGameServicesDef def)
    : mDef(std::move(def)), mTable(mDef.table ? std::move(mDef.table) : std::make_unique<MemoryScoreTable>()) {
    // A sign-in already stored in the table counts at once, so scores can be reported without a
    // new authenticate() call.
    mAuthenticated = mTable->value(kSignedInKey) == "1";
}

DesktopGameServices::~DesktopGameServices() {
    if (GameObject* p = mPanel.get()) {
        // The panel is cut off from the service before it is destroyed, so it cannot call back
        // into an object that is going away.
        if (auto* c = p->getComponent<LeaderboardPanel>()) c->services = nullptr;
        GameObject::destroy(p);
    }
}

std::string DesktopGameServices::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

void DesktopGameServices::authenticate(std::function<void(bool)> done) {
    // The local player is always let in; the answer still takes a moment, as a sign-in does.
    ServiceQueue::post(mDef.signInDelay, [this, alive = std::weak_ptr<bool>(mAlive), done] {
        // This test must come before any member is touched, as the service may be destroyed during
        // the delay; the caller then gets no answer.
        if (alive.expired()) return;
        // The old state is kept so the notice appears only when the player was signed out before;
        // done still gets true each time.
        const bool was = mAuthenticated;
        mAuthenticated = true;
        mTable->setValue(kSignedInKey, "1");
        if (!was) ServiceNotice::show("Signed in to game services", "trophy");
        if (done) done(true);
    });
}

// Whether the score is kept is decided at once, and only the answer to the caller is delayed. A
// refused report is answered too, with false.
void DesktopGameServices::reportScore(const ScoreReport& report, std::function<void(bool)> done) {
    bool ok = false;
    if (!mAuthenticated) {
        Log::warning("leaderboard: a score was reported while signed out; it is not kept");
    } else if (report.leaderboardId.empty() || report.score < 0) {
        Log::warning(logText("leaderboard: a report without a board or with a negative score (", report.score, ") is not kept"));
    } else {
        // Without a replay nothing can prove the score.
        ScoreRow row{.score = report.score, .cat = report.cat, .date = today(), .replay = report.replay,
                     .check = report.replay.empty() ? ScoreCheck::Unverified : ScoreCheck::Unchecked};
        // The table hands out the row's id, and 0 means the row was not stored. The id has to be
        // in the row before startCheck(), which files the verdict under it.
        row.id = mTable->add(report.leaderboardId, row);
        ok = row.id != 0;
        if (mDebug) Log::info(logText("leaderboard: reported ", report.score, " to '", report.leaderboardId, "'"));
        if (ok && row.check == ScoreCheck::Unchecked) startCheck(row);
    }
    // This callback captures nothing of the service, so it needs no alive test and still answers
    // if the service is destroyed first.
    if (done) ServiceQueue::post(mDef.reportDelay, [done, ok] { done(ok); });
}

void DesktopGameServices::startCheck(const ScoreRow& row) {
    if (!mDef.checkReplay || row.id == 0) return;
    // One row can be asked for twice, by its report and again when the board opens; mChecking
    // keeps a second check from running beside the first.
    if (std::find(mChecking.begin(), mChecking.end(), row.id) != mChecking.end()) return;
    mChecking.push_back(row.id);
    const std::int64_t id = row.id;
    mDef.checkReplay(row, [this, alive = std::weak_ptr<bool>(mAlive), id](ScoreCheck check) {
        if (alive.expired()) return;
        // The id is removed before the undecided case returns, otherwise that row could never be
        // checked again.
        std::erase(mChecking, id);
        if (check == ScoreCheck::Unchecked) return;  // not decided (the check could not finish): asked again later
        mTable->setCheck(id, check);
        Log::info(logText("leaderboard: score ", id, check == ScoreCheck::Verified ? " verified by its replay" : " unverified: its replay does not reach it"));
        // A board on the screen shows the answer at once.
        if (mPanel.get()) {
            // The old board has to be closed first, because showLeaderboardUi() returns early
            // while one is up. Building it anew reads the table again, so the new verdict shows.
            closeLeaderboard();
            showLeaderboardUi();
        }
    });
}

LeaderboardView DesktopGameServices::view() const {
    const std::vector<ScoreRow> best = mTable->top(mDef.boardId, 1);
    return buildLeaderboardView(leaderboardRivals(), best.empty() ? std::nullopt : std::optional<ScoreRow>(best.front()), mDef.catName);
}

void DesktopGameServices::closeLeaderboard() {
    if (GameObject* p = mPanel.get()) GameObject::destroy(p);
    // Clearing the handle here lets showLeaderboardUi() build a new board straight after this
    // call.
    mPanel.reset();
}

void DesktopGameServices::showLeaderboardUi() {
    using namespace panels;
    if (mPanel.get()) return;
    const LeaderboardView v = view();
    // A best score whose check never finished (the game closed first) is checked again.
    for (const ScoreRow& best : mTable->top(mDef.boardId, 1))
        if (best.check == ScoreCheck::Unchecked) startCheck(best);

    GameObject* root = topCanvas("Leaderboard", 150);
    dimmer(root);
    auto* panel = root->addComponent<LeaderboardPanel>();
    panel->services = this;
    mPanel = root;
    GameObject* box = card(root, "Card", {660.0f, 668.0f});

    image(box, "TrophyLeft", "trophy", colour::gold, at({0.5f, 1.0f}, {44.0f, 44.0f}, {-234.0f, -50.0f}));
    image(box, "TrophyRight", "trophy", colour::gold, at({0.5f, 1.0f}, {44.0f, 44.0f}, {234.0f, -50.0f}));
    label(box, "Title", "LEADERBOARD", 46.0f, colour::gold, at({0.5f, 1.0f}, {340.0f, 60.0f}, {0.0f, -50.0f}));
    label(box, "Board", "Best distance", 24.0f, colour::soft, at({0.5f, 1.0f}, {400.0f, 32.0f}, {0.0f, -92.0f}));

    static const glm::vec4 kMedals[] = {{1.0f, 0.8f, 0.2f, 1.0f}, {0.78f, 0.82f, 0.9f, 1.0f}, {0.85f, 0.55f, 0.3f, 1.0f}};
    // Draws one entry as a strip whose y is measured from the top of its parent. The list and the
    // player's separate row at the foot share it, so both look the same.
    auto row = [&](GameObject* parent, const LeaderboardEntry& e, float y) {
        GameObject* r = node("Row", parent, at({0.5f, 1.0f}, {596.0f, 42.0f}, {0.0f, y}));
        r->addComponent<UiPanel>(UiPanelDef{.background = true,
                                            .colour = e.player ? glm::vec4(1.0f, 0.78f, 0.2f, 0.28f) : colour::row,
                                            .sprite = "panel", .sliced = true, .raycastTarget = false});
        // Ranks start at 1, so ranks 1 to 3 pick medal colours 0 to 2, and the rank test keeps the
        // index inside the array.
        const glm::vec4 disc = e.rank <= 3 ? kMedals[e.rank - 1] : glm::vec4(1.0f, 1.0f, 1.0f, 0.12f);
        image(r, "Medal", "circle", disc, at({0.0f, 0.5f}, {34.0f, 34.0f}, {28.0f, 0.0f}));
        label(r, "Rank", std::to_string(e.rank), e.rank >= 10 ? 17.0f : 20.0f, e.rank <= 3 ? colour::ink : colour::white,
              at({0.0f, 0.5f}, {34.0f, 34.0f}, {28.0f, 0.0f}));
        const std::string face = e.player ? "Player" : e.name;
        image(r, "Avatar", "circle", glm::vec4(pictureColour(face), 1.0f), at({0.0f, 0.5f}, {32.0f, 32.0f}, {72.0f, 0.0f}));
        label(r, "Initials", e.player ? "ME" : initialsOf(e.name), 14.0f, colour::white, at({0.0f, 0.5f}, {32.0f, 32.0f}, {72.0f, 0.0f}));
        const bool detail = e.player && !e.detail.empty();
        label(r, "Name", e.name, 24.0f, e.player ? colour::gold : colour::white,
              at({0.0f, 0.5f}, {200.0f, 30.0f}, {100.0f, 0.0f}, {0.0f, 0.5f}), TextAlign::MiddleLeft);
        if (detail)
            label(r, "Detail", e.detail, 18.0f, colour::soft, at({0.0f, 0.5f}, {260.0f, 26.0f}, {160.0f, 0.0f}, {0.0f, 0.5f}),
                  TextAlign::MiddleLeft);
        if (e.unverified) {
            // A small tag after the cat, where the date would be.
            GameObject* tag = node("Unverified", r, at({0.0f, 0.5f}, {104.0f, 26.0f}, {304.0f, 0.0f}, {0.0f, 0.5f}));
            tag->addComponent<UiPanel>(UiPanelDef{.background = true, .colour = {0.85f, 0.3f, 0.25f, 0.85f}, .sprite = "panel",
                                                  .sliced = true, .raycastTarget = false});
            label(tag, "Text", "unverified", 16.0f, colour::white, at({0.5f, 0.5f}, {100.0f, 24.0f}, {0.0f, 0.0f}));
        }
        label(r, "Score", std::to_string(e.score), 26.0f, e.player ? colour::gold : colour::white,
              at({1.0f, 0.5f}, {160.0f, 34.0f}, {-18.0f, 0.0f}, {1.0f, 0.5f}), TextAlign::MiddleRight);
    };
    // Rows are 42 high and 44 apart, which leaves a gap of 2: the first sits at -140, the second
    // at -184 and a tenth at -536.
    for (std::size_t i = 0; i < v.top.size(); ++i) row(box, v.top[i], -140.0f - 44.0f * static_cast<float>(i));

    // The player's standing under the list.
    const float footY = -140.0f - 44.0f * 10.0f - 18.0f;
    // The listed ranks run from 1 without gaps, so a rank above the list's size means the player
    // is not in it and gets a row of their own at -598. With ten rows listed, rank 12 is drawn
    // there, while rank 7 gets the line "You are #7 of 15 players".
    if (v.player && v.player->rank > static_cast<int>(v.top.size())) {
        row(box, *v.player, footY);
    } else {
        const std::string text = v.player ? "You are #" + std::to_string(v.player->rank) + " of " + std::to_string(v.players) + " players"
                                          : "Beat your best distance to join the board";
        label(box, "Standing", text, 24.0f, v.player ? colour::gold : colour::soft, at({0.5f, 1.0f}, {560.0f, 40.0f}, {0.0f, footY}));
    }

    const PanelButton closeButton = button(box, "CloseLeaderboard", at({1.0f, 1.0f}, {72.0f, 72.0f}, {-18.0f, -18.0f}), colour::red, true);
    image(closeButton.face, "Icon", "cross", colour::white, at({0.5f, 0.5f}, {36.0f, 36.0f}, {0.0f, 0.0f}));
    // The button and the Escape key both end in closeLeaderboard(), so the service's handle is
    // cleared either way.
    closeButton.ui->onClick.bind<&LeaderboardPanel::OnButtonClick>(panel);
}

}  // namespace eng
