// The social network's SDK as the game needs it: sign-in with read permissions, the access
// token's user and permissions, graph requests that answer with raw JSON text, the app id, app
// activation, app invites, link sharing and a picture download into a texture. Answers come back
// later on the main thread (ServiceQueue). Nothing installed: an inert network that never
// initialises and never signs in, and answers every request with an error at once.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_frame.h"

namespace eng {

enum class HttpMethod { Get, Post };

struct LoginResult {
    bool cancelled = false;
    std::string error;  // empty when the network had no complaint
};

// A graph request's answer: the network's JSON text, and an error text when it failed.
struct GraphResult {
    std::string rawResult;
    std::string error;  // empty on success
    bool cancelled = false;
};

struct ShareResult {
    bool cancelled = false;
    std::string error;
    std::string postId;
};

struct AppInviteResult {
    bool cancelled = false;
    std::string error;
};

// A downloaded picture: a texture of the texture library, or 0 and an error.
struct PictureResult {
    TextureId texture = 0;
    int width = 0;
    int height = 0;
    std::string error;
};

struct AccessToken {
    std::string userId;
    std::vector<std::string> permissions;
};

// Whether `id` may go into a graph path or name a permission: letters, digits and '_' only, 1 to
// 64 of them. Ids come from the network's answers and from settings; one with a '/', '?', '&',
// '.', '%' or a space could change the request it is put in, so it is refused instead.
bool isSafeSocialId(std::string_view id);

class SocialNetwork {
public:
    virtual ~SocialNetwork() = default;

    virtual void init(std::function<void()> onInitComplete) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isLoggedIn() const = 0;
    virtual void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> done) = 0;
    // Empty when nobody is signed in.
    virtual AccessToken accessToken() const = 0;
    virtual void logOut() = 0;
    virtual void graphRequest(const std::string& path, HttpMethod method, std::function<void(const GraphResult&)> done) = 0;
    virtual std::string appId() const = 0;
    virtual void activateApp() = 0;
    virtual void appInvite(const std::string& appLink, std::function<void(const AppInviteResult&)> done) = 0;
    virtual void shareLink(const std::string& address, const std::string& title, const std::string& description,
                           std::function<void(const ShareResult&)> done) = 0;
    virtual void downloadPicture(const std::string& address, std::function<void(const PictureResult&)> done) = 0;

    // The installed network, or the inert one.
    static SocialNetwork& get();
    // Replaces the network (null puts the inert one back); attaches the service queue. Call
    // outside a frame.
    static void install(std::unique_ptr<SocialNetwork> network);
    static void reset();
};

}  // namespace eng
