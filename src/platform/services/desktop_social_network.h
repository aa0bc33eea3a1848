// The social network on desktop, in the process: the player's profile, friends and scores come
// from a JSON file in the data folder ("social.json", made on first use; one that cannot be read
// is moved aside as "social.json.broken-<date>" with one warning and a fresh one is made). Sign-in
// shows a consent screen (the app's name, what it asks for, "Continue" and "Cancel"); answers
// arrive a moment later, as over a network; pictures are painted discs with initials; sharing a
// link or an invite puts it on the clipboard and says so.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/services/desktop_social_graph.h"
#include "platform/services/social_network.h"

namespace eng {

class GameObject;
class SocialConsentPanel;

struct DesktopSocialDef {
    std::string dataFolder;  // empty: nothing is read or written (tests)
    std::string appName = "Lane Cats";
    std::string appId;
    std::string pictureAddress;
    // Seconds a graph answer and a picture take to arrive.
    float answerDelay = 0.25f;
    float pictureDelay = 0.1f;
    std::uint64_t seed = 0;  // for a new profile; 0 picks one
};

class DesktopSocialNetwork final : public SocialNetwork {
public:
    explicit DesktopSocialNetwork(DesktopSocialDef def);
    ~DesktopSocialNetwork() override;

    void init(std::function<void()> onInitComplete) override;
    bool isInitialized() const override { return mInitialized; }
    bool isLoggedIn() const override { return mGraph.signedIn; }
    void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> done) override;
    AccessToken accessToken() const override;
    void logOut() override;
    void graphRequest(const std::string& path, HttpMethod method, std::function<void(const GraphResult&)> done) override;
    std::string appId() const override { return mGraph.appId; }
    void activateApp() override { ++mActivations; }
    void appInvite(const std::string& appLink, std::function<void(const AppInviteResult&)> done) override;
    void shareLink(const std::string& address, const std::string& title, const std::string& description,
                   std::function<void(const ShareResult&)> done) override;
    void downloadPicture(const std::string& address, std::function<void(const PictureResult&)> done) override;

    const DesktopSocialGraph& graph() const { return mGraph; }
    int activations() const { return mActivations; }
    std::string filePath() const;
    // The consent screen, while it is up.
    GameObject* consentPanel() const;
    // The consent screen's answer (its buttons call this).
    void consentAnswered(bool accepted);

private:
    void load();
    void save();

    DesktopSocialDef mDef;
    DesktopSocialGraph mGraph;
    bool mInitialized = false;
    int mActivations = 0;
    int mPosts = 0;
    std::vector<std::string> mAsked;
    std::function<void(const LoginResult&)> mLoginDone;
    Handle<GameObject> mPanel;
};

}  // namespace eng
