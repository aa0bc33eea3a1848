/*
 * Runs sign-in, profile, friends, scores and sharing against the social network and reports
 * progress through static events. A typical request checks in its callback that the component
 * still exists, stores what it could read, and then raises a completion event, with an unreadable
 * answer turned into an error. Some handlers attach themselves shortly before the event they wait
 * for, while the score handlers stay attached from Start. Only the instance held in `main` hooks
 * these up. Profile records are shared pointers which the picture downloads hold weakly, so a
 * replaced record is not kept alive by its download.
 */
#include "services/facebook_profile.h"

#include <charconv>
#include <limits>
#include <utility>

#include "common/saved_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/json_text.h"
#include "platform/services/service_settings.h"
#include "platform/ui/ui_image.h"

namespace {

using eng::Log;
using eng::logText;

constexpr const char* kFriendsFailed = "Parceing Friends Data failed";

std::string joined(const std::vector<std::string>& parts, const char* by) {
    std::string out;
    // No separator is added while the result is empty: {"a", "b"} joined by "," gives "a,b"
    // without a leading comma.
    for (const std::string& p : parts) out += (out.empty() ? "" : by) + p;
    return out;
}

// A cancelled request counts as failed even with no error text, so code that handles a failure
// must accept an empty error.
bool failed(const eng::GraphResult& r) { return !r.error.empty() || r.cancelled; }

// A score from JSON: whole numbers only, held to the int range.
int scoreValue(const nlohmann::json& entry) {
    const auto it = entry.find("score");
    // A missing score, a fraction or a number in quotes counts as 0.
    if (it == entry.end() || !it->is_number_integer()) return 0;
    // Unsigned values are handled apart because one beyond the signed 64-bit range would turn
    // negative if read as signed. 3000000000 becomes 2147483647.
    if (it->is_number_unsigned()) return static_cast<int>(std::min<std::uint64_t>(it->get<std::uint64_t>(), std::numeric_limits<int>::max()));
    const std::int64_t v = it->get<std::int64_t>();
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The user's id for a request path, or empty (logged) when it is missing or not a plain id.
std::string pathId(const std::string& id, const char* what) {
    // The id is put into the request path as it is, with no escaping, hence the check. Callers
    // take the empty string to mean that nothing is to be sent.
    if (eng::isSafeSocialId(id)) return id;
    Log::warning(logText("FacebookProfile: no ", what, " request for the id '", eng::printable(id), "'"));
    return {};
}

}  // namespace

// Static flags and events outlive the component, so handlers from an earlier run would stay
// attached unless cleared. An event added to the class needs a place in one of these lists, which
// are split by argument type.
void FacebookProfile::resetStatics() {
    IsUserInfoLoaded = false;
    IsFrindsInfoLoaded = false;
    IsAuntificated = false;
    OnUserProfileImageLoaded.clear();
    for (eng::Event<>* e : {&OnPostStarted, &OnLoginStarted, &OnLoginFinished, &OnLogOut, &OnFriendsRequestStarted,
                            &OnInitCompleteAction, &OnFriendsLoaded})
        e->clear();
    for (eng::Event<FacebookResultArgs>* e : {&OnUserDataRequestCompleteAction, &OnFriendsDataRequestCompleteAction,
                                              &OnAppScoresRequestCompleteAction, &OnPlayerScoresRequestCompleteAction,
                                              &OnSubmitScoreRequestCompleteAction})
        e->clear();
}

// ---- lifetime ------------------------------------------------------------------------------

void FacebookProfile::Awake() {
    // A second copy, such as one from a reloaded scene, removes itself and leaves before it can
    // register or initialise the network again.
    if (main && main != this) {
        eng::GameObject::destroy(gameObject());
        return;
    }
    registerInstance();
    eng::GameObject::dontDestroyOnLoad(gameObject());
    // The callback captures nothing, as the event is static and can be raised without this
    // component.
    eng::SocialNetwork::get().init([] { OnInitCompleteAction.raise(); });
}

void FacebookProfile::Start() {
    // A duplicate must not attach its handlers too, or each result would be logged twice.
    if (main != this) return;
    // These four handlers only write to the log. The score maps are already up to date when they
    // run, because the request callbacks store results before raising the events.
    listen(OnLoginStarted, &FacebookProfile::FBOnLoginStarted);
    listen(OnPlayerScoresRequestCompleteAction, &FacebookProfile::OnPlayerScoresLoaded);
    listen(OnAppScoresRequestCompleteAction, &FacebookProfile::OnAppScoresLoaded);
    listen(OnSubmitScoreRequestCompleteAction, &FacebookProfile::OnScoreSubmited);
}

void FacebookProfile::OnApplicationPause(bool) {
    // A pause can arrive before initialisation has finished, so the state is asked for each time.
    if (main == this && eng::SocialNetwork::get().isInitialized()) eng::SocialNetwork::get().activateApp();
}

// ---- sign-in -------------------------------------------------------------------------------

bool FacebookProfile::IsLogin() const { return eng::SocialNetwork::get().isLoggedIn(); }

void FacebookProfile::Login() {
    eng::SocialNetwork& network = eng::SocialNetwork::get();
    // Before initialisation this leaves without raising OnLoginStarted, so listeners hear of an
    // attempt only when one is really made.
    if (!network.isInitialized()) return;
    OnLoginStarted.raise();
    Log::info("permition = " + joined(permition, ","));
    // The player may take any length of time to answer, so the callback holds a handle and does
    // nothing if the component has gone meanwhile.
    eng::Handle<FacebookProfile> self(this);
    network.logInWithReadPermissions(permition, [self](const eng::LoginResult& result) {
        if (FacebookProfile* p = self.get()) p->onLoginResult(result);
    });
}

void FacebookProfile::onLoginResult(const eng::LoginResult& result) {
    eng::SocialNetwork& network = eng::SocialNetwork::get();
    // The session decides the outcome, not the result's fields. Without a session it is logged as
    // cancelled, with a warning added if there is an error text, and OnLoginFinished is not
    // raised.
    if (!network.isLoggedIn()) {
        Log::info("user cancelled login");
        if (!result.error.empty()) Log::warning(logText("FacebookProfile: sign-in failed: ", result.error));
        return;
    }
    const eng::AccessToken token = network.accessToken();
    Log::info(token.userId);
    for (const std::string& permission : token.permissions) Log::info("========" + permission);
    // Removing before adding keeps a single registration; two would load the profile twice for one
    // sign-in.
    unlisten(OnLoginFinished, &FacebookProfile::FBOnLoginFinshed);
    listen(OnLoginFinished, &FacebookProfile::FBOnLoginFinshed);
    OnLoginFinished.raise();
}

void FacebookProfile::FBOnLoginStarted(void*, const eng::EventArgs&) { Log::info("-------FBOnLoginStarted-------"); }

void FacebookProfile::showLoginState(std::size_t entry) {
    eng::UiImage* button = LoginBtn.get();
    // Entry 0 is the signed-out picture and entry 1 the signed-in one. With no button, or a list
    // too short, the picture stays as it is.
    if (button && entry < LoginBtnStatus.size()) button->setSprite(LoginBtnStatus[entry]);
}

void FacebookProfile::FBOnLoginFinshed(void*, const eng::EventArgs&) {
    Log::info("-------FBOnLoginFinshed-------");
    showLoginState(1);
    // This removes the handler while its own event is being raised, so the event has to allow
    // removal during a raise.
    unlisten(OnLoginFinished, &FacebookProfile::FBOnLoginFinshed);
    eng::SocialNetwork::get().activateApp();
    LoadUserData();
    // Written only while it still reads 0, so later sign-ins leave the stored value alone.
    if (Saved::get(Keys::FirstLoginFb) == 0) Saved::set(Keys::FirstLoginFb, 1);
}

void FacebookProfile::Logout() {
    if (!IsLogin()) return;
    // FBOnLogOut does not detach itself, so the registration from an earlier sign-out is removed
    // here before a new one is made.
    unlisten(OnLogOut, &FacebookProfile::FBOnLogOut);
    listen(OnLogOut, &FacebookProfile::FBOnLogOut);
    // Raised before the session is closed, so that listeners can still ask for the user id and the
    // token.
    OnLogOut.raise();
    eng::SocialNetwork::get().logOut();
}

void FacebookProfile::FBOnLogOut(void*, const eng::EventArgs&) {
    Log::info("-------FBOnLogOut-------");
    showLoginState(0);
}

void FacebookProfile::FBButtonClicked() {
    // The choice follows the network's present session, not the picture on the button.
    if (IsLogin()) Logout();
    else Login();
}

void FacebookProfile::FBButtonClicked(std::string_view image) {
    // The picture is set before the toggle because Logout changes it again before it returns,
    // through FBOnLogOut. In the other order this image would cover the signed-out one.
    if (eng::UiImage* button = LoginBtn.get()) button->setSprite(image);
    FBButtonClicked();
}

// ---- profile and pictures ------------------------------------------------------------------

void FacebookProfile::LoadUserData() {
    if (!IsLogin()) return;
    // OnUserDataLoaded serves one answer and detaches itself; removing it first covers a second
    // load started before the first has answered.
    unlisten(OnUserDataRequestCompleteAction, &FacebookProfile::OnUserDataLoaded);
    listen(OnUserDataRequestCompleteAction, &FacebookProfile::OnUserDataLoaded);
    eng::Handle<FacebookProfile> self(this);
    eng::SocialNetwork::get().graphRequest(std::string(kProfileRequest), eng::HttpMethod::Get, [self](const eng::GraphResult& r) {
        FacebookProfile* p = self.get();
        if (!p) return;
        // The arguments hold their own copy of the result, so an error can be added below without
        // touching the network's object.
        FacebookResultArgs args{r};
        if (!failed(r)) {
            std::string why;
            if (std::shared_ptr<FacebookUserInfo> info = FacebookUserInfo::FromRawJSON(r.rawResult, &why)) {
                // Stored before the event is raised, since OnUserDataLoaded reads `_userInfo`. A
                // failed load leaves the earlier profile in place.
                p->_userInfo = std::move(info);
            } else {
                // An answer that is not a profile is a failed load, not an empty player.
                args.result.error = "the profile answer is not a JSON object: " + why;
                Log::warning(args.result.error);
            }
        } else {
            Log::warning(r.error);
        }
        // Raised for success and failure alike; listeners have to look at the result to tell them
        // apart.
        OnUserDataRequestCompleteAction.raise(nullptr, args);
    });
}

void FacebookProfile::OnUserDataLoaded(void*, const FacebookResultArgs& args) {
    // Detached before the failure test, so that a failed load does not leave the handler attached
    // either.
    unlisten(OnUserDataRequestCompleteAction, &FacebookProfile::OnUserDataLoaded);
    if (failed(args.result)) {
        Log::info("Opps, user data load failed, something was wrong");
        return;
    }
    // The flag covers the profile's data only; the picture is requested after it is set and
    // announced by its own event.
    IsUserInfoLoaded = true;
    Log::info("OnUserDataLoaded   Success");
    LoadUserProfileImage(_userInfo->GetProfileUrl(FacebookProfileImageSize::square));
}

void FacebookProfile::LoadUserProfileImage(const std::string& url) {
    if (url.empty()) Log::info("url is empty");
    startCoroutine(DownloadUserImage(_userInfo, url));
}

void FacebookProfile::LoadProfileImage(const std::shared_ptr<FacebookUserInfo>& info, const std::string& url) {
    Log::info("----DownloadImage-----");
    if (url.empty()) Log::info("url is empty");
    startCoroutine(DownloadFriendImage(info, url));
}

namespace {

// Shared by a download's callback and the coroutine that waits for it. Both own it through a
// shared pointer, so the callback can still write to it if the coroutine has been stopped.
struct PictureWait {
    bool done = false;
    eng::PictureResult result;
};

}  // namespace

// The address is taken by value because the coroutine goes on after its caller has returned, and a
// reference could then dangle. The owner is weak, so a profile replaced during the download is let
// go.
eng::Routine FacebookProfile::DownloadUserImage(std::weak_ptr<FacebookUserInfo> owner, std::string url) {
    auto wait = std::make_shared<PictureWait>();
    eng::SocialNetwork::get().downloadPicture(url, [wait](const eng::PictureResult& r) {
        wait->result = r;
        wait->done = true;
    });
    while (!wait->done) co_await eng::WaitNextFrame{};
    const std::shared_ptr<FacebookUserInfo> info = owner.lock();
    // The record was replaced or dropped while the picture was loading, so there is nothing to
    // attach it to.
    if (!info) co_return;
    // A texture of 0 means that no picture arrived.
    if (wait->result.texture == 0) {
        Log::warning(logText("FacebookProfile: the player's picture did not load: ", wait->result.error));
        co_return;
    }
    // The picture is added before either event, so listeners find it in the record. The first
    // event belongs to this record, the second is the static one for the player's own picture.
    info->AddImageToProfileImages(wait->result.texture);
    info->OnProfileImageLoaded.raise(nullptr, FacebookUserInfoArgs{info.get()});
    OnUserProfileImageLoaded.raise(nullptr, FacebookUserInfoArgs{info.get()});
}

// Waits in the same way as DownloadUserImage, but ends by raising OnFriendsLoaded instead of the
// player's picture event.
eng::Routine FacebookProfile::DownloadFriendImage(std::weak_ptr<FacebookUserInfo> owner, std::string url) {
    auto wait = std::make_shared<PictureWait>();
    eng::SocialNetwork::get().downloadPicture(url, [wait](const eng::PictureResult& r) {
        wait->result = r;
        wait->done = true;
    });
    while (!wait->done) co_await eng::WaitNextFrame{};
    Log::info("----ConvertUrlToTexture2dSuccess-----");
    const std::shared_ptr<FacebookUserInfo> info = owner.lock();
    if (wait->result.texture == 0 || !info) {
        Log::info("----image is null -----");
        co_return;
    }
    Log::info("----image -----");
    info->AddImageToProfileImages(wait->result.texture);
    info->OnProfileImageLoaded.raise(nullptr, FacebookUserInfoArgs{info.get()});
    // Raised once for each friend picture that loads, not once for the list: three friends with
    // one failed download give two raises.
    OnFriendsLoaded.raise();
}

// ---- friends -------------------------------------------------------------------------------

void FacebookProfile::LoadFriends() {
    if (!IsLogin()) return;
    OnFriendsRequestStarted.raise();
    eng::Handle<FacebookProfile> self(this);
    eng::SocialNetwork::get().graphRequest(std::string(kFriendsRequest), eng::HttpMethod::Get, [self](const eng::GraphResult& r) {
        FacebookProfile* p = self.get();
        if (!p) return;
        FacebookResultArgs args{r};
        if (!failed(r)) {
            Log::info("---LoadFriends success----");
            // A list that cannot be read is a failed load: nobody hears "success" with no friends.
            if (!p->ParseFriendsData(r.rawResult)) args.result.error = kFriendsFailed;
        } else {
            Log::warning(r.error);
        }
        // Attached just before the raise, so the handler is in place for this answer and listed
        // only once even if two requests overlap.
        p->unlisten(OnFriendsDataRequestCompleteAction, &FacebookProfile::FBOnFriendsDataLoaded);
        p->listen(OnFriendsDataRequestCompleteAction, &FacebookProfile::FBOnFriendsDataLoaded);
        OnFriendsDataRequestCompleteAction.raise(nullptr, args);
    });
}

bool FacebookProfile::ParseFriendsData(std::string_view data, bool invitable) {
    Log::info("ParceFriendsData");
    Log::info(data);
    UserMap& target = invitable ? _invitableFriends : _friends;
    // Cleared before anything is read, so a failed parse leaves an empty list and not the friends
    // of an earlier answer.
    target.clear();
    const char* key = invitable ? "invitable_friends" : "friends";
    auto fail = [](const std::string& why) {
        Log::warning(kFriendsFailed);
        Log::warning(why);
        return false;
    };
    nlohmann::json j;
    std::string why;
    if (!eng::parseJsonText(data, j, why)) return fail(why);
    const nlohmann::json* list = eng::jsonObject(j, key);
    // Without a list the iterator is a placeholder; the next test checks `list` first and so never
    // compares it.
    const auto entries = list ? list->find("data") : nlohmann::json::const_iterator{};
    if (!list || entries == list->end() || !entries->is_array())
        return fail(logText("the answer has no \"", key, "\" -> \"data\" list"));
    // Entries gather in a separate map, so a failure halfway leaves none of them in the target.
    UserMap read;
    for (const nlohmann::json& entry : *entries) {
        // An entry of the wrong kind fails the whole answer, whereas one with an unusable id is
        // only skipped.
        if (!entry.is_object()) return fail("a friend entry is not a JSON object");
        auto info = std::make_shared<FacebookUserInfo>(entry);
        if (!eng::isSafeSocialId(info->_id)) {
            Log::warning(logText("FacebookProfile: a friend without a usable id ('", eng::printable(info->_id), "') is left out"));
            continue;
        }
        // std::move is only a cast, so the key is still read from `info` before the assignment
        // empties it. If an id occurs twice, the later entry wins.
        read[info->_id] = std::move(info);
    }
    target = std::move(read);
    return true;
}

void FacebookProfile::FBOnFriendsDataLoaded(void*, const FacebookResultArgs& args) {
    unlisten(OnFriendsDataRequestCompleteAction, &FacebookProfile::FBOnFriendsDataLoaded);
    if (failed(args.result)) {
        Log::info("Opps, friends data load failed, something was wrong");
        return;
    }
    Log::info(logText("FBOnFriendsDataLoaded success      friendsList.count = ", _friends.size()));
    // One download is started for each friend without waiting for the one before. The flag below
    // means that the list can be used, though pictures may still be missing.
    for (const auto& [id, info] : _friends) LoadProfileImage(info, info->GetProfileUrl(FacebookProfileImageSize::square));
    IsFrindsInfoLoaded = true;
}

// The vector is a snapshot but the records are shared, so a picture that arrives later also shows
// in a list fetched earlier.
std::vector<std::shared_ptr<FacebookUserInfo>> FacebookProfile::friendsList() const {
    std::vector<std::shared_ptr<FacebookUserInfo>> list;
    for (const auto& [id, info] : _friends) list.push_back(info);
    return list;
}

// ---- scores --------------------------------------------------------------------------------

std::string FacebookProfile::UserId() const { return eng::SocialNetwork::get().accessToken().userId; }

std::string FacebookProfile::AppId() const { return eng::SocialNetwork::get().appId(); }

void FacebookProfile::storeScore(const std::shared_ptr<FacebookScore>& score) {
    // The same record is filed under its app id and its user id, so a change made through one map
    // is seen through the other. An empty id is not used as a key.
    if (!score->AppId.empty()) _userScores[score->AppId] = score;
    if (!score->UserId.empty()) _appScores[score->UserId] = score;
}

bool FacebookProfile::readScores(const std::string& raw, bool appScores, std::string& error) {
    nlohmann::json parsed;
    if (!eng::parseJsonText(raw, parsed, error)) return false;
    // Through the const reference find() gives a const_iterator, the type of the placeholder in
    // the other branch.
    const nlohmann::json& j = parsed;
    const auto data = j.is_object() ? j.find("data") : nlohmann::json::const_iterator{};
    if (!j.is_object() || data == j.end() || !data->is_array()) {
        error = "the answer has no \"data\" list";
        return false;
    }
    // The running app's id stands in for entries that name no application of their own.
    const std::string appId = AppId();
    // Scores are collected first and stored only after the last entry has been read, so an error
    // leaves both maps as they were.
    std::vector<std::shared_ptr<FacebookScore>> read;
    for (const nlohmann::json& entry : *data) {
        if (!entry.is_object()) {
            error = "a score entry is not a JSON object";
            return false;
        }
        auto score = std::make_shared<FacebookScore>();
        if (const nlohmann::json* user = eng::jsonObject(entry, "user")) {
            score->UserId = eng::jsonString(*user, "id");
            score->UserName = eng::jsonString(*user, "name");
        }
        score->value = scoreValue(entry);
        score->AppId = appId;
        if (appScores)
            if (const nlohmann::json* app = eng::jsonObject(entry, "application")) {
                // An application without an id keeps the running app's id set above.
                if (const std::string id = eng::jsonString(*app, "id"); !id.empty()) score->AppId = id;
                score->AppName = eng::jsonString(*app, "name");
            }
        // An empty user id passes this test, and storeScore then files the score under its app
        // only. An id that is present but unusable drops the entry.
        if (!score->UserId.empty() && !eng::isSafeSocialId(score->UserId)) {
            Log::warning(logText("FacebookProfile: a score of an unusable user id ('", eng::printable(score->UserId), "') is left out"));
            continue;
        }
        read.push_back(std::move(score));
    }
    // Stored scores are merged in: an entry with a known key replaces the old one, and keys absent
    // from this answer stay.
    for (const auto& s : read) storeScore(s);
    return true;
}

void FacebookProfile::LoadPlayerScores() {
    loadScores(pathId(UserId(), "player scores"), "no usable user id", false, OnPlayerScoresRequestCompleteAction);
}

void FacebookProfile::LoadAppScores() {
    loadScores(pathId(AppId(), "app scores"), "no usable app id", true, OnAppScoresRequestCompleteAction);
}

void FacebookProfile::loadScores(const std::string& id, const char* noId, bool appScores,
                                 eng::Event<FacebookResultArgs>& done) {
    // With no id the event is raised before this call returns, so listeners must be attached
    // before scores are asked for.
    if (id.empty()) {
        done.raise(nullptr, FacebookResultArgs{eng::GraphResult{.rawResult = {}, .error = noId}});
        return;
    }
    eng::Handle<FacebookProfile> self(this);
    // The path for id 123 is "/123/scores". `done` is captured by reference and used when the
    // answer comes, so it has to be an event that outlives the request.
    eng::SocialNetwork::get().graphRequest("/" + id + "/scores", eng::HttpMethod::Get, [self, appScores, &done](const eng::GraphResult& r) {
        FacebookProfile* p = self.get();
        if (!p) return;
        FacebookResultArgs args{r};
        std::string why;
        // An answer that already failed is not parsed, which keeps the network's own error text.
        if (!failed(r) && !p->readScores(r.rawResult, appScores, why)) args.result.error = "the scores answer cannot be read: " + why;
        done.raise(nullptr, args);
    });
}

void FacebookProfile::SubmitScore(int score) {
    lastSubmitedScore = score;
    // The id is fixed here and captured, so the score is stored under the player who sent it even
    // if the session changes before the answer.
    const std::string id = pathId(UserId(), "score");
    if (id.empty()) {
        OnSubmitScoreRequestCompleteAction.raise(nullptr, FacebookResultArgs{eng::GraphResult{.rawResult = {}, .error = "no usable user id"}});
        return;
    }
    eng::Handle<FacebookProfile> self(this);
    eng::SocialNetwork::get().graphRequest(
        "/" + id + "/scores?score=" + std::to_string(score), eng::HttpMethod::Post, [self, id, score](const eng::GraphResult& r) {
            FacebookProfile* p = self.get();
            if (!p) return;
            // The local score changes only after the network has accepted it, so a failed
            // submission leaves it untouched.
            if (!failed(r)) {
                const std::string appId = p->AppId();
                // The [] operator adds an empty pointer for an unknown id, which is why a missing
                // record is created and filed below.
                auto mine = p->_appScores[id];
                if (!mine) {
                    mine = p->_appScores[id] = std::make_shared<FacebookScore>();
                    mine->UserId = id;
                    mine->UserName = p->_userInfo->_name;
                    mine->AppId = appId;
                }
                mine->value = score;
                auto forApp = p->_userScores[appId];
                if (!forApp) {
                    forApp = p->_userScores[appId] = std::make_shared<FacebookScore>();
                    forApp->UserId = id;
                    forApp->UserName = p->_userInfo->_name;
                    forApp->AppId = appId;
                }
                forApp->value = score;
            }
            OnSubmitScoreRequestCompleteAction.raise(nullptr, FacebookResultArgs{r});
        });
}

void FacebookProfile::SubmitScore(std::string_view score) {
    int value = 0;
    const char* end = score.data() + score.size();
    const auto parsed = std::from_chars(score.data(), end, value);
    // The number must fill the text: "12a" stops early and "99999999999" is out of range, while a
    // leading space or plus sign is not accepted and "-5" is. A refused text raises no completion
    // event.
    if (score.empty() || parsed.ec != std::errc() || parsed.ptr != end) {
        Log::warning(logText("FacebookProfile: the score '", eng::printable(score), "' is not a whole number; nothing is submitted"));
        return;
    }
    SubmitScore(value);
}

int FacebookProfile::GetScoreByUserId(const std::string& userId) const {
    const auto it = _appScores.find(userId);
    // An unknown user gives 0, the same as a real score of 0. Using find() avoids adding an entry
    // for an id that was only asked about.
    return it == _appScores.end() || !it->second ? 0 : it->second->value;
}

std::shared_ptr<FacebookScore> FacebookProfile::GetCurrentPlayerScoreByAppId(const std::string& appId) const {
    const auto it = _userScores.find(appId);
    // Callers never get null. The record made for an unknown app is not in the map, so changes to
    // it are lost.
    return it != _userScores.end() && it->second ? it->second : std::make_shared<FacebookScore>();
}

int FacebookProfile::GetCurrentPlayerIntScoreByAppId(const std::string& appId) const {
    return GetCurrentPlayerScoreByAppId(appId)->value;
}

void FacebookProfile::OnPlayerScoresLoaded(void*, const FacebookResultArgs& args) {
    if (failed(args.result)) {
        Log::info("PlayerScoreRequest Failed ====" + args.result.rawResult);
        return;
    }
    Log::info(logText("PlayerScoreRequest Succee ====", "Player has scores in ", _userScores.size(), " apps\n",
                      "Current Player Score = ", GetCurrentPlayerIntScoreByAppId(AppId())));
}

void FacebookProfile::OnAppScoresLoaded(void*, const FacebookResultArgs& args) {
    if (failed(args.result)) {
        Log::info("----AppScoreRequest Faided--" + args.result.rawResult);
        return;
    }
    Log::info(logText("AppScoreRequest Succee ====", "Loaded ", _appScores.size(), " scores results\n"));
}

void FacebookProfile::OnScoreSubmited(void*, const FacebookResultArgs& args) {
    if (failed(args.result)) {
        Log::info("----SubmitScore Faided--" + args.result.rawResult);
        return;
    }
    // Prints the number last passed to SubmitScore; it is not read from the answer.
    Log::info(logText("SubmitScore Succee ====", "Score successfully submited\n", "Current Player Score = ", lastSubmitedScore));
}

// ---- sharing -------------------------------------------------------------------------------

void FacebookProfile::SendAppInvite() {
    // The outcome goes only to the log and no event is raised, so the callback needs no handle to
    // this component.
    eng::SocialNetwork::get().appInvite(fbAppLink, [](const eng::AppInviteResult& r) {
        if (!r.error.empty()) Log::warning("AppInvite Error: " + r.error);
    });
}

void FacebookProfile::Share() {
    // Raised before the share is requested; how it ended is only logged.
    OnPostStarted.raise();
    const eng::ServiceSettings& s = eng::ServiceSettings::get();
    // The app id is added directly to the address, so the setting must already end where the id
    // belongs.
    eng::SocialNetwork::get().shareLink(s.storeDetailsAddress + s.applicationId, std::string(kProductName),
                                        std::string(kShareDescription), [](const eng::ShareResult& r) {
                                            // A cancelled share is logged here even with an empty
                                            // error. A share without a post id still counts as a
                                            // success below.
                                            if (r.cancelled || !r.error.empty()) Log::info("ShareLink Error: " + r.error);
                                            else if (!r.postId.empty()) Log::info(r.postId);
                                            else Log::info("ShareLink success!");
                                        });
}
