// The desktop social network's world: the local player's profile, a few friends (with their
// scores in this game) and people who could be invited, kept in a JSON file in the data folder.
// It answers the graph requests the game makes as the network would, with JSON text:
//   GET  /me?fields=id,name,...                          the profile ("picture" -> "data" -> "url")
//   GET  /me?fields=friends.fields(first_name,id,...)    the friends (also invitable_friends)
//   GET  /<user or app id>/scores                        the player's scores, or this game's
//   POST /<user id>/scores?score=N                       the player's new score
// Anything else, and everything while signed out, is an error answer like the network's.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/social_network.h"

namespace eng {

struct SocialPerson {
    std::string id;
    std::string firstName;
    std::string lastName;
    std::string email;
    std::string locale = "en_GB";
    std::string location;
    std::int64_t score = -1;  // in this game; -1 when none

    std::string name() const { return lastName.empty() ? firstName : firstName + " " + lastName; }
};

class DesktopSocialGraph {
public:
    SocialPerson user;
    std::vector<SocialPerson> friends;
    std::vector<SocialPerson> invitable;
    // The signed-in session, kept across launches as the network's own login is.
    bool signedIn = false;
    std::vector<std::string> granted;

    // Set by the owner (not stored).
    std::string appId;
    std::string appName;
    std::string pictureAddress;  // "<address><id>/picture?type=<size>"
    std::string profileAddress = "https://social.lanecats.example/profile/";

    // A new player with friends, from `seed`.
    static DesktopSocialGraph generate(std::uint64_t seed);
    nlohmann::json toJson() const;
    // False, with `why`, when the JSON is not a profile file this network wrote.
    static bool fromJson(const nlohmann::json& j, DesktopSocialGraph& out, std::string& why);

    // The answer to one request; `changed` is set when it changed what the file keeps.
    GraphResult answer(std::string_view path, HttpMethod method, bool& changed);

    // Everyone the network knows by id (the player, friends, the invitable); null for others.
    const SocialPerson* person(std::string_view id) const;
    // "<id>" and "<size>" of one of this network's picture addresses; false for any other address.
    bool parsePictureAddress(std::string_view address, std::string& id, std::string& size) const;
    std::string pictureAddressOf(std::string_view id, std::string_view size = "square") const;
};

}  // namespace eng
