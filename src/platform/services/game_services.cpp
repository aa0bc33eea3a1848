/*
 * Holds the one installed GameServices and falls back to an inert object when there is none, so
 * get() can return a reference without a null case. A reference to an installed service ends with
 * the next install() or reset().
 */
#include "platform/services/game_services.h"

#include <utility>

#include "platform/core/static_reset.h"
#include "platform/services/service_queue.h"

namespace eng {
namespace {

class InertGameServices final : public GameServices {
public:
    void configureDefault() override {}
    void initialize() override {}
    void setDebugLogging(bool) override {}
    void activate() override {}
    bool isAuthenticated() const override { return false; }
    // Calls back before returning, so callers must cope with an answer arriving inside their own
    // call.
    void authenticate(std::function<void(bool)> done) override {
        if (done) done(false);
    }
    void reportScore(const ScoreReport&, std::function<void(bool)> done) override {
        if (done) done(false);
    }
    void showLeaderboardUi() override {}
};

std::unique_ptr<GameServices>& slot() {
    static std::unique_ptr<GameServices> s;
    return s;
}

}  // namespace

GameServices& GameServices::get() {
    static InertGameServices inert;
    return slot() ? *slot() : inert;
}

void GameServices::install(std::unique_ptr<GameServices> services) {
    slot() = std::move(services);
    // Only a real service needs the queue.
    if (slot()) ServiceQueue::attach();
}

void GameServices::reset() { slot().reset(); }

ENG_RESET_STATICS(&GameServices::reset);

}  // namespace eng
