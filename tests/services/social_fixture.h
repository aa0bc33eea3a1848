// The social profile over a scripted network, with a save in memory: tests script the network's
// answers, call the profile and deliver the answers with answer() (or by stepping frames).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/scripted_social_network.h"
#include "platform/services/service_queue.h"
#include "platform/services/service_settings.h"
#include "platform/storage/save_store.h"
#include "services/facebook_profile.h"
#include "support/engine_fixture.h"

namespace socialtest {

class SocialTest : public testsupport::EngineTest {
protected:
    // The in-memory save and the scripted network are in place before the profile is created, and
    // the profile's fields are filled before the step that runs Start. Tests therefore begin with
    // a started profile that is not yet signed in by this fixture.
    void SetUp() override {
        EngineTest::SetUp();
        eng::SaveStore::openInMemory();
        auto scripted = std::make_unique<eng::ScriptedSocialNetwork>();
        network = scripted.get();
        eng::SocialNetwork::install(std::move(scripted));
        profile = eng::GameObject::create("FacebookProfile")->addComponent<FacebookProfile>();
        profile->permition = {"public_profile", "email", "user_friends"};
        profile->fbAppLink = "https://lanecats.example/applink";
        step();  // Start: the logging handlers
    }

    // Delivers every answer that is due now, and those they post in turn.
    void answer() {
        // One pass is not enough, because handling an answer can post another. The limit of eight
        // rounds is needed because an answer that is not yet due keeps pending() above zero, and
        // the loop would otherwise never end.
        for (int i = 0; i < 8 && eng::ServiceQueue::pending() > 0; ++i) eng::ServiceQueue::deliverDue();
    }
    // Sets the network's state directly, so no sign-in passes through the profile. The default id
    // is that of the player in the texts below.
    void signedIn(const std::string& userId = "1001") {
        network->loggedIn = true;
        network->userId = userId;
    }
    // Answers are kept by method and path, so scripting the same pair again replaces the earlier
    // answer.
    void script(eng::HttpMethod method, const std::string& path, std::string raw, std::string error = {}) {
        network->answers[eng::ScriptedSocialNetwork::key(method, path)] = {.raw = std::move(raw), .error = std::move(error)};
    }
    // Matches a part of a line, while logged() needs the whole line to be equal.
    static int countLines(const std::string& fragment) {
        int n = 0;
        for (const auto& line : eng::Log::captured())
            if (line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
    static bool logged(const std::string& exact) {
        for (const auto& line : eng::Log::captured())
            if (line.text == exact) return true;
        return false;
    }

    eng::ScriptedSocialNetwork* network = nullptr;
    FacebookProfile* profile = nullptr;
};

inline const std::string kProfileJson =
    R"({"id":"1001","name":"Alex Morgan","first_name":"Alex","last_name":"Morgan","link":"https://social.example/1001",)"
    R"("email":"alex@example.com","picture":{"data":{"url":"https://pics.example/1001.png","is_silhouette":false}}})";

// Only the second friend has a locale, so readers meet that field both present and absent.
inline const std::string kFriendsJson =
    R"({"friends":{"data":[{"id":"2002","name":"Sam Okafor","first_name":"Sam","last_name":"Okafor"},)"
    R"({"id":"3003","name":"Maya Costa","first_name":"Maya","last_name":"Costa","locale":"pt_PT"}],)"
    R"("summary":{"total_count":2}},"id":"1001"})";

inline const std::string kPlayerScoresJson =
    R"({"data":[{"user":{"id":"1001","name":"Alex Morgan"},"score":420,"application":{"id":"4242","name":"Lane Cats"}}]})";

// The friend 2002 leads with 900, ahead of the player 1001 with 420, the same score as in
// kPlayerScoresJson.
inline const std::string kAppScoresJson =
    R"({"data":[{"user":{"id":"2002","name":"Sam Okafor"},"score":900,"application":{"id":"4242","name":"Lane Cats"}},)"
    R"({"user":{"id":"1001","name":"Alex Morgan"},"score":420,"application":{"id":"4242","name":"Lane Cats"}}]})";

}  // namespace socialtest
