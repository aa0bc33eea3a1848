/*
 * Builds the menu's settings card and the credits card that opens over it. Each sound or music
 * switch is served by two components that never call each other: SettingManager is given the icon
 * widget, while SwitchLook on the row reads the GameData flags every frame and redraws the disc
 * and the word. The credits panel is a child of the settings panel, where SettingsLinks opens it
 * and hides it again. The close cross and the BACK button report to MainMenuScreens and
 * CreditsMenu instead.
 */
#include <string_view>

#include "common/run_types.h"
#include "common/sound_controller.h"
#include "content/scenes/main_menu_panel.h"
#include "content/scenes/menu_widgets.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "screens/credits_menu.h"
#include "screens/main_menu_screens.h"
#include "screens/setting_manager.h"

namespace content {
namespace {

using eng::GameObject;
using eng::RectTransformDef;
using eng::TextAlign;
using glm::vec2;
using glm::vec4;
using namespace menu;

// The settings' own link to its credits: "Credits" opens them over the card, and closing the
// settings (button or back key) takes them along, so they never outlive their panel.
class SettingsLinks : public eng::Component {
public:
    GameObject* credits = nullptr;

    void OnButtonClick(std::string_view name) {
        // The test matches the name buildSettingsPanel gives the button, so renaming one without
        // the other leaves the tap dead. The credits pointer is null until the end of that
        // function.
        if (name != "Credits" || !credits) return;
        credits->setActive(true);
        if (SoundController::Static) SoundController::Static->playSoundFromName("Click");
    }
    // Hiding the parent would leave the credits' own active flag set, and they would be back on
    // screen the next time the settings open. Clearing it here makes the settings always open on
    // their own card.
    void OnDisable() override {
        if (credits) credits->setActive(false);
    }
};

// The disc and the ON/OFF word of a switch follow its setting, whoever changed it.
class SwitchLook : public eng::Component {
public:
    // Picks the flag to follow: true for Music_state, false for Sound_state.
    bool music = false;
    eng::UiImage* disc = nullptr;
    eng::UiLabel* state = nullptr;

    // Polls instead of waiting for a click, so the look stays right even when the flag is changed
    // from somewhere other than this switch.
    void LateUpdate() override {
        const bool on = music ? GameData::Music_state : GameData::Sound_state;
        if (disc) disc->colour = on ? colour::green : colour::off;
        if (state) {
            state->setText(on ? "ON" : "OFF");
            state->colour = on ? vec4(0.62f, 0.95f, 0.6f, 1.0f) : colour::soft;
        }
    }
};

struct Switch {
    eng::UiImage* icon = nullptr;  // the sprite widget that is also the button
};

// Builds one row; y is its top edge measured down from the top of the card. The sound row at -118
// is 96 high and ends at -214, so the music row at -230 leaves a gap of 16.
Switch switchRow(GameObject* box, const char* rowName, const char* buttonName, const char* caption, float y, bool music) {
    eng::UiPanel* row = pill(box, rowName, at({0.5f, 1.0f}, {460.0f, 96.0f}, {0.0f, y}, {0.5f, 1.0f}));
    GameObject* r = row->gameObject();
    label(r, "Caption", caption, 36.0f, colour::white, at({0.0f, 0.5f}, {220.0f, 50.0f}, {30.0f, 0.0f}, {0.0f, 0.5f}),
          TextAlign::MiddleLeft);
    eng::UiLabel* state = label(r, "State", "ON", 28.0f, colour::soft, at({1.0f, 0.5f}, {90.0f, 44.0f}, {-112.0f, 0.0f}, {1.0f, 0.5f}),
                                TextAlign::MiddleRight);
    // The disc under the switch, then the switch: a sprite widget and a button on one object.
    GameObject* holder = node("Switch", r, at({1.0f, 0.5f}, {78.0f, 78.0f}, {-14.0f, 0.0f}, {1.0f, 0.5f}));
    // The negative inset lets the rim show around the disc, while the positive one on the toggle
    // below keeps the icon inside it.
    image(holder, "Rim", "circle", {0.0f, 0.0f, 0.05f, 0.35f}, fill({-3.0f, -3.0f}));
    eng::UiImage* disc = image(holder, "Disc", "circle", colour::green, fill());
    GameObject* toggle = node(buttonName, holder, fill({14.0f, 14.0f}));
    Switch s;
    s.icon = toggle->addComponent<eng::UiImage>(eng::UiImageDef{.sprite = music ? "music" : "sound_on", .colour = colour::white});
    toggle->addComponent<eng::UiButton>();
    // Sits on the row, not on the toggle, and is handed both widgets it changes. They are built
    // looking switched on, and its first LateUpdate corrects them if the setting is off.
    auto* look = r->addComponent<SwitchLook>();
    look->music = music;
    look->disc = disc;
    look->state = state;
    return s;
}

// Builds the credits hidden, under the settings panel. CreditsMenu lives on the same panel it
// receives as CreditsMenuParent and handles the BACK click.
GameObject* buildCredits(GameObject* parent, GameObject* mainMenu) {
    GameObject* panel = modal(parent, "CreditsPanel");
    auto* credits = panel->addComponent<CreditsMenu>();
    credits->CreditsMenuParent = panel;
    credits->MainMenuParent = mainMenu;

    GameObject* box = card(panel, "Card", {600.0f, 660.0f});
    // Opaque: it lies over the settings card, which must not show through.
    box->getComponent<eng::UiPanel>()->colour.a = 1.0f;
    title(box, "Title", "CREDITS", 52.0f, colour::gold, at({0.5f, 1.0f}, {520.0f, 64.0f}, {0.0f, -50.0f}));
    GameObject* stamp = node("Stamp", box, at({0.5f, 1.0f}, {60.0f, 60.0f}, {0.0f, -126.0f}));
    image(stamp, "Back", "circle", colour::orange, fill());
    image(stamp, "Pad", "circle", colour::white, at({0.5f, 0.5f}, {24.0f, 20.0f}, {0.0f, -7.0f}));
    // Four toes in an arc over the pad make a paw print: the inner pair sits at 13, the outer pair
    // at 5, mirrored about the middle.
    for (const vec2 t : {vec2(-14, 5), vec2(-5, 13), vec2(5, 13), vec2(14, 5)})
        image(stamp, "Toe", "circle", colour::white, at({0.5f, 0.5f}, {10.0f, 12.0f}, t));
    label(box, "Studio", "A game by Tin Whistle Games", 30.0f, colour::white, at({0.5f, 1.0f}, {540.0f, 44.0f}, {0.0f, -186.0f}));

    struct Line {
        const char* role;
        const char* name;
    };
    constexpr Line lines[] = {{"Design", "Mara Ellison"},  {"Programming", "Tomas Rukavina"},
                              {"Art", "Ines Okafor"},      {"Sound", "Jun Halvorsen"},
                              {"Testing", "Priya Sandoval"}};
    // Rows step down by 48 from -236, so the fifth starts at -428 and ends at -472. The thanks
    // line begins 490 below the top of the 660 high card; a sixth row would reach -520 and run
    // into it, so adding one means making room.
    float y = -236.0f;
    for (const Line& l : lines) {
        GameObject* row = node("Line", box, at({0.5f, 1.0f}, {480.0f, 44.0f}, {0.0f, y}, {0.5f, 1.0f}));
        label(row, "Role", l.role, 26.0f, colour::soft, at({0.0f, 0.5f}, {220.0f, 40.0f}, {0.0f, 0.0f}, {0.0f, 0.5f}), TextAlign::MiddleLeft);
        label(row, "Name", l.name, 28.0f, colour::white, at({1.0f, 0.5f}, {260.0f, 40.0f}, {0.0f, 0.0f}, {1.0f, 0.5f}), TextAlign::MiddleRight);
        y -= 48.0f;
    }
    label(box, "Thanks", "Thanks for playing!", 28.0f, colour::gold, at({0.5f, 0.0f}, {520.0f, 40.0f}, {0.0f, 150.0f}));

    Button back = button(box, "Back", at({0.5f, 0.0f}, {260.0f, 90.0f}, {0.0f, 72.0f}), colour::blue);
    image(back.face, "Icon", "arrow_left", colour::white, at({0.0f, 0.5f}, {46.0f, 46.0f}, {42.0f, 4.0f}));
    // Stretched over the face, 70 narrower and moved right by 30, the text starts 65 from the left
    // edge and ends 5 from the right. The icon spans 19 to 65, so the two just meet.
    title(back.face, "Text", "BACK", 40.0f, colour::white,
          RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-70, 0}, .position = vec2(30, 4)});
    back.ui->onClick.bind<&CreditsMenu::OnButtonClick>(credits);
    panel->setActive(false);
    return panel;
}

}  // namespace

// Returns the settings panel and stores the credits panel through creditsOut, which is written
// without a test and so must not be null. Only the credits are hidden here.
GameObject* buildSettingsPanel(GameObject* root, MainMenuScreens* menu, GameObject* mainMenu, GameObject** creditsOut) {
    GameObject* panel = modal(root, "Settings");
    GameObject* box = card(panel, "Card", {560.0f, 510.0f});
    title(box, "Title", "SETTINGS", 52.0f, colour::gold, at({0.5f, 1.0f}, {440.0f, 64.0f}, {0.0f, -54.0f}));
    Button close = closeButton(box, "CloseSetting");
    close.ui->onClick.bind<&MainMenuScreens::OnButtunClick>(menu);

    const Switch sound = switchRow(box, "SoundRow", "SoundButton", "SOUND", -118.0f, false);
    const Switch music = switchRow(box, "MusicRow", "MusicButton", "MUSIC", -230.0f, true);
    // Added after the switches exist: its Awake binds their clicks and reads the saved settings.
    auto* settings = panel->addComponent<SettingManager>();
    settings->SoundBtn = sound.icon;
    settings->MusicBtn = music.icon;
    // The two "on" names match the sprites switchRow starts with; keep them in step.
    settings->SoundOn = "sound_on";
    settings->SoundOff = "sound_off";
    settings->MusicOn = "music";
    settings->MusicOff = "music_off";

    // Must be on the settings panel itself, since it is that panel's OnDisable that closes the
    // credits.
    auto* links = panel->addComponent<SettingsLinks>();
    Button credits = button(box, "Credits", at({0.5f, 0.0f}, {300.0f, 90.0f}, {0.0f, 104.0f}), colour::blue);
    image(credits.face, "Icon", "star", colour::white, at({0.0f, 0.5f}, {44.0f, 44.0f}, {44.0f, 4.0f}));
    title(credits.face, "Text", "CREDITS", 38.0f, colour::white,
          RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-80, 0}, .position = vec2(34, 4)});
    credits.ui->onClick.bind<&SettingsLinks::OnButtonClick>(links);
    label(box, "Version", "Lane Cats 1.0", 22.0f, {0.78f, 0.84f, 1.0f, 0.55f}, at({0.5f, 0.0f}, {300.0f, 30.0f}, {0.0f, 28.0f}));

    // Built last, after the card, so that the credits lie over it.
    links->credits = buildCredits(panel, mainMenu);
    *creditsOut = links->credits;
    return panel;
}

}  // namespace content
