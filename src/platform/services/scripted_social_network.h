// A social network a test scripts: whether it is initialised and signed in, what the next
// sign-in answers, the answer to each graph request (raw text, error, cancelled, delay), and
// what shares, invites and pictures give. It records every request it was made. Answers go
// through the service queue after their delay (0: at the next frame).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/social_network.h"

namespace eng {

class ScriptedSocialNetwork final : public SocialNetwork {
public:
    struct Login {
        bool accept = true;
        std::string userId = "1001";
        // Granted permissions; empty grants what was asked.
        std::vector<std::string> granted;
        std::string error;
        float delay = 0.0f;
    };
    struct Answer {
        std::string raw;
        std::string error;
        bool cancelled = false;
        float delay = 0.0f;
    };

    bool initialized = true;
    bool loggedIn = false;
    std::string userId = "1001";
    std::vector<std::string> permissions;
    std::string applicationId = "4242";
    Login login;
    // Keyed "GET /me?fields=..." or "POST /1001/scores?score=5"; others get `otherwise`.
    std::map<std::string, Answer> answers;
    Answer otherwise{.raw = {}, .error = "no scripted answer"};
    ShareResult shareResult{.cancelled = false, .error = {}, .postId = "post_1"};
    AppInviteResult inviteResult;
    float shareDelay = 0.0f;
    // Pictures: a 2x2 texture per address unless the address is listed here as failing.
    std::vector<std::string> failingPictures;
    float pictureDelay = 0.0f;

    // What was asked.
    std::vector<std::string> requests;  // "GET /path"
    std::vector<std::vector<std::string>> loginsAsked;
    std::vector<std::string> invites;
    struct Shared {
        std::string address, title, description;
    };
    std::vector<Shared> shares;
    std::vector<std::string> pictures;
    int activations = 0;
    int inits = 0;

    static std::string key(HttpMethod method, const std::string& path);

    void init(std::function<void()> onInitComplete) override;
    bool isInitialized() const override { return initialized; }
    bool isLoggedIn() const override { return loggedIn; }
    void logInWithReadPermissions(const std::vector<std::string>& asked, std::function<void(const LoginResult&)> done) override;
    AccessToken accessToken() const override;
    void logOut() override { loggedIn = false; }
    void graphRequest(const std::string& path, HttpMethod method, std::function<void(const GraphResult&)> done) override;
    std::string appId() const override { return applicationId; }
    void activateApp() override { ++activations; }
    void appInvite(const std::string& appLink, std::function<void(const AppInviteResult&)> done) override;
    void shareLink(const std::string& address, const std::string& title, const std::string& description,
                   std::function<void(const ShareResult&)> done) override;
    void downloadPicture(const std::string& address, std::function<void(const PictureResult&)> done) override;

private:
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace eng
