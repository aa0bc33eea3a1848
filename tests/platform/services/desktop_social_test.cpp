// The desktop social network: its answers to the game's graph requests, its profile file (made,
// kept, and replaced when broken), its pictures and its consent screen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/render/render_system.h"
#include "platform/services/desktop_social_network.h"
#include "platform/services/json_text.h"
#include "platform/services/service_queue.h"
#include "platform/services/social_pictures.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using eng::HttpMethod;
using nlohmann::json;

// Puts requests straight to the social graph and reads its answers as JSON, with no file, window
// or waiting. Expected values are taken from the graph's own user and friends, so the tests do not
// depend on which names were generated. The helper parses each answer and checks that its two ways
// of reporting an error agree. The changed flag is shared between requests and tells whether the
// latest one altered the graph. Further down, a second fixture runs the whole network on a
// temporary folder, where opening it again stands for a restart.
class GraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        graph = eng::DesktopSocialGraph::generate(11);
        graph.appId = "4242";
        graph.appName = "Lane Cats";
        graph.pictureAddress = "https://graph.example/";
        // Signed out, the graph answers these requests with an error, so the tests start signed
        // in.
        graph.signedIn = true;
    }
    json ask(const std::string& path, HttpMethod method = HttpMethod::Get) {
        const eng::GraphResult r = graph.answer(path, method, changed);
        json j;
        std::string why;
        EXPECT_TRUE(eng::parseJsonText(r.rawResult, j, why)) << r.rawResult;
        // The error text beside the answer and the "error" member in the JSON must be both there
        // or both missing.
        EXPECT_EQ(r.error.empty(), !j.contains("error")) << r.rawResult;
        return j;
    }
    // 0 stands for an answer without an error.
    int errorCode(const json& j) { return j.contains("error") ? j["error"]["code"].get<int>() : 0; }

    eng::DesktopSocialGraph graph;
    // Filled in by each answer: true after a score was posted, false again after the next read.
    bool changed = false;
};

TEST_F(GraphTest, TheProfileHasTheFieldsAskedFor) {
    const json me = ask("/me?fields=id,name,first_name,last_name,link,email,picture");
    EXPECT_EQ(me["id"], graph.user.id);
    EXPECT_EQ(me["name"], graph.user.name());
    EXPECT_EQ(me["first_name"], graph.user.firstName);
    EXPECT_EQ(me["last_name"], graph.user.lastName);
    EXPECT_EQ(me["email"], graph.user.email);
    EXPECT_EQ(me["link"], graph.profileAddress + graph.user.id);
    // When the request names no size, the address is for the square picture.
    EXPECT_EQ(me["picture"]["data"]["url"], "https://graph.example/" + graph.user.id + "/picture?type=square");
    // Fields that were not asked for are left out.
    EXPECT_FALSE(me.contains("friends"));
    // The user's own id works in the path just as "me" does.
    EXPECT_EQ(ask("/" + graph.user.id + "?fields=name")["name"], graph.user.name());
}

TEST_F(GraphTest, FriendsComeWithTheirFieldsAndTheInvitableOnesToo) {
    // The list in brackets belongs to the friends, so its commas must not split the outer list of
    // fields.
    const json j = ask("/me?fields=friends.fields(first_name,id,last_name,name,link,locale,location)");
    ASSERT_EQ(j["friends"]["data"].size(), graph.friends.size());
    const json& first = j["friends"]["data"][0];
    EXPECT_EQ(first["id"], graph.friends[0].id);
    EXPECT_EQ(first["locale"], "en_GB");
    EXPECT_EQ(first["location"]["name"], graph.friends[0].location);
    EXPECT_FALSE(first.contains("email"));
    EXPECT_EQ(j["friends"]["summary"]["total_count"], graph.friends.size());
    // Without a list in brackets the field still gives every entry.
    EXPECT_EQ(ask("/me?fields=invitable_friends")["invitable_friends"]["data"].size(), graph.invitable.size());
}

TEST_F(GraphTest, ScoresOfTheGameAreBestFirstAndThePlayerCanPostTheirs) {
    const std::string mine = "/" + graph.user.id + "/scores";
    // The player has no score at first, so the five entries counted below are all friends.
    EXPECT_TRUE(ask(mine)["data"].empty());
    json app = ask("/4242/scores");
    ASSERT_EQ(app["data"].size(), 5u);  // one friend has not played
    for (std::size_t i = 1; i < app["data"].size(); ++i) EXPECT_GE(app["data"][i - 1]["score"], app["data"][i]["score"]);
    EXPECT_EQ(app["data"][0]["application"]["id"], "4242");

    // The score travels in the query of the address, not in a body.
    EXPECT_EQ(ask(mine + "?score=7777", HttpMethod::Post)["success"], true);
    EXPECT_TRUE(changed);
    EXPECT_EQ(ask(mine)["data"][0]["score"], 7777);
    app = ask("/4242/scores");
    // 7777 is above every friend's score, so the player moves to the top of the list.
    EXPECT_EQ(app["data"][0]["user"]["id"], graph.user.id);
    // Reading the list has set the flag back after the post.
    EXPECT_FALSE(changed);
}

TEST_F(GraphTest, EverythingElseIsAnErrorAnswer) {
    struct Row {
        std::string path;
        HttpMethod method;
        int code;
    };
    // The friend exists and the score is valid, so the only thing wrong is whose score it is. That
    // gives code 200, where a bad score for the player gives 100.
    const std::string friendScores = "/" + graph.friends[0].id + "/scores?score=5";
    // Used below with text, with a negative number and with no score at all; each is refused with
    // 100.
    const std::string mine = "/" + graph.user.id + "/scores";
    const Row rows[] = {
        {"/me?fields=id,birthday", HttpMethod::Get, 100},     {"/me?fields=friends.fields(id", HttpMethod::Get, 100},
        {"/me?fields=", HttpMethod::Get, 100},                {"/me/photos", HttpMethod::Get, 100},
        {"/../scores", HttpMethod::Get, 100},                 {"/9999/scores", HttpMethod::Get, 100},
        {"me", HttpMethod::Get, 100},                         {"/me?fields=id", HttpMethod::Post, 100},
        {friendScores, HttpMethod::Post, 200},                {mine + "?score=abc", HttpMethod::Post, 100},
        {mine + "?score=-5", HttpMethod::Post, 100},          {mine, HttpMethod::Post, 100},
        {"/" + std::string(3000, 'a'), HttpMethod::Get, 100},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(errorCode(ask(r.path, r.method)), r.code) << r.path;
        // A refused request must not report a change, not even a post.
        EXPECT_FALSE(changed) << r.path;
    }
    // The next two requests are well formed and would succeed when signed in; now both give 2500.
    graph.signedIn = false;
    EXPECT_EQ(errorCode(ask("/me?fields=id")), 2500);
    EXPECT_EQ(errorCode(ask("/4242/scores")), 2500);
}

TEST_F(GraphTest, PictureAddressesAreOnlyItsOwn) {
    std::string id, size;
    EXPECT_TRUE(graph.parsePictureAddress("https://graph.example/1001/picture?type=large", id, size));
    EXPECT_EQ(id, "1001");
    EXPECT_EQ(size, "large");
    EXPECT_TRUE(graph.parsePictureAddress("https://graph.example/1001/picture", id, size));
    // An address without a type means square, so size is overwritten and does not keep "large"
    // from the call before.
    EXPECT_EQ(size, "square");
    // In turn: another host, an unknown size, dots in place of an id, no picture part, and empty
    // text.
    for (const char* other : {"https://evil.example/1001/picture", "https://graph.example/1001/picture?type=huge",
                              "https://graph.example/../picture", "https://graph.example/1001", ""})
        EXPECT_FALSE(graph.parsePictureAddress(other, id, size)) << other;
}

TEST(SocialPictures, AreDiscsWithInitials) {
    EXPECT_EQ(eng::initialsOf("Alex Morgan"), "AM");
    EXPECT_EQ(eng::initialsOf("zoe"), "Z");
    // A hyphen starts a new word too, and at most two letters are used, so the P is dropped.
    EXPECT_EQ(eng::initialsOf("Jean-Luc Picard"), "JL");
    EXPECT_EQ(eng::initialsOf(""), "?");
    // The colour depends on the id alone, so a person keeps it from one call to the next.
    EXPECT_EQ(eng::pictureColour("1001"), eng::pictureColour("1001"));
    const eng::TextureImage img = eng::paintPicture("AM", {0.2f, 0.5f, 0.9f}, 64);
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.rgba.size(), 64u * 64u * 4u);
    // Pixels lie row by row with four bytes each, alpha last. For (32, 4) that is (4 * 64 + 32) *
    // 4 + 3 = byte 1155.
    auto alpha = [&](int x, int y) { return img.rgba[(static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0);     // a corner is outside the disc
    EXPECT_EQ(alpha(32, 4), 255);  // inside the disc
    int white = 0;
    // Red and blue must both be high. The disc colour has red 0.2, about 51 of 255, so the disc
    // itself is not counted as white.
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) white += img.rgba[i] > 240 && img.rgba[i + 2] > 240 ? 1 : 0;
    EXPECT_GT(white, 40);  // the letters
}

// ---- the network with its file -------------------------------------------------------------

class DesktopSocialTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "desktop_social_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // The network goes first, while its folder still exists.
        network.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
        EngineTest::TearDown();
    }
    // Each call destroys the network before it, so a reference from an earlier call is dead
    // afterwards; tests copy the id they want to compare.
    eng::DesktopSocialNetwork& open(std::uint64_t seed = 3) {
        // The old network has to be gone before the new one reads the same file.
        network.reset();
        network = std::make_unique<eng::DesktopSocialNetwork>(
            eng::DesktopSocialDef{.dataFolder = dir, .appId = "4242", .pictureAddress = "https://graph.example/", .seed = seed});
        return *network;
    }
    // Finding the prefix at position 0 means the name starts with it; what follows the prefix may
    // vary.
    std::vector<std::string> brokenFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("social.json.broken-", 0) == 0) names.push_back(e.path().filename().string());
        return names;
    }

    std::string dir;
    std::unique_ptr<eng::DesktopSocialNetwork> network;
};

TEST_F(DesktopSocialTest, TheProfileAndTheSignInAreKeptInTheFile) {
    eng::DesktopSocialNetwork& first = open();
    EXPECT_TRUE(fs::exists(dir + "/social.json"));
    const std::string id = first.graph().user.id;
    // The name with a slash is dropped and the other two are kept in their order; the sign-in as a
    // whole still goes through.
    first.logInWithReadPermissions({"public_profile", "email", "bad/permission"}, {});
    first.consentAnswered(true);
    EXPECT_EQ(first.accessToken().permissions, (std::vector<std::string>{"public_profile", "email"}));

    eng::DesktopSocialNetwork& again = open(999);  // another seed: the file wins
    EXPECT_EQ(again.graph().user.id, id);
    EXPECT_TRUE(again.isLoggedIn());
    EXPECT_EQ(again.accessToken().userId, id);
    again.logOut();
    // Signing out is written to the file as well, so the next start is signed out.
    EXPECT_FALSE(open().isLoggedIn());
    EXPECT_TRUE(brokenFiles().empty());
}

TEST_F(DesktopSocialTest, ABrokenFileIsMovedAsideWithOneWarningAndANewProfileStarts) {
    // Three kinds of damage: text cut off in the middle, valid JSON that is not an object, and the
    // right format with a user id that looks like a path.
    for (const char* bytes : {"{\"format\":\"lanecats-social\",\"version\":1,\"user\":{\"id\":", "[]",
                              "{\"format\":\"lanecats-social\",\"version\":1,\"user\":{\"id\":\"../x\",\"first_name\":\"A\"}}"}) {
        // Files set aside in earlier rounds are removed, so the count of one below belongs to this
        // round.
        for (const std::string& old : brokenFiles()) fs::remove(dir + "/" + old);
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before the network opens it.
        std::ofstream(dir + "/social.json", std::ios::trunc) << bytes;
        eng::Log::clearCaptured();
        const std::string id = open().graph().user.id;
        EXPECT_TRUE(eng::isSafeSocialId(id));
        EXPECT_EQ(brokenFiles().size(), 1u) << bytes;
        // All warnings are counted, whatever they say, so a second one about the same file would
        // fail the test.
        int warnings = 0;
        for (const auto& line : eng::Log::captured()) warnings += line.level == eng::LogLevel::Warning ? 1 : 0;
        EXPECT_EQ(warnings, 1) << bytes;
        EXPECT_TRUE(eng::Log::contains("moved aside", eng::LogLevel::Warning));
        // The new file reads back.
        eng::Log::clearCaptured();
        EXPECT_EQ(open().graph().user.id, id);
        // Both opens use the same seed, so equal ids could also come from a newly made profile.
        // The missing message shows that the file was accepted.
        EXPECT_FALSE(eng::Log::contains("moved aside"));
    }
}

TEST_F(DesktopSocialTest, PicturesComeAsTexturesOfTheirSize) {
    eng::ServiceQueue::attach();
    eng::DesktopSocialNetwork& n = open();
    std::vector<eng::PictureResult> got;
    const std::string id = n.graph().friends[0].id;
    n.downloadPicture("https://graph.example/" + id + "/picture?type=large", [&](const eng::PictureResult& r) { got.push_back(r); });
    n.downloadPicture("https://elsewhere.example/a.png", [&](const eng::PictureResult& r) { got.push_back(r); });
    // The callbacks do not run inside the call, not even for an address that is refused at once.
    EXPECT_TRUE(got.empty());
    advance(0.2);
    ASSERT_EQ(got.size(), 2u);
    ASSERT_NE(got[0].texture, 0u);
    // The large size is 200 pixels wide, and the stored texture below must agree with the reported
    // width.
    EXPECT_EQ(got[0].width, 200);
    const eng::TextureImage* image = eng::RenderSystem::textures().get(got[0].texture);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 200);
    // A foreign address still gets its answer, in its turn: texture 0 and an error text.
    EXPECT_EQ(got[1].texture, 0u);
    EXPECT_FALSE(got[1].error.empty());
}

TEST_F(DesktopSocialTest, ASecondSignInWhileTheConsentIsUpIsRefused) {
    eng::ServiceQueue::attach();
    eng::DesktopSocialNetwork& n = open();
    std::vector<eng::LoginResult> results;
    auto keep = [&](const eng::LoginResult& r) { results.push_back(r); };
    n.logInWithReadPermissions({"public_profile"}, keep);
    // The first request is still waiting for its consent, so this one is turned down and does not
    // take its place.
    n.logInWithReadPermissions({"public_profile"}, keep);
    step();
    // The one result so far is that of the second request; the first has had no answer yet.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].error.empty());
    // Declining answers the first request, which ends as cancelled and leaves the player signed
    // out.
    n.consentAnswered(false);
    step();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[1].cancelled);
    EXPECT_FALSE(n.isLoggedIn());
}

}  // namespace
