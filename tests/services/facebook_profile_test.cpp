// The social profile: sign-in through the desktop consent screen, and over a scripted network
// the profile, friends and scores it reads, the scores it submits, sharing, and the ids it
// refuses to put into a request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/saved_keys.h"
#include "platform/core/scene_manager.h"
#include "platform/services/desktop_social_network.h"
#include "platform/ui/ui_system.h"
#include "services/social_fixture.h"

namespace {

using eng::HttpMethod;
using socialtest::SocialTest;

// Counts finished sign-ins. It belongs to the file and outlives a single test, so SetUp sets it to
// zero before subscribing the handler below.
int heard = 0;
void count(void*, void*, const eng::EventArgs&) { ++heard; }

// ---- sign-in through the consent screen ----------------------------------------------------

class SignInTest : public testsupport::EngineTest {
protected:
    // Leaves each test at the open consent screen. The network is installed before the profile
    // exists, the permissions are filled in before its first frame, and Login() comes after that
    // frame. The closing assertion stops a test early if no consent screen appeared to click on.
    void SetUp() override {
        EngineTest::SetUp();
        // Saved keys such as FirstLoginFb go to a store in memory, so these tests neither read nor
        // change a player's real save.
        eng::SaveStore::openInMemory();
        auto desktop = std::make_unique<eng::DesktopSocialNetwork>(eng::DesktopSocialDef{
            .dataFolder = {}, .appId = "4242", .pictureAddress = "https://graph.lanecats.example/", .seed = 99});
        network = desktop.get();
        eng::SocialNetwork::install(std::move(desktop));
        profile = eng::GameObject::create("FacebookProfile")->addComponent<FacebookProfile>();
        profile->permition = {"public_profile", "email", "user_friends"};
        heard = 0;
        FacebookProfile::OnLoginFinished.subscribe(nullptr, &count);
        step();
        profile->Login();
        step();
        ASSERT_NE(network->consentPanel(), nullptr);
    }
    eng::DesktopSocialNetwork* network = nullptr;
    FacebookProfile* profile = nullptr;
};

TEST_F(SignInTest, ContinueSignsInThenLoadsTheProfileAndItsPicture) {
    int pictures = 0;
    // The listener pointer comes back as the handler's first argument, so passing the counter's
    // address lets a lambda without captures reach it. The plus sign turns the lambda into the
    // plain function pointer that subscribe takes.
    FacebookProfile::OnUserProfileImageLoaded.subscribe(&pictures, +[](void* n, void*, const FacebookUserInfoArgs&) { ++*static_cast<int*>(n); });
    ASSERT_TRUE(eng::UiSystem::instance().click("SocialContinue"));
    // One second of frames lets the whole chain finish: the sign-in, then the profile request,
    // then the picture it leads to.
    advance(1.0);

    EXPECT_TRUE(profile->IsLogin());
    EXPECT_EQ(network->consentPanel(), nullptr);
    EXPECT_EQ(heard, 1);
    // The expected id and name are read from the network's own generated user and not written out,
    // so they stay right if the seed changes.
    const std::string& id = network->graph().user.id;
    for (const std::string& line : {std::string("-------FBOnLoginStarted-------"), std::string("permition = public_profile,email,user_friends"),
                                    id, std::string("========public_profile"), std::string("========user_friends"),
                                    std::string("-------FBOnLoginFinshed-------"), std::string("OnUserDataLoaded   Success")})
        EXPECT_TRUE(eng::Log::contains(line)) << line;
    EXPECT_EQ(Saved::get(Keys::FirstLoginFb), 1);
    EXPECT_TRUE(FacebookProfile::IsUserInfoLoaded);
    EXPECT_EQ(profile->userInfo()->Id(), id);
    EXPECT_EQ(profile->userInfo()->Name(), network->graph().user.name());
    EXPECT_EQ(profile->userInfo()->PictureUrl(), "https://graph.lanecats.example/" + id + "/picture?type=square");
    EXPECT_NE(profile->userInfo()->GetProfileImage(FacebookProfileImageSize::square), 0u);
    EXPECT_EQ(pictures, 1);
}

TEST_F(SignInTest, CancelLeavesThePlayerSignedOut) {
    ASSERT_TRUE(eng::UiSystem::instance().click("SocialCancel"));
    advance(1.0);
    EXPECT_FALSE(profile->IsLogin());
    EXPECT_TRUE(eng::Log::contains("user cancelled login"));
    // Cancelling does not count as a finished sign-in: OnLoginFinished is not raised, the first
    // sign-in is not marked in the save, and no profile is loaded.
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(Saved::get(Keys::FirstLoginFb), 0);
    EXPECT_FALSE(FacebookProfile::IsUserInfoLoaded);
}

TEST_F(SocialTest, SignInNeedsAnInitialisedNetworkAndReportsEveryGrantedPermission) {
    network->initialized = false;
    profile->Login();
    answer();
    // Without an initialised network, Login() stops before asking, so the network has no record of
    // an attempt.
    EXPECT_TRUE(network->loginsAsked.empty());

    network->initialized = true;
    // Fewer permissions are granted than the other tests ask for. The log has to list what was
    // granted and not what was requested, so email must be missing from it.
    network->login.granted = {"public_profile"};
    profile->Login();
    answer();
    EXPECT_TRUE(logged("1001"));
    EXPECT_TRUE(logged("========public_profile"));
    EXPECT_FALSE(logged("========email"));
}

TEST_F(SocialTest, OnlyOneProfilePerProcessAndItOutlivesSceneLoads) {
    // The scene builds another profile each time it loads, as a real scene holding the component
    // would. The first one must survive the load and remain main, and the newcomer must be gone
    // within two frames.
    eng::SceneManager::registerScene(7, "Again", [] { eng::GameObject::create("FacebookProfile")->addComponent<FacebookProfile>(); });
    eng::SceneManager::loadScene(7);
    step(2);
    EXPECT_EQ(FacebookProfile::main, profile);
    std::vector<FacebookProfile*> all;
    eng::GameObject::findObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 1u);
    // The duplicate must also leave the network alone: a second initialisation would show up as 2.
    EXPECT_EQ(network->inits, 1);
}

TEST_F(SocialTest, PausingOrResumingReportsAppActivation) {
    profile->OnApplicationPause(true);
    profile->OnApplicationPause(false);
    // Going into the pause and coming out of it each count, which makes 2. The later call on an
    // uninitialised network must leave the number there.
    EXPECT_EQ(network->activations, 2);
    network->initialized = false;
    profile->OnApplicationPause(true);
    EXPECT_EQ(network->activations, 2);
}

// ---- the profile ---------------------------------------------------------------------------

struct ProfileRow {
    // Doubles as the GoogleTest case name, so it has to be unique and made of letters, digits and
    // underscores. The fields after json are the values expected from it.
    const char* what;
    const char* json;
    const char* id;
    const char* name;
    const char* first;
    const char* username;
    const char* link;
    const char* email;
    const char* picture;
};

class ProfileParse : public ::testing::TestWithParam<ProfileRow> {};

TEST_P(ProfileParse, ReadsEveryKeyAndLeavesMissingOnesEmpty) {
    const ProfileRow& r = GetParam();
    const auto info = FacebookUserInfo::FromRawJSON(r.json);
    // Missing keys and keys of the wrong type do not fail the parse. They give empty text and are
    // not converted: the WrongTypes row has the number 7 as its id and expects an empty Id().
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Id(), r.id);
    EXPECT_EQ(info->Name(), r.name);
    EXPECT_EQ(info->FirstName(), r.first);
    EXPECT_EQ(info->UserName(), r.username);
    EXPECT_EQ(info->ProfileUrl(), r.link);
    EXPECT_EQ(info->Email(), r.email);
    // The address is read only from picture.data.url, so the row with a url directly under picture
    // expects none.
    EXPECT_EQ(info->PictureUrl(), r.picture);
    EXPECT_EQ(info->RawJSON(), r.json);
}

INSTANTIATE_TEST_SUITE_P(
    Social, ProfileParse,
    ::testing::Values(
        ProfileRow{"AllKeys",
                   R"({"id":"7","name":"Alex M","first_name":"Alex","last_name":"M","username":"alexm","link":"https://s/7",)"
                   R"("email":"a@x","picture":{"data":{"url":"https://p/7.png"}}})",
                   "7", "Alex M", "Alex", "alexm", "https://s/7", "a@x", "https://p/7.png"},
        ProfileRow{"OnlyAnId", R"({"id":"7"})", "7", "", "", "", "", "", ""},
        ProfileRow{"PictureWithoutData", R"({"id":"7","picture":{"url":"https://p/7.png"}})", "7", "", "", "", "", "", ""},
        ProfileRow{"WrongTypes", R"({"id":7,"name":["A"],"email":null,"picture":{"data":{"url":5}}})", "", "", "", "", "", "", ""},
        ProfileRow{"Empty", "{}", "", "", "", "", "", "", ""}),
    [](const ::testing::TestParamInfo<ProfileRow>& info) { return std::string(info.param.what); });

TEST(ProfileText, ThatIsNotAJsonObjectGivesNoProfile) {
    // Two of these are sound JSON of the wrong kind, a list and a string, and the rest do not
    // parse. Each must give null together with a reason, since callers have only that text to log.
    for (const char* text : {"", "[1,2]", "\"id\"", "{\"id\":\"7\"", "not json"}) {
        std::string why;
        EXPECT_EQ(FacebookUserInfo::FromRawJSON(text, &why), nullptr) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

TEST_F(SocialTest, PictureAddressesUseTheNetworksAddressAndTheSizeName) {
    eng::ServiceSettings s;
    s.socialPictureAddress = "https://graph.example/";
    eng::ServiceSettings::set(s);
    FacebookUserInfo info;
    info._id = "1001";
    // With no address of its own, a profile builds one from the base address, its id and the name
    // of the size.
    EXPECT_EQ(info.GetProfileUrl(FacebookProfileImageSize::large), "https://graph.example/1001/picture?type=large");
    EXPECT_EQ(info.GetProfileUrl(FacebookProfileImageSize::small), "https://graph.example/1001/picture?type=small");
    info._picUrl = "https://pics.example/a.png";
    // An address that came with the profile wins over the built one and ignores the size asked
    // for.
    EXPECT_EQ(info.GetProfileUrl(FacebookProfileImageSize::large), "https://pics.example/a.png");
    FacebookScore score;
    score.UserId = "2002";
    EXPECT_EQ(score.GetProfileUrl(FacebookProfileImageSize::normal), "https://graph.example/2002/picture?type=normal");
}

TEST_F(SocialTest, UserDataThatLoadsReplacesThePlayerAndABrokenAnswerDoesNot) {
    signedIn();
    script(HttpMethod::Get, std::string(FacebookProfile::kProfileRequest), socialtest::kProfileJson);
    profile->LoadUserData();
    answer();
    step(2);
    EXPECT_TRUE(logged("OnUserDataLoaded   Success"));
    EXPECT_EQ(profile->userInfo()->Name(), "Alex Morgan");
    // The picture request follows from the loaded data and uses the address found in the profile,
    // not one built from the id.
    ASSERT_EQ(network->pictures.size(), 1u);
    EXPECT_EQ(network->pictures[0], "https://pics.example/1001.png");

    eng::Log::clearCaptured();
    // Cutting the answer after 40 characters leaves JSON that cannot be read, although the request
    // itself succeeded.
    script(HttpMethod::Get, std::string(FacebookProfile::kProfileRequest), socialtest::kProfileJson.substr(0, 40));
    profile->LoadUserData();
    answer();
    EXPECT_TRUE(logged("Opps, user data load failed, something was wrong"));
    // Still the name from the first load: an unreadable answer must not wipe a profile that is
    // already in place.
    EXPECT_EQ(profile->userInfo()->Name(), "Alex Morgan");

    eng::Log::clearCaptured();
    // Now the request itself fails. The network's own error text is logged as a warning as well as
    // the general failure line, so the cause can be told apart from an unreadable answer.
    script(HttpMethod::Get, std::string(FacebookProfile::kProfileRequest), R"({"error":{"message":"expired"}})", "expired");
    profile->LoadUserData();
    answer();
    EXPECT_TRUE(eng::Log::contains("expired", eng::LogLevel::Warning));
    EXPECT_TRUE(logged("Opps, user data load failed, something was wrong"));
}

TEST_F(SocialTest, NothingIsLoadedWhileSignedOut) {
    profile->LoadUserData();
    profile->LoadFriends();
    answer();
    // The check is on requests sent and not on their results: while signed out, neither load may
    // reach the network.
    EXPECT_TRUE(network->requests.empty());
}

// ---- friends -------------------------------------------------------------------------------

struct FriendsRow {
    const char* what;
    std::string text;
    // Chooses which key of the answer is read and which of the two maps is filled. The ids
    // expected further down are those of that map, in the order it is walked.
    bool invitable;
    bool ok;
    std::vector<std::string> ids;
};

class FriendsParse : public SocialTest, public ::testing::WithParamInterface<FriendsRow> {};

TEST_P(FriendsParse, KeepsTheFriendsByIdOrLogsTheFailureAndKeepsNone) {
    const FriendsRow& r = GetParam();
    // Whatever was there before goes.
    profile->_friends["9"] = std::make_shared<FacebookUserInfo>();
    // Both maps get an old entry because a row may test either. A failed parse must empty the map
    // as well, which is why the failing rows expect no ids.
    profile->_invitableFriends["9"] = std::make_shared<FacebookUserInfo>();
    EXPECT_EQ(profile->ParseFriendsData(r.text, r.invitable), r.ok);
    const FacebookProfile::UserMap& map = r.invitable ? profile->InvitableFriends() : profile->friends();
    std::vector<std::string> ids;
    for (const auto& [id, info] : map) {
        ids.push_back(id);
        EXPECT_EQ(info->Id(), id);
    }
    EXPECT_EQ(ids, r.ids);
    EXPECT_TRUE(logged("ParceFriendsData"));
    // Exactly one failure line for a bad answer and none for a good one, so a list with several
    // bad entries would not fill the log.
    EXPECT_EQ(countLines("Parceing Friends Data failed"), r.ok ? 0 : 1);
    if (!r.ok) {
        // The failure's own message follows, as a second warning.
        const auto& lines = eng::Log::captured();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2].text, "Parceing Friends Data failed");
        EXPECT_EQ(lines.back().level, eng::LogLevel::Warning);
        EXPECT_FALSE(lines.back().text.empty());
    }
}

// An empty list is a success, not a failure. One entry that is not an object fails the whole
// answer, whereas an object with an unusable or missing id is only left out: of the three entries
// in the last row, 3003 alone remains.
INSTANTIATE_TEST_SUITE_P(
    Social, FriendsParse,
    ::testing::Values(
        FriendsRow{"Friends", socialtest::kFriendsJson, false, true, {"2002", "3003"}},
        FriendsRow{"Invitable", R"({"invitable_friends":{"data":[{"id":"inv_1","name":"Kai"}]}})", true, true, {"inv_1"}},
        FriendsRow{"InvitableAskedOfAFriendsAnswer", socialtest::kFriendsJson, true, false, {}},
        FriendsRow{"NoFriendsYet", R"({"friends":{"data":[]}})", false, true, {}},
        FriendsRow{"Truncated", socialtest::kFriendsJson.substr(0, socialtest::kFriendsJson.size() / 2), false, false, {}},
        FriendsRow{"NotJson", "<html>502</html>", false, false, {}},
        FriendsRow{"NoData", R"({"friends":{"summary":{}}})", false, false, {}},
        FriendsRow{"DataNotAList", R"({"friends":{"data":{"id":"2"}}})", false, false, {}},
        FriendsRow{"EntryNotAnObject", R"({"friends":{"data":[{"id":"2"},"3"]}})", false, false, {}},
        // An id that could change a request is left out; the others stay.
        FriendsRow{"UnsafeIdLeftOut", R"({"friends":{"data":[{"id":"../2002/scores"},{"id":"3003"},{"name":"no id"}]}})", false, true,
                   {"3003"}}),
    [](const ::testing::TestParamInfo<FriendsRow>& info) { return std::string(info.param.what); });

TEST_F(SocialTest, LoadedFriendsGetTheirPictures) {
    signedIn();
    script(HttpMethod::Get, std::string(FacebookProfile::kFriendsRequest), socialtest::kFriendsJson);
    int loaded = 0;
    FacebookProfile::OnFriendsLoaded.subscribe(&loaded, +[](void* n, void*, const eng::EventArgs&) { ++*static_cast<int*>(n); });
    profile->LoadFriends();
    answer();
    EXPECT_TRUE(logged("---LoadFriends success----"));
    EXPECT_TRUE(logged("FBOnFriendsDataLoaded success      friendsList.count = 2"));
    EXPECT_TRUE(FacebookProfile::IsFrindsInfoLoaded);
    EXPECT_EQ(countLines("----DownloadImage-----"), 2);
    ASSERT_EQ(network->pictures.size(), 2u);
    // A friend's picture is asked for at an address built from the id, in the square size, and
    // that is the size read back below.
    EXPECT_EQ(network->pictures[0], FacebookPictureAddress("2002", FacebookProfileImageSize::square));
    step(2);
    EXPECT_EQ(countLines("----ConvertUrlToTexture2dSuccess-----"), 2);
    EXPECT_EQ(countLines("----image -----"), 2);
    // The event is raised once for each picture that arrives, not once for the list: two friends
    // give 2.
    EXPECT_EQ(loaded, 2);
    EXPECT_NE(profile->friends().at("3003")->GetProfileImage(FacebookProfileImageSize::square), 0u);
    EXPECT_EQ(profile->friendsList().size(), 2u);
}

TEST_F(SocialTest, AFriendsPictureThatFailsIsLoggedAsNull) {
    profile->ParseFriendsData(socialtest::kFriendsJson);
    const auto sam = profile->friends().at("2002");
    // Two ways to end without a picture. This address is asked for and fails, while the empty one
    // is turned away with its own message. Both finish in the null image line, hence 1 and 2
    // below.
    network->failingPictures = {"https://x.example/sam.png"};
    profile->LoadProfileImage(sam, "https://x.example/sam.png");
    profile->LoadProfileImage(sam, "");
    answer();
    step(2);
    EXPECT_EQ(countLines("url is empty"), 1);
    EXPECT_EQ(countLines("----image is null -----"), 2);
    EXPECT_EQ(sam->GetProfileImage(FacebookProfileImageSize::square), 0u);
}

TEST_F(SocialTest, FriendsThatCannotBeReadAreAFailedLoad) {
    signedIn();
    // The network reports success here but the text breaks off in the middle. A load counts as
    // done only once its answer has been read, so the loaded flag stays false and no pictures are
    // asked for.
    script(HttpMethod::Get, std::string(FacebookProfile::kFriendsRequest), R"({"friends":{"data":[{"id")");
    profile->LoadFriends();
    answer();
    EXPECT_TRUE(logged("Parceing Friends Data failed"));
    EXPECT_TRUE(logged("Opps, friends data load failed, something was wrong"));
    EXPECT_FALSE(FacebookProfile::IsFrindsInfoLoaded);
    EXPECT_TRUE(network->pictures.empty());
}

// ---- scores --------------------------------------------------------------------------------

TEST_F(SocialTest, PlayerScoresAreKeptByAppAndByUserAndReplaceOlderOnes) {
    signedIn();
    script(HttpMethod::Get, "/1001/scores", socialtest::kPlayerScoresJson);
    profile->LoadPlayerScores();
    answer();
    ASSERT_EQ(network->requests.back(), "GET /1001/scores");
    // The player's scores are keyed by app id, while GetScoreByUserId looks up by user. One answer
    // has to fill both, so the same 420 is checked by either route.
    ASSERT_EQ(profile->userScores().count("4242"), 1u);
    EXPECT_EQ(profile->userScores().at("4242")->value, 420);
    EXPECT_EQ(profile->userScores().at("4242")->UserName, "Alex Morgan");
    EXPECT_EQ(profile->GetScoreByUserId("1001"), 420);
    EXPECT_TRUE(eng::Log::contains("PlayerScoreRequest Succee ====Player has scores in 1 apps\n"));

    // This answer names no application, so the score is filed under the running app, 4242. It
    // replaces the 420 there, which is why the size stays 1.
    script(HttpMethod::Get, "/1001/scores", R"({"data":[{"user":{"id":"1001","name":"Alex Morgan"},"score":555}]})");
    profile->LoadPlayerScores();
    answer();
    EXPECT_EQ(profile->userScores().size(), 1u);
    EXPECT_EQ(profile->GetCurrentPlayerIntScoreByAppId("4242"), 555);
    EXPECT_EQ(profile->GetScoreByUserId("1001"), 555);
}

TEST_F(SocialTest, AppScoresReadTheirOptionalKeys) {
    signedIn();
    // Three entries with less and less in them: one with its own application, one without, and one
    // without even a user. The last cannot be filed under a user, so the log speaks of 2 results
    // and not 3.
    script(HttpMethod::Get, "/4242/scores",
           R"({"data":[{"user":{"id":"2002","name":"Sam"},"score":900,"application":{"id":"5151","name":"Other"}},)"
           R"({"user":{"id":"3003"},"score":12},{"score":1}]})");
    profile->LoadAppScores();
    answer();
    EXPECT_EQ(network->requests.back(), "GET /4242/scores");
    EXPECT_EQ(profile->GetScoreByUserId("2002"), 900);
    EXPECT_EQ(profile->appScores().at("2002")->AppId, "5151");
    EXPECT_EQ(profile->appScores().at("2002")->AppName, "Other");
    EXPECT_EQ(profile->GetScoreByUserId("3003"), 12);
    EXPECT_EQ(profile->appScores().at("3003")->AppId, "4242");  // no application: this one
    EXPECT_EQ(profile->appScores().size(), 2u);                  // no user: not kept by user
    EXPECT_TRUE(eng::Log::contains("AppScoreRequest Succee ====Loaded 2 scores results\n"));
}

TEST_F(SocialTest, ScoreAnswersThatFailOrCannotBeReadAreLoggedWithTheRawText) {
    signedIn();
    script(HttpMethod::Get, "/1001/scores", R"({"error":"x"})", "denied");
    profile->LoadPlayerScores();
    // The first request is refused by the network, while this one succeeds with text that cannot
    // be read. Each has its own log line, and both quote the answer as it came so that the cause
    // can be found.
    script(HttpMethod::Get, "/4242/scores", R"({"data":[{"score":)");
    profile->LoadAppScores();
    answer();
    EXPECT_TRUE(logged(R"(PlayerScoreRequest Failed ===={"error":"x"})"));
    EXPECT_TRUE(logged(R"(----AppScoreRequest Faided--{"data":[{"score":)"));
    EXPECT_TRUE(profile->appScores().empty());
}

TEST_F(SocialTest, SubmittingUpdatesBothMapsAndCreatesMissingEntries) {
    signedIn();
    // No scores have been loaded yet, so there is no entry for user 1001 or app 4242. A successful
    // submission has to create both.
    script(HttpMethod::Post, "/1001/scores?score=777", R"({"success":true})");
    profile->SubmitScore(777);
    answer();
    EXPECT_EQ(network->requests.back(), "POST /1001/scores?score=777");
    EXPECT_EQ(profile->lastSubmitedScore, 777);
    EXPECT_EQ(profile->GetScoreByUserId("1001"), 777);
    EXPECT_EQ(profile->GetCurrentPlayerIntScoreByAppId("4242"), 777);
    EXPECT_TRUE(eng::Log::contains("SubmitScore Succee ====Score successfully submited\nCurrent Player Score = 777"));

    // Existing entries take the new value.
    script(HttpMethod::Get, "/4242/scores", socialtest::kAppScoresJson);
    profile->LoadAppScores();
    answer();
    script(HttpMethod::Post, "/1001/scores?score=1200", R"({"success":true})");
    // The text form must lead to the same request as the number form. The whole-board load before
    // it supplies entries for other players, and Sam's 900 must not move when this player's score
    // does.
    profile->SubmitScore(std::string_view("1200"));
    answer();
    EXPECT_EQ(profile->GetScoreByUserId("1001"), 1200);
    EXPECT_EQ(profile->GetScoreByUserId("2002"), 900);
    EXPECT_EQ(profile->GetCurrentPlayerIntScoreByAppId("4242"), 1200);

    // A refused submission changes nothing.
    script(HttpMethod::Post, "/1001/scores?score=5", R"({"error":{}})", "no permission");
    profile->SubmitScore(5);
    answer();
    // The maps change when the network accepts a score and not when it is sent, so the refused 5
    // leaves the 1200 in place.
    EXPECT_EQ(profile->GetScoreByUserId("1001"), 1200);
    EXPECT_TRUE(logged(R"(----SubmitScore Faided--{"error":{}})"));
}

TEST_F(SocialTest, AScoreTextThatIsNotAWholeNumberIsNotSubmitted) {
    signedIn();
    // The whole text has to be a number that fits an int. Trailing letters, a decimal point and a
    // leading space are all refused, and 99999999999 has only digits but is beyond the 2147483647
    // that a 32-bit int can hold. Five texts give five log lines and no request.
    for (const char* text : {"", "12a", "1.5", " 7", "99999999999"}) profile->SubmitScore(std::string_view(text));
    EXPECT_TRUE(network->requests.empty());
    EXPECT_EQ(countLines("is not a whole number"), 5);
}

TEST_F(SocialTest, UnknownUsersAndAppsScoreNothing) {
    EXPECT_EQ(profile->GetScoreByUserId("404"), 0);
    const auto score = profile->GetCurrentPlayerScoreByAppId("404");
    // An unknown app gives a score object worth 0 and not null, so callers may read value without
    // a check. The lookup must not store that object, as the empty map at the end shows.
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->value, 0);
    EXPECT_EQ(profile->GetCurrentPlayerIntScoreByAppId("404"), 0);
    EXPECT_TRUE(profile->userScores().empty());
}

// Ids reach request paths only when plain: one with path or query characters would change the
// request (another user's scores, a forged score parameter).
class UnsafeIds : public SocialTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnsafeIds, NeverGoIntoARequest) {
    // Signs in with the bad id as the player's own, since that id is what goes into the score
    // paths.
    signedIn(GetParam());
    int results = 0;
    // Counts only results that carry an error, so a submission wrongly reported as a success would
    // leave this at 0.
    FacebookProfile::OnSubmitScoreRequestCompleteAction.subscribe(
        &results, +[](void* n, void*, const FacebookResultArgs& a) { *static_cast<int*>(n) += a.result.error.empty() ? 0 : 1; });
    profile->LoadPlayerScores();
    profile->SubmitScore(10);
    answer();
    EXPECT_TRUE(network->requests.empty());
    EXPECT_EQ(results, 1);  // the submission still hears back, as a failure
    EXPECT_EQ(FacebookPictureAddress(GetParam(), FacebookProfileImageSize::square), "");
    // Loading, submitting and building the picture address each turn the id away and log it, which
    // makes at least three lines.
    EXPECT_GE(countLines("FacebookProfile: no "), 3);
}

// Between them the values try a slash, query characters, a space, a percent escape, a dot and a
// newline. Loosening the id check to let one of these through fails its case here.
INSTANTIATE_TEST_SUITE_P(Social, UnsafeIds,
                         ::testing::Values("", "../2002", "1001/scores?score=99999", "1001&score=5", "10 01", "1001%2F", "a.b",
                                           "1001\n"));

// ---- sharing -------------------------------------------------------------------------------

TEST_F(SocialTest, ShareSendsTheStorePageAndLogsHowItWent) {
    eng::ServiceSettings s;
    s.storeDetailsAddress = "https://store.example/details?id=";
    s.applicationId = "com.lanecats.runner";
    eng::ServiceSettings::set(s);
    profile->Share();
    answer();
    ASSERT_EQ(network->shares.size(), 1u);
    // The shared address is the store address with the application id added straight to its end,
    // so the setting has to finish with "id=".
    EXPECT_EQ(network->shares[0].address, "https://store.example/details?id=com.lanecats.runner");
    EXPECT_EQ(network->shares[0].title, "Lane Cats");
    EXPECT_EQ(network->shares[0].description, "I found a Cool puzzle Game. Wish play with you. Come join me!");
    EXPECT_TRUE(logged("post_1"));

    // Neither cancelled nor failed, but without a post id: this still counts as a success and gets
    // the general line. When there is an id, as in the first share, the id is logged.
    network->shareResult = {.cancelled = false, .error = {}, .postId = {}};
    profile->Share();
    // Set before its own Share() and while the previous one is still unanswered, so each share
    // keeps the result that was in place when it was made. An error is logged as an error even
    // when the share was also cancelled.
    network->shareResult = {.cancelled = true, .error = "closed", .postId = {}};
    profile->Share();
    answer();
    EXPECT_TRUE(logged("ShareLink success!"));
    EXPECT_TRUE(logged("ShareLink Error: closed"));
}

TEST_F(SocialTest, InvitesUseTheAppLink) {
    profile->SendAppInvite();
    // No answer() is needed, as the invitation goes out within the call.
    ASSERT_EQ(network->invites.size(), 1u);
    EXPECT_EQ(network->invites[0], "https://lanecats.example/applink");
}

TEST_F(SocialTest, LogoutAndTheButtonToggle) {
    profile->FBButtonClicked();  // signed out: signs in
    // Signing in is complete only once the network has answered, whereas the second click signs
    // out at once and is checked without waiting.
    answer();
    EXPECT_TRUE(profile->IsLogin());
    profile->FBButtonClicked();  // signed in: signs out
    EXPECT_FALSE(profile->IsLogin());
    EXPECT_TRUE(logged("-------FBOnLogOut-------"));
}

}  // namespace
