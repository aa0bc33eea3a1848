// The social-network side of the game, one per process (it survives scene loads; a second one
// removes its own object): signs the player in with the scene's read permissions, loads their
// profile, picture and friends, reads and submits scores of the network's score feature, shares
// the store link and sends app invites. Results are announced through the static events, each
// of which may be raised with nobody listening. Every answer is read as untrusted JSON, and ids
// go into request paths only when they are plain (letters, digits, '_').
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/static_reset.h"
#include "platform/services/social_network.h"
#include "services/facebook_score.h"
#include "services/facebook_user_info.h"

namespace eng {
class UiImage;
}

// A graph request's result as the events hand it on.
struct FacebookResultArgs {
    eng::GraphResult result;
};

class FacebookProfile : public eng::Component {
public:
    ENG_STATIC_INSTANCE(FacebookProfile, main)

    using UserMap = std::map<std::string, std::shared_ptr<FacebookUserInfo>>;
    using ScoreMap = std::map<std::string, std::shared_ptr<FacebookScore>>;

    static constexpr std::string_view kProductName = "Lane Cats";
    static constexpr std::string_view kShareDescription = "I found a Cool puzzle Game. Wish play with you. Come join me!";
    static constexpr std::string_view kProfileRequest = "/me?fields=id,name,first_name,last_name,link,email,picture";
    static constexpr std::string_view kFriendsRequest = "/me?fields=friends.fields(first_name,id,last_name,name,link,locale,location)";

    std::shared_ptr<FacebookUserInfo> _userInfo = std::make_shared<FacebookUserInfo>();
    UserMap _friends;
    UserMap _invitableFriends;
    // The player's scores per app, and this app's scores per user.
    ScoreMap _userScores;
    ScoreMap _appScores;
    int lastSubmitedScore = 0;
    // Scene settings.
    std::vector<std::string> permition;
    // An optional sign-in button whose sprite shows the state: LoginBtnStatus[0] signed out, [1] in.
    eng::Handle<eng::UiImage> LoginBtn;
    std::vector<std::string> LoginBtnStatus;
    std::string fbAppLink;

    static inline bool IsUserInfoLoaded = false;
    static inline bool IsFrindsInfoLoaded = false;
    static inline bool IsAuntificated = false;  // nothing sets it

    static inline eng::Event<FacebookUserInfoArgs> OnUserProfileImageLoaded;
    static inline eng::Event<> OnPostStarted;
    static inline eng::Event<> OnLoginStarted;
    static inline eng::Event<> OnLoginFinished;
    static inline eng::Event<> OnLogOut;
    static inline eng::Event<> OnFriendsRequestStarted;
    static inline eng::Event<> OnInitCompleteAction;
    static inline eng::Event<> OnFriendsLoaded;
    static inline eng::Event<FacebookResultArgs> OnUserDataRequestCompleteAction;
    static inline eng::Event<FacebookResultArgs> OnFriendsDataRequestCompleteAction;
    static inline eng::Event<FacebookResultArgs> OnAppScoresRequestCompleteAction;
    static inline eng::Event<FacebookResultArgs> OnPlayerScoresRequestCompleteAction;
    static inline eng::Event<FacebookResultArgs> OnSubmitScoreRequestCompleteAction;

    bool IsLogin() const;
    void Login();
    void Logout();
    // Signs out when signed in, else signs in; the second form first shows `image` on LoginBtn.
    void FBButtonClicked();
    void FBButtonClicked(std::string_view image);
    void LoadUserData();
    void LoadUserProfileImage(const std::string& url);
    void LoadProfileImage(const std::shared_ptr<FacebookUserInfo>& info, const std::string& url);
    void LoadFriends();
    // Fills _friends ("friends") or _invitableFriends ("invitable_friends") from an answer; false
    // (logged) when the answer cannot be read, which leaves that map empty.
    bool ParseFriendsData(std::string_view data, bool invitable = false);
    void LoadPlayerScores();
    void LoadAppScores();
    void SubmitScore(int score);
    void SubmitScore(std::string_view score);
    int GetScoreByUserId(const std::string& userId) const;
    // A new score of value 0 when the app has none.
    std::shared_ptr<FacebookScore> GetCurrentPlayerScoreByAppId(const std::string& appId) const;
    int GetCurrentPlayerIntScoreByAppId(const std::string& appId) const;
    void SendAppInvite();
    void Share();
    void AppRequest() {}

    const std::shared_ptr<FacebookUserInfo>& userInfo() const { return _userInfo; }
    const UserMap& friends() const { return _friends; }
    const UserMap& InvitableFriends() const { return _invitableFriends; }
    std::vector<std::shared_ptr<FacebookUserInfo>> friendsList() const;
    const ScoreMap& userScores() const { return _userScores; }
    const ScoreMap& appScores() const { return _appScores; }
    std::string UserId() const;
    std::string AppId() const;

    // Event handlers.
    void FBOnLoginStarted(void* sender, const eng::EventArgs& args);
    void FBOnLoginFinshed(void* sender, const eng::EventArgs& args);
    void FBOnLogOut(void* sender, const eng::EventArgs& args);
    void OnUserDataLoaded(void* sender, const FacebookResultArgs& args);
    void FBOnFriendsDataLoaded(void* sender, const FacebookResultArgs& args);
    void OnPlayerScoresLoaded(void* sender, const FacebookResultArgs& args);
    void OnAppScoresLoaded(void* sender, const FacebookResultArgs& args);
    void OnScoreSubmited(void* sender, const FacebookResultArgs& args);

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    static void resetStatics();

private:
    void onLoginResult(const eng::LoginResult& result);
    void showLoginState(std::size_t entry);
    // Reads a "data" list of scores into both maps; false (with `error`) when it cannot.
    bool readScores(const std::string& raw, bool appScores, std::string& error);
    // GET "/<id>/scores" (player's or app's), read into the maps, then `done` with the result.
    void loadScores(const std::string& id, const char* noId, bool appScores, eng::Event<FacebookResultArgs>& done);
    void storeScore(const std::shared_ptr<FacebookScore>& score);
    eng::Routine DownloadUserImage(std::weak_ptr<FacebookUserInfo> owner, std::string url);
    eng::Routine DownloadFriendImage(std::weak_ptr<FacebookUserInfo> owner, std::string url);
};

ENG_RESET_STATICS(&FacebookProfile::resetStatics);
