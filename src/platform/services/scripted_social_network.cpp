/*
 * Plays the social network from values a test sets beforehand. Each request is noted in a public
 * list and its scripted answer is copied during the call, so a later change to the script affects
 * only later requests. The callback then waits in ServiceQueue with that copy.
 */
#include "platform/services/scripted_social_network.h"

#include <algorithm>
#include <utility>

#include "platform/render/render_system.h"
#include "platform/services/service_queue.h"

namespace eng {

std::string ScriptedSocialNetwork::key(HttpMethod method, const std::string& path) {
    return (method == HttpMethod::Get ? "GET " : "POST ") + path;
}

void ScriptedSocialNetwork::init(std::function<void()> onInitComplete) {
    ++inits;
    // Leaves `initialized` as the test set it.
    if (onInitComplete) ServiceQueue::post(0.0f, std::move(onInitComplete));
}

void ScriptedSocialNetwork::logInWithReadPermissions(const std::vector<std::string>& asked,
                                                     std::function<void(const LoginResult&)> done) {
    loginsAsked.push_back(asked);
    const Login l = login;
    ServiceQueue::post(l.delay, [this, alive = std::weak_ptr<bool>(mAlive), l, asked, done] {
        // Signing in writes to this object when the answer arrives, so it must still exist; the
        // other answers carry only copies and need no such check.
        if (alive.expired()) return;
        if (l.accept) {
            loggedIn = true;
            userId = l.userId;
            // With {"email"} asked and nothing in granted, the permissions become {"email"}; a
            // filled granted list replaces the asked one entirely.
            permissions = l.granted.empty() ? asked : l.granted;
        }
        if (done) done(LoginResult{.cancelled = !l.accept, .error = l.error});
    });
}

AccessToken ScriptedSocialNetwork::accessToken() const {
    if (!loggedIn) return {};
    return AccessToken{.userId = userId, .permissions = permissions};
}

void ScriptedSocialNetwork::graphRequest(const std::string& path, HttpMethod method, std::function<void(const GraphResult&)> done) {
    const std::string k = key(method, path);
    requests.push_back(k);
    // The whole key must match, query text included, or the request gets `otherwise`.
    const auto it = answers.find(k);
    const Answer a = it != answers.end() ? it->second : otherwise;
    if (done)
        ServiceQueue::post(a.delay, [a, done] { done(GraphResult{.rawResult = a.raw, .error = a.error, .cancelled = a.cancelled}); });
}

void ScriptedSocialNetwork::appInvite(const std::string& appLink, std::function<void(const AppInviteResult&)> done) {
    invites.push_back(appLink);
    const AppInviteResult r = inviteResult;
    if (done) ServiceQueue::post(0.0f, [r, done] { done(r); });
}

void ScriptedSocialNetwork::shareLink(const std::string& address, const std::string& title, const std::string& description,
                                      std::function<void(const ShareResult&)> done) {
    shares.push_back({address, title, description});
    const ShareResult r = shareResult;
    if (done) ServiceQueue::post(shareDelay, [r, done] { done(r); });
}

void ScriptedSocialNetwork::downloadPicture(const std::string& address, std::function<void(const PictureResult&)> done) {
    pictures.push_back(address);
    PictureResult r;
    // An empty address fails as well as a listed one, and the result then has no texture set here.
    if (address.empty() || std::find(failingPictures.begin(), failingPictures.end(), address) != failingPictures.end()) {
        r.error = "no picture";
    } else {
        TextureImage img;
        img.width = img.height = 2;
        // 2 x 2 pixels of 4 bytes make 16 bytes, all 255: opaque white.
        img.rgba.assign(16, 255);
        r.texture = RenderSystem::textures().add("scripted/" + address, std::move(img));
        r.width = r.height = 2;
    }
    if (done) ServiceQueue::post(pictureDelay, [r, done] { done(r); });
}

}  // namespace eng
