/*
 * Starts the game services and switches the sign-in and leaderboard panels. A button click leads
 * to one of the two panels; Login runs the sign-in and, on success, swaps the first for the
 * second. isAuthenticating spans the time between the request and its answer and keeps the button
 * from reopening the sign-in panel meanwhile.
 */
#include "services/google_leader_boards.h"

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/services/game_services.h"
#include "platform/services/service_settings.h"

namespace {

// A panel the scene leaves unset is skipped.
void setShown(eng::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

}  // namespace

std::string GoogleLeaderBoards::BestDistanceLeaderboard_ID() { return eng::ServiceSettings::get().leaderboardId; }

void GoogleLeaderBoards::Start() {
    eng::GameServices& services = eng::GameServices::get();
    services.configureDefault();
    services.initialize();
    services.setDebugLogging(true);
    services.activate();
}

bool GoogleLeaderBoards::Authenticated() const { return eng::GameServices::get().isAuthenticated(); }

void GoogleLeaderBoards::buttonClicked() {
    if (Authenticated()) {
        ShowLeaderPanel();
    } else if (!isAuthenticating) {
        ShowLoginPanel();
    }
}

void GoogleLeaderBoards::Login() {
    isAuthenticating = true;
    // The answer may come after the scene has gone; the handle then gives null and the answer is
    // dropped.
    eng::Handle<GoogleLeaderBoards> self(this);
    eng::GameServices::get().authenticate([self](bool success) {
        GoogleLeaderBoards* b = self.get();
        if (!b) return;
        // Cleared before the success check, so that after a failed sign-in the button works again;
        // the sign-in panel is left as it was.
        b->isAuthenticating = false;
        if (!success) return;
        b->HideLoginPanel();
        b->ShowLeaderPanel();
    });
}

void GoogleLeaderBoards::ShowGoogleLoaderBoards() { eng::GameServices::get().showLeaderboardUi(); }
void GoogleLeaderBoards::ShowLeaderPanel() { setShown(leaderPanel, true); }
void GoogleLeaderBoards::ShowLoginPanel() { setShown(loginPanel, true); }
void GoogleLeaderBoards::HideLeaderPanel() { setShown(leaderPanel, false); }
void GoogleLeaderBoards::HideLoginPanel() { setShown(loginPanel, false); }
