// Answers cut short or with bytes changed, thousands of them from a fixed seed, through every
// reader of the social network's JSON: nothing crashes, and whatever is kept has plain ids.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/services/desktop_social_graph.h"
#include "platform/services/json_text.h"
#include "services/social_fixture.h"

namespace {

using eng::HttpMethod;

// Returns a damaged copy of the text, which may also come out empty or unchanged. The random
// choices all come from the caller's generator, so adding or removing a single draw changes every
// text after it.
std::string mutate(const std::string& text, std::mt19937& rng) {
    std::string s = text;
    switch (rng() % 4) {
        // The + 1 lets the length run from 0 up to the full size.
        case 0: s.resize(rng() % (s.size() + 1)); break;  // cut short
        case 1:                                           // a few bytes changed
            // The size is a divisor here, so an empty text has to be ruled out first. Bytes above
            // 127 can also leave invalid UTF-8.
            for (int n = 1 + static_cast<int>(rng() % 4); n > 0 && !s.empty(); --n) s[rng() % s.size()] = static_cast<char>(rng() % 256);
            break;
        case 2: {  // JSON punctuation dropped in
            static const char kPunct[] = "{}[]\",:\\0-e.";
            // The - 1 leaves out the terminating zero. An insert may land at the very end, and an
            // empty text needs no guard because the divisor is size + 1.
            for (int n = 1 + static_cast<int>(rng() % 3); n > 0; --n) s.insert(s.begin() + static_cast<long>(rng() % (s.size() + 1)), kPunct[rng() % (sizeof kPunct - 1)]);
            break;
        }
        default:  // cut, then changed
            s.resize(rng() % (s.size() + 1));
            if (!s.empty()) s[rng() % s.size()] = static_cast<char>(rng() % 256);
            break;
    }
    return s;
}

class SocialJsonFuzz : public socialtest::SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        eng::Log::setMinimumLevel(eng::LogLevel::Error);  // thousands of expected warnings
        signedIn();
    }
};

TEST_F(SocialJsonFuzz, BrokenAnswersAreReadWithoutCrashingAndKeepOnlyPlainIds) {
    std::mt19937 rng(20261224u);
    const std::string invitable = R"({"invitable_friends":{"data":[{"id":"inv_1","name":"Kai"},{"id":"inv_2","name":"Zoe"}]}})";
    const std::vector<std::string> bases = {socialtest::kProfileJson, socialtest::kFriendsJson, invitable, socialtest::kPlayerScoresJson,
                                            socialtest::kAppScoresJson};
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::string text = mutate(bases[static_cast<std::size_t>(i) % bases.size()], rng);
        // A text that is accepted has to be kept byte for byte, damage included.
        if (const auto info = FacebookUserInfo::FromRawJSON(text)) {
            EXPECT_EQ(info->RawJSON(), text);
        }
        // The flag alternates while the base text cycles through five, so within ten rounds each
        // base is read with both values.
        accepted += profile->ParseFriendsData(text, i % 2 == 1) ? 1 : 0;
        // Both score paths get the same text whatever its base, so the score readers also meet
        // answers of the wrong kind, such as a friends list.
        script(HttpMethod::Get, "/1001/scores", text);
        script(HttpMethod::Get, "/4242/scores", text);
        profile->LoadPlayerScores();
        profile->LoadAppScores();
        answer();
        for (const auto* map : {&profile->friends(), &profile->InvitableFriends()})
            for (const auto& [id, info] : *map) ASSERT_TRUE(eng::isSafeSocialId(id)) << text;
        for (const auto& [id, score] : profile->appScores()) ASSERT_TRUE(eng::isSafeSocialId(id)) << text;
        // Emptied each round so that the record does not grow over 3000 rounds.
        network->requests.clear();
    }
    // Some mutations leave valid JSON (a changed letter inside a name): those are still read.
    EXPECT_GT(accepted, 0);
}

TEST_F(SocialJsonFuzz, TheDesktopNetworkSurvivesBrokenFilesAndOddRequests) {
    std::mt19937 rng(7u);
    eng::DesktopSocialGraph good = eng::DesktopSocialGraph::generate(5);
    good.appId = "4242";
    good.signedIn = true;
    const std::string file = good.toJson().dump();
    const std::string userScores = "/" + good.user.id + "/scores?score=77";
    const std::vector<std::string> paths = {"/me?fields=id,name,picture", "/me?fields=friends.fields(first_name,id,location)",
                                            "/4242/scores", userScores};
    for (int i = 0; i < 1500; ++i) {
        nlohmann::json j;
        std::string why;
        eng::DesktopSocialGraph read;
        // A file is looked at only if it parses and is then accepted as a graph; a refusal at
        // either point is a fine outcome.
        if (eng::parseJsonText(mutate(file, rng), j, why) && eng::DesktopSocialGraph::fromJson(j, read, why)) {
            EXPECT_TRUE(eng::isSafeSocialId(read.user.id));
            for (const auto& f : read.friends) EXPECT_TRUE(eng::isSafeSocialId(f.id));
        }
        // A fresh copy each round, because an accepted score request changes the graph and would
        // carry over into the next one.
        eng::DesktopSocialGraph graph = good;
        const std::string path = mutate(paths[static_cast<std::size_t>(i) % paths.size()], rng);
        bool changed = false;
        // Every third request is a Post while the paths cycle through four, so each path is tried
        // with both methods.
        const eng::GraphResult r = graph.answer(path, i % 3 == 0 ? HttpMethod::Post : HttpMethod::Get, changed);
        nlohmann::json answer;
        EXPECT_TRUE(eng::parseJsonText(r.rawResult, answer, why)) << path;  // every answer is JSON
        // Only the player's own plain score request changes anything.
        if (changed) {
            // The last two characters are the score, 77, and may have been altered. Everything
            // before them must be intact, and a path cut shorter than that fails the comparison.
            EXPECT_EQ(path.substr(0, userScores.size() - 2), userScores.substr(0, userScores.size() - 2)) << path;
        }
    }
}

}  // namespace
