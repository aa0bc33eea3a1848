/*
 * Hands out the installed social network, or an inert one that refuses requests when the slot is
 * empty. install() takes ownership and attaches the service queue, through which a real network
 * can answer later, while the inert one answers inside the call itself. isSafeSocialId() is an
 * independent check on ids and touches no state.
 */
#include "platform/services/social_network.h"

#include <algorithm>
#include <utility>

#include "platform/core/static_reset.h"
#include "platform/services/service_queue.h"

namespace eng {
namespace {

constexpr const char* kNoNetwork = "no social network on this device";

// Never initialises, never signs in; every answer is an error, given at once so nothing waits.
class InertSocialNetwork final : public SocialNetwork {
public:
    // The completion callback is dropped, so a caller must not depend on it arriving.
    void init(std::function<void()>) override {}
    bool isInitialized() const override { return false; }
    bool isLoggedIn() const override { return false; }
    // `done` runs before this call returns, so a caller has to set up whatever its callback reads
    // before asking.
    void logInWithReadPermissions(const std::vector<std::string>&, std::function<void(const LoginResult&)> done) override {
        if (done) done(LoginResult{.cancelled = false, .error = kNoNetwork});
    }
    AccessToken accessToken() const override { return {}; }
    void logOut() override {}
    void graphRequest(const std::string&, HttpMethod, std::function<void(const GraphResult&)> done) override {
        if (done) done(GraphResult{.rawResult = {}, .error = kNoNetwork});
    }
    std::string appId() const override { return {}; }
    void activateApp() override {}
    void appInvite(const std::string&, std::function<void(const AppInviteResult&)> done) override {
        if (done) done(AppInviteResult{.cancelled = false, .error = kNoNetwork});
    }
    void shareLink(const std::string&, const std::string&, const std::string&,
                   std::function<void(const ShareResult&)> done) override {
        if (done) done(ShareResult{.cancelled = false, .error = kNoNetwork, .postId = {}});
    }
    void downloadPicture(const std::string&, std::function<void(const PictureResult&)> done) override {
        // Texture and size stay at their default of 0, and only the error is filled in.
        if (done) done(PictureResult{.error = kNoNetwork});
    }
};

std::unique_ptr<SocialNetwork>& slot() {
    static std::unique_ptr<SocialNetwork> s;
    return s;
}

}  // namespace

// Compares explicit ASCII ranges, so the result does not depend on the locale and bytes above 0x7f
// are refused. "user_12" passes; "me/friends" fails on the slash.
bool isSafeSocialId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    });
}

// The inert object is static and lasts, but a reference to an installed network is valid only
// until the next install() or reset().
SocialNetwork& SocialNetwork::get() {
    static InertSocialNetwork inert;
    return slot() ? *slot() : inert;
}

void SocialNetwork::install(std::unique_ptr<SocialNetwork> network) {
    slot() = std::move(network);
    // Tests the slot because `network` has been moved from by now. Installing null leaves the
    // queue as it was.
    if (slot()) ServiceQueue::attach();
}

void SocialNetwork::reset() { slot().reset(); }

ENG_RESET_STATICS(&SocialNetwork::reset);

}  // namespace eng
