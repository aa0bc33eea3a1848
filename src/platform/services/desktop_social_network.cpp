/*
 * Runs the whole social service off one in-memory graph, mGraph, loaded by the constructor and
 * saved again when a sign-in, a log-out or a graph request changes it. Each request works out its
 * result during the call and hands the callback to ServiceQueue::post instead of calling it
 * directly. Sign-in spans two steps: logInWithReadPermissions keeps the asked permissions and the
 * callback and puts up the screen, then consentAnswered takes the screen down and applies the
 * answer. mLoginDone and mPanel together tell whether a sign-in is pending.
 */
#include "platform/services/desktop_social_network.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/services/json_text.h"
#include "platform/services/service_panels.h"
#include "platform/services/service_queue.h"
#include "platform/services/shell_hooks.h"
#include "platform/services/social_pictures.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"

namespace eng {

// The consent screen: its buttons and keys answer the network.
class SocialConsentPanel : public Component {
public:
    // Not owned. The network's destructor clears it, after which answer() does nothing.
    DesktopSocialNetwork* network = nullptr;

    // If both keys go down in one frame, Enter wins.
    void Update() override {
        if (Input::getKeyDown(Key::Enter)) answer(true);
        else if (Input::getKeyDown(Key::Escape)) answer(false);
    }
    // Both buttons arrive here. Any name but the one buildConsentPanel gives the continue button
    // counts as a refusal, so the two strings must change together.
    void OnButtonClick(std::string_view name) { answer(name == "SocialContinue"); }

private:
    // consentAnswered destroys the object this component sits on, so nothing that uses the panel
    // should follow the call.
    void answer(bool accepted) {
        if (network) network->consentAnswered(accepted);
    }
};

namespace {

namespace fs = std::filesystem;
constexpr const char* kFileName = "social.json";

// Local time to the second, as 15 characters plus the terminator, which fits the buffer.
// localtime_r fills our own struct instead of the C library's shared one.
std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// What a read permission lets the game see, in the consent screen's words.
std::string permissionText(std::string_view permission) {
    if (permission == "public_profile") return "Your name and profile picture";
    if (permission == "email") return "Your email address";
    if (permission == "user_friends") return "Your friends who play Lane Cats";
    // An unknown permission is listed under its raw name, so the player still sees that it is
    // asked for.
    return std::string(permission);
}

// Builds the screen and returns its root. The panel component sits on that root, above the card
// and buttons, so destroying the root removes everything at once.
GameObject* buildConsentPanel(DesktopSocialNetwork* network, const DesktopSocialGraph& graph, const std::vector<std::string>& asked,
                              const std::string& appName) {
    using namespace panels;
    const int shown = static_cast<int>(std::min<std::size_t>(asked.size(), 5));
    // The base height holds three rows and each further row adds 44, the row step used below: five
    // rows give 520 + 2 * 44 = 608.
    const float height = 520.0f + 44.0f * static_cast<float>(std::max(0, shown - 3));
    GameObject* root = topCanvas("SocialConsent", 150);
    dimmer(root);
    auto* panel = root->addComponent<SocialConsentPanel>();
    panel->network = network;
    GameObject* box = card(root, "Card", {600.0f, height});

    // The network's own band across the top.
    GameObject* band = node("Band", box, at({0.5f, 1.0f}, {600.0f, 92.0f}, {0.0f, 0.0f}, {0.5f, 1.0f}));
    image(band, "Back", "panel", colour::social, fill(), true);
    label(band, "Title", "Continue with your social account", 28.0f, colour::white, fill({24.0f, 0.0f}));

    // Who is signing in.
    const glm::vec3 tint = pictureColour(graph.user.id);
    image(box, "Avatar", "circle", glm::vec4(tint, 1.0f), at({0.5f, 1.0f}, {92.0f, 92.0f}, {-176.0f, -156.0f}));
    label(box, "Initials", initialsOf(graph.user.name()), 40.0f, colour::white, at({0.5f, 1.0f}, {92.0f, 92.0f}, {-176.0f, -156.0f}));
    label(box, "Name", graph.user.name(), 34.0f, colour::white, at({0.5f, 1.0f}, {360.0f, 44.0f}, {84.0f, -140.0f}),
          TextAlign::MiddleLeft);
    label(box, "App", "signing in to " + appName, 24.0f, colour::soft, at({0.5f, 1.0f}, {360.0f, 34.0f}, {84.0f, -178.0f}),
          TextAlign::MiddleLeft);

    label(box, "Asks", appName + " will receive:", 26.0f, colour::gold, at({0.5f, 1.0f}, {520.0f, 36.0f}, {0.0f, -236.0f}),
          TextAlign::MiddleLeft);
    for (int i = 0; i < shown; ++i) {
        // Rows go downwards from the card's top: the first is at -282, the fifth at -282 - 176 =
        // -458.
        const float y = -282.0f - 44.0f * static_cast<float>(i);
        image(box, "Dot", "circle", colour::green, at({0.5f, 1.0f}, {30.0f, 30.0f}, {-245.0f, y}));
        image(box, "Tick", "tick", colour::white, at({0.5f, 1.0f}, {20.0f, 20.0f}, {-245.0f, y}));
        label(box, "Permission", permissionText(asked[static_cast<std::size_t>(i)]), 26.0f, colour::white,
              at({0.5f, 1.0f}, {470.0f, 36.0f}, {20.0f, y}), TextAlign::MiddleLeft);
    }

    // The buttons hang from the card's bottom edge, so they move down as extra rows make the card
    // taller.
    const PanelButton cancel = button(box, "SocialCancel", at({0.5f, 0.0f}, {240.0f, 84.0f}, {-134.0f, 66.0f}), colour::grey);
    label(cancel.face, "Text", "CANCEL", 32.0f, colour::white, fill());
    const PanelButton ok = button(box, "SocialContinue", at({0.5f, 0.0f}, {240.0f, 84.0f}, {134.0f, 66.0f}), colour::blue);
    label(ok.face, "Text", "CONTINUE", 32.0f, colour::white, fill());
    cancel.ui->onClick.bind<&SocialConsentPanel::OnButtonClick>(panel);
    ok.ui->onClick.bind<&SocialConsentPanel::OnButtonClick>(panel);
    return root;
}

}  // namespace

DesktopSocialNetwork::DesktopSocialNetwork(DesktopSocialDef def) : mDef(std::move(def)) {
    // These three must be set before load(), because a newly generated profile takes them over
    // from mGraph.
    mGraph.appId = mDef.appId;
    mGraph.appName = mDef.appName;
    mGraph.pictureAddress = mDef.pictureAddress;
    load();
}

// The back pointer is cleared before the panel is destroyed, so late input cannot reach a dead
// network. A sign-in still pending is dropped without its callback being called.
DesktopSocialNetwork::~DesktopSocialNetwork() {
    if (GameObject* p = mPanel.get()) {
        if (auto* c = p->getComponent<SocialConsentPanel>()) c->network = nullptr;
        GameObject::destroy(p);
    }
}

// An empty path means there is no file: load() then generates a profile and save() does nothing.
std::string DesktopSocialNetwork::filePath() const {
    return mDef.dataFolder.empty() ? std::string{} : (fs::path(mDef.dataFolder) / kFileName).string();
}

void DesktopSocialNetwork::load() {
    const std::string path = filePath();
    // Replaces the graph with a generated one, carries over the application's fields, and saves so
    // that the next start finds the same profile.
    auto fresh = [&] {
        // random_device yields an unsigned int per draw, so two draws are combined to fill the
        // high and low halves of the 64-bit seed.
        const std::uint64_t seed = mDef.seed != 0 ? mDef.seed : (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
        DesktopSocialGraph g = DesktopSocialGraph::generate(seed);
        g.appId = mGraph.appId;
        g.appName = mGraph.appName;
        g.pictureAddress = mGraph.pictureAddress;
        mGraph = std::move(g);
        save();
    };
    std::error_code ec;
    // With an error code, exists() returns false instead of throwing, so a path that cannot be
    // examined is treated like a missing file.
    if (path.empty() || !fs::exists(path, ec)) {
        fresh();
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json j;
    std::string why;
    // Each step runs only if the one before it succeeded. A file that did not open stops at the
    // stream test and leaves the reason empty, hence the default text below; an empty file opens
    // but fails in the parser.
    if (in && parseJsonText(text.str(), j, why) && DesktopSocialGraph::fromJson(j, mGraph, why)) return;
    if (why.empty()) why = "it cannot be read";
    const std::string movedTo = path + ".broken-" + timeStamp();
    // Must come before fresh(), whose save() writes to this same path and would replace the
    // player's damaged file.
    fs::rename(path, movedTo, ec);
    Log::warning(logText("social: '", path, "' is unusable (", why, "), ",
                         ec ? "and cannot be moved aside (" + ec.message() + ")" : "moved aside as '" + movedTo + "'",
                         "; starting a new profile"));
    fresh();
}

void DesktopSocialNetwork::save() {
    const std::string path = filePath();
    if (path.empty()) return;
    // A whole new file, then one rename: a crash leaves the old file or the new one, never half.
    const std::string temp = path + ".tmp";
    {
        // The temporary file sits beside the real one, so the rename stays within one folder. The
        // inner block closes the stream before that rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // The replace handler turns invalid UTF-8 into replacement characters; the default handler
        // would throw.
        out << mGraph.toJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // Flushing first brings out buffered write errors such as a full disk. On failure the
        // return skips the rename and the previous file stays as it was.
        out.flush();
        if (!out) {
            ENG_WARN_ONCE("social: cannot write '", temp, "', the profile is kept in memory only");
            return;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) ENG_WARN_ONCE("social: cannot replace '", path, "' (", ec.message(), "), the profile is kept in memory only");
}

void DesktopSocialNetwork::init(std::function<void()> onInitComplete) {
    mInitialized = true;
    if (onInitComplete) ServiceQueue::post(0.0f, std::move(onInitComplete));
}

void DesktopSocialNetwork::logInWithReadPermissions(const std::vector<std::string>& permissions,
                                                    std::function<void(const LoginResult&)> done) {
    // The handle reads as null once its object is gone, so a callback without a panel means
    // consentAnswered was never reached.
    if (mLoginDone && !mPanel.get()) {
        // The screen went away unanswered (the world was torn down): that sign-in was cancelled.
        auto old = std::move(mLoginDone);
        // A moved-from std::function is in an unspecified state, and the test below relies on it
        // being empty.
        mLoginDone = nullptr;
        ServiceQueue::post(0.0f, [old] { old(LoginResult{.cancelled = true, .error = {}}); });
    }
    // A sign-in started without a callback leaves mLoginDone empty, so the panel has to be tested
    // too. The pending sign-in is left untouched.
    if (mLoginDone || mPanel.get()) {
        if (done) ServiceQueue::post(0.0f, [done] { done(LoginResult{.cancelled = false, .error = "a sign-in is already in progress"}); });
        return;
    }
    // Cleared only after the early return, so a refused second call cannot alter what the open
    // screen will grant. Ids that fail the check are dropped and repeats are kept once, in the
    // order first asked.
    mAsked.clear();
    for (const std::string& p : permissions)
        if (isSafeSocialId(p) && std::find(mAsked.begin(), mAsked.end(), p) == mAsked.end()) mAsked.push_back(p);
    mLoginDone = std::move(done);
    mPanel = buildConsentPanel(this, mGraph, mAsked, mDef.appName);
}

GameObject* DesktopSocialNetwork::consentPanel() const { return mPanel.get(); }

// A refusal changes neither the graph nor the file: a player who was already signed in stays so,
// with the earlier permissions.
void DesktopSocialNetwork::consentAnswered(bool accepted) {
    if (GameObject* p = mPanel.get()) GameObject::destroy(p);
    mPanel.reset();
    // The callback is taken out and the panel handle reset before the answer is posted, so the
    // callback itself can start a new sign-in.
    auto done = std::move(mLoginDone);
    mLoginDone = nullptr;
    if (accepted) {
        mGraph.signedIn = true;
        // Replaces the earlier grants instead of adding to them: accepting a request for friends
        // alone drops an email permission granted before.
        mGraph.granted = mAsked;
        save();
        ServiceNotice::show("Signed in as " + mGraph.user.name());
    }
    if (done) ServiceQueue::post(0.0f, [done, accepted] { done(LoginResult{.cancelled = !accepted, .error = {}}); });
}

AccessToken DesktopSocialNetwork::accessToken() const {
    if (!mGraph.signedIn) return {};
    return AccessToken{.userId = mGraph.user.id, .permissions = mGraph.granted};
}

// Only the flag and the permissions go. The user stays in the graph, so the next sign-in is the
// same player.
void DesktopSocialNetwork::logOut() {
    if (!mGraph.signedIn) return;
    mGraph.signedIn = false;
    mGraph.granted.clear();
    save();
}

void DesktopSocialNetwork::graphRequest(const std::string& path, HttpMethod method, std::function<void(const GraphResult&)> done) {
    bool changed = false;
    // The graph answers now and only the delivery waits, so a second request sees the first one's
    // changes even before the first callback runs.
    GraphResult result = mGraph.answer(path, method, changed);
    if (changed) save();
    if (done) ServiceQueue::post(mDef.answerDelay, [done, result = std::move(result)] { done(result); });
}

void DesktopSocialNetwork::appInvite(const std::string& appLink, std::function<void(const AppInviteResult&)> done) {
    AppInviteResult result;
    // Checked before the clipboard is touched, so a bad link does not replace what the player had
    // copied.
    if (!isWebAddress(appLink)) {
        result.error = "the app link is not a web address";
    } else if (ShellHooks::get().setClipboardText(appLink)) {
        ServiceNotice::show("Invite link copied to the clipboard");
    } else {
        result.error = "the clipboard did not take the invite link";
    }
    if (done) ServiceQueue::post(0.0f, [done, result] { done(result); });
}

void DesktopSocialNetwork::shareLink(const std::string& address, const std::string& title, const std::string& description,
                                     std::function<void(const ShareResult&)> done) {
    ShareResult result;
    if (ShellHooks::get().setClipboardText(title + "\n" + description + "\n" + address)) {
        // Only a successful share advances the counter. It is not saved, so each new network
        // object starts again at post_1.
        result.postId = "post_" + std::to_string(++mPosts);
        ServiceNotice::show("Link copied to the clipboard");
    } else {
        result.error = "the clipboard did not take the link";
    }
    if (done) ServiceQueue::post(0.0f, [done, result] { done(result); });
}

void DesktopSocialNetwork::downloadPicture(const std::string& address, std::function<void(const PictureResult&)> done) {
    PictureResult result;
    std::string id;
    std::string size;
    // A refused address still goes through the delayed post at the end, so errors and pictures
    // take equally long.
    if (!mGraph.parsePictureAddress(address, id, size)) {
        result.error = address.empty() ? "no address" : "this network does not serve '" + printable(address) + "'";
    } else {
        const SocialPerson* who = mGraph.person(id);
        const int side = size == "large" ? 200 : size == "normal" ? 100 : 50;
        // The size is part of the texture's name, so the 50, 100 and 200 pixel versions are kept
        // apart.
        const std::string name = "social/" + id + "/" + size;
        TextureLibrary& textures = RenderSystem::textures();
        // Painted only on the first request for this name and looked up afterwards. An id that
        // belongs to nobody in the graph gets a question mark.
        result.texture = textures.contains(name) ? textures.find(name)
                                                 : textures.add(name, paintPicture(who ? initialsOf(who->name()) : "?",
                                                                                   pictureColour(id), side));
        result.width = result.height = side;
        if (result.texture == 0) result.error = "the picture could not be made";
    }
    if (done) ServiceQueue::post(mDef.pictureDelay, [done, result] { done(result); });
}

}  // namespace eng
