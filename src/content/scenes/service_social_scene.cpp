#include "content/scenes/service_social_scene.h"

#include <string>
#include <string_view>

#include "common/sound_controller.h"
#include "content/scenes/hud_builder.h"
#include "platform/core/game_object.h"
#include "platform/core/static_reset.h"
#include "platform/services/service_panels.h"
#include "platform/services/service_settings.h"
#include "platform/services/social_pictures.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_texture.h"
#include "progress/playerselection.h"
#include "screens/beat_distance.h"
#include "screens/main_menu_screens.h"
#include "services/facebook_profile.h"
#include "services/facebook_user_info.h"
#include "services/google_leader_boards.h"

namespace content {
namespace {

using eng::GameObject;
using glm::vec2;
using glm::vec4;
namespace ui = eng::panels;

const vec4 kLeaderboard{0.56f, 0.38f, 0.88f, 1.0f};

void click() {
    if (SoundController::Static) SoundController::Static->playSoundFromName("Click");
}

eng::UiButton* buttonOf(GameObject* o) { return o ? o->getComponent<eng::UiButton>() : nullptr; }

// A round close cross in the card's corner.
eng::UiButton* closeCross(GameObject* box, const char* name) {
    const ui::PanelButton b = ui::button(box, name, ui::at({1.0f, 1.0f}, {72.0f, 72.0f}, {-18.0f, -18.0f}), ui::colour::red, true);
    ui::image(b.face, "Icon", "cross", ui::colour::white, ui::at({0.5f, 0.5f}, {36.0f, 36.0f}, {0.0f, 0.0f}));
    return b.ui;
}

// The card both leaderboard panels share: a trophy, the title and a line under it.
GameObject* leaderboardCard(GameObject* canvas, const char* name, std::string_view line, float height, float lineHeight) {
    GameObject* panel = ui::node(name, canvas, ui::fill());
    panel->addComponent<eng::UiPanel>(eng::UiPanelDef{.background = true, .colour = ui::colour::dim});
    GameObject* box = ui::card(panel, "Card", {560.0f, height});
    ui::image(box, "Glow", "circle", {0.56f, 0.38f, 0.88f, 0.35f}, ui::at({0.5f, 1.0f}, {128.0f, 128.0f}, {0.0f, -84.0f}));
    ui::image(box, "Trophy", "trophy", ui::colour::gold, ui::at({0.5f, 1.0f}, {92.0f, 92.0f}, {0.0f, -84.0f}));
    ui::label(box, "Title", "LEADERBOARD", 44.0f, ui::colour::gold, ui::at({0.5f, 1.0f}, {460.0f, 56.0f}, {0.0f, -170.0f}));
    eng::UiLabel* text = ui::label(box, "Line", line, 25.0f, ui::colour::soft, ui::at({0.5f, 1.0f}, {480.0f, lineHeight}, {0.0f, -212.0f - lineHeight * 0.5f}));
    text->wrap = true;
    panel->setActive(false);
    return panel;
}

void buildLeaderboardPanels(GoogleLeaderBoards* boards) {
    GameObject* canvas = GameObject::create("LeaderboardPanels");
    canvas->addComponent<eng::Canvas>(eng::CanvasDef{.referenceResolution = {1280.0f, 720.0f}, .sortOrder = 20, .matchShorterSide = true});
    canvas->addComponent<eng::RectTransform>(ui::fill());

    // Signing in to the game services.
    GameObject* login = leaderboardCard(canvas, "LeaderboardLoginPanel", "Sign in to game services to put your best on the board.", 440.0f, 76.0f);
    GameObject* loginBox = login->transform()->children().back()->gameObject();
    const ui::PanelButton signIn = ui::button(loginBox, "LeaderboardSignIn", ui::at({0.5f, 0.0f}, {300.0f, 92.0f}, {0.0f, 72.0f}), ui::colour::green);
    ui::label(signIn.face, "Text", "SIGN IN", 40.0f, ui::colour::white, ui::fill());
    signIn.ui->onClick.bind(boards, +[](void* t, std::string_view) {
        click();
        static_cast<GoogleLeaderBoards*>(t)->Login();
    });
    closeCross(loginBox, "CloseLeaderboardLogin")->onClick.bind(boards, +[](void* t, std::string_view) {
        click();
        static_cast<GoogleLeaderBoards*>(t)->HideLoginPanel();
    });

    // Signed in: the best distance, and the way to the board itself.
    GameObject* leader = leaderboardCard(canvas, "LeaderboardPanel", "See where your best run ranks!", 470.0f, 40.0f);
    GameObject* leaderBox = leader->transform()->children().back()->gameObject();
    GameObject* bestRow = ui::node("Best", leaderBox, ui::at({0.5f, 1.0f}, {300.0f, 56.0f}, {0.0f, -292.0f}));
    bestRow->addComponent<eng::UiPanel>(eng::UiPanelDef{.background = true, .colour = {0.06f, 0.08f, 0.17f, 0.62f}, .sprite = "panel",
                                                        .sliced = true, .raycastTarget = false});
    ui::image(bestRow, "Icon", "trophy", ui::colour::gold, ui::at({0.0f, 0.5f}, {38.0f, 38.0f}, {34.0f, 0.0f}));
    ui::label(bestRow, "Caption", "BEST", 26.0f, ui::colour::soft, ui::at({0.0f, 0.5f}, {90.0f, 40.0f}, {100.0f, 0.0f}));
    bestRow->addComponent<BeatDistance>()->DistanceLabel =
        ui::label(bestRow, "Distance", "0", 32.0f, ui::colour::white, ui::fill({20.0f, 0.0f}), eng::TextAlign::MiddleRight);
    const ui::PanelButton show = ui::button(leaderBox, "ShowLeaderboard", ui::at({0.5f, 0.0f}, {400.0f, 92.0f}, {0.0f, 70.0f}), kLeaderboard);
    ui::label(show.face, "Text", "SHOW THE BOARD", 32.0f, ui::colour::white, ui::fill());
    show.ui->onClick.bind(boards, +[](void* t, std::string_view) {
        click();
        static_cast<GoogleLeaderBoards*>(t)->ShowGoogleLoaderBoards();
    });
    closeCross(leaderBox, "CloseLeaderboardPanel")->onClick.bind(boards, +[](void* t, std::string_view) {
        click();
        static_cast<GoogleLeaderBoards*>(t)->HideLeaderPanel();
    });

    boards->loginPanel = login;
    boards->leaderPanel = leader;
}

// Shows the sign-in or the invite button of a pair by the social sign-in's state.
class SignInButtonsFollow : public eng::Component {
public:
    eng::GameObject* signIn = nullptr;
    eng::GameObject* invite = nullptr;
    void Update() override {
        const bool signedIn = FacebookProfile::main && FacebookProfile::main->IsLogin();
        if (signIn->activeSelf() == signedIn) signIn->setActive(!signedIn);
        if (invite->activeSelf() != signedIn) invite->setActive(signedIn);
    }
};

// The signed-in player's face on a button: the button's own icon while signed out or before the
// profile has loaded; the initials on a disc of the player's colour while the picture loads or
// when it could not be had; the picture itself once it has come.
class ProfilePictureSpot : public eng::Component {
public:
    eng::GameObject* icon = nullptr;
    eng::GameObject* profile = nullptr;
    eng::UiImage* disc = nullptr;
    eng::UiLabel* initials = nullptr;
    eng::UiTexture* picture = nullptr;
    // The spot up from the scene's start asks for a kept sign-in's profile; one that starts
    // later (the results') only shows it: asking then could cross a sign-in's own request.
    bool loadKeptSignIn = false;

    void Start() override {
        // A sign-in kept from an earlier launch has no profile loaded yet: ask for it, once a
        // process. (A sign-in made now loads its own.)
        FacebookProfile* p = FacebookProfile::main;
        if (loadKeptSignIn && p && p->IsLogin() && !FacebookProfile::IsUserInfoLoaded && !sAskedForProfile) {
            sAskedForProfile = true;
            p->LoadUserData();
        }
    }

    void LateUpdate() override {
        const FacebookProfile* p = FacebookProfile::main;
        const FacebookUserInfo* info = p && p->IsLogin() && p->userInfo() ? p->userInfo().get() : nullptr;
        static const std::string kNobody;
        const std::string& name = info ? info->Name() : kNobody;
        const eng::TextureId texture = info ? info->GetProfileImage(FacebookProfileImageSize::square) : 0;
        if (mShown && texture == mTexture && name == mName) return;
        mShown = true;
        mTexture = texture;
        mName = name;
        const bool known = !name.empty() || texture != 0;
        if (icon) icon->setActive(!known);
        if (profile) profile->setActive(known);
        if (!known) return;
        if (disc) {
            disc->colour = glm::vec4(eng::pictureColour(info->Id()), 1.0f);
            disc->gameObject()->setActive(texture == 0);
        }
        if (initials) {
            initials->setText(eng::initialsOf(name));
            initials->gameObject()->setActive(texture == 0);
        }
        if (picture) {
            picture->texture = texture;
            picture->gameObject()->setActive(texture != 0);
        }
    }

    static inline bool sAskedForProfile = false;

private:
    bool mShown = false;
    eng::TextureId mTexture = 0;
    std::string mName;
};
ENG_RESET_STATICS(+[] { ProfilePictureSpot::sAskedForProfile = false; });

void addProfilePicture(eng::GameObject* button, bool loadKeptSignIn) {
    eng::Transform* face = button ? button->transform()->find("Face") : nullptr;
    eng::Transform* profile = face ? face->find("Profile") : nullptr;
    if (!profile) return;
    // On the button's row, which is up from the scene's start, so Start sees a kept sign-in
    // before any new one.
    eng::Transform* row = button->transform()->parent();
    auto* spot = (row ? row->gameObject() : button)->addComponent<ProfilePictureSpot>();
    spot->loadKeptSignIn = loadKeptSignIn;
    const auto child = [&](const char* name) { eng::Transform* t = profile->find(name); return t ? t->gameObject() : nullptr; };
    if (eng::Transform* icon = face->find("Icon")) spot->icon = icon->gameObject();
    spot->profile = profile->gameObject();
    if (GameObject* o = child("Disc")) spot->disc = o->getComponent<eng::UiImage>();
    if (GameObject* o = child("Initials")) spot->initials = o->getComponent<eng::UiLabel>();
    if (GameObject* o = child("Picture")) spot->picture = o->getComponent<eng::UiTexture>();
}

}  // namespace

std::string leaderboardCatName(int cat) {
    return Playerselection::validIndex(cat) ? std::string(Playerselection::Roster[static_cast<std::size_t>(cat)].name) : std::string{};
}

void buildSocialServices(const MenuLayer& menu) {
    auto* profile = GameObject::create("FacebookProfile")->addComponent<FacebookProfile>();
    profile->permition = {"public_profile", "email", "user_friends"};
    profile->fbAppLink = eng::ServiceSettings::get().socialAppLink;

    auto* boards = GameObject::create("GoogleLeaderBoards")->addComponent<GoogleLeaderBoards>();
    buildLeaderboardPanels(boards);

    // The results screen's buttons. The profile is reached through `main` when tapped: this
    // scene's own one may be a second that has removed itself.
    const SocialButtons& social = menu.social;
    for (eng::GameObject* loginButton : {social.signIn, menu.menu ? menu.menu->FBLoginBtn : nullptr})
        if (eng::UiButton* b = buttonOf(loginButton))
            b->onClick.bind(menu.menu, +[](void* t, std::string_view) {
                click();
                static_cast<MainMenuScreens*>(t)->FBLogin();
            });
    for (eng::GameObject* inviteButton : {social.invite, menu.menu ? menu.menu->FBInviteBtn : nullptr})
        if (eng::UiButton* b = buttonOf(inviteButton))
            b->onClick.bind(nullptr, +[](void*, std::string_view) {
                click();
                if (FacebookProfile::main) FacebookProfile::main->SendAppInvite();
            });
    // The signed-in buttons, the main menu's and the results', show who is signed in.
    if (menu.menu) addProfilePicture(menu.menu->FBInviteBtn, true);
    addProfilePicture(social.invite, false);
    // The results' pair follows the sign-in as the main menu's does.
    if (social.signIn && social.invite) {
        auto* follow = social.signIn->transform()->parent()->gameObject()->addComponent<SignInButtonsFollow>();
        follow->signIn = social.signIn;
        follow->invite = social.invite;
    }
    if (eng::UiButton* b = buttonOf(social.fbShare))
        b->onClick.bind(nullptr, +[](void*, std::string_view) {
            click();
            if (FacebookProfile::main) FacebookProfile::main->Share();
        });
    if (eng::UiButton* b = buttonOf(social.leaderboard))
        b->onClick.bind(boards, +[](void* t, std::string_view) {
            click();
            static_cast<GoogleLeaderBoards*>(t)->buttonClicked();
        });
}

}  // namespace content
