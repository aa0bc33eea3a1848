#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "common/player_settings.h"

#include "common/run_types.h"
#include "common/sound_controller.h"
#include "content/scenes/main_menu_panel.h"
#include "content/scenes/menu_widgets.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_slider.h"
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
        if (name != "Credits" || !credits) return;
        credits->setActive(true);
        if (SoundController::Static) SoundController::Static->playSoundFromName("Click");
    }
    void OnDisable() override {
        if (credits) credits->setActive(false);
    }
};

// The disc and the ON/OFF word of a switch follow its setting, whoever changed it.
class SwitchLook : public eng::Component {
public:
    bool (*state)() = nullptr;
    eng::UiImage* disc = nullptr;
    eng::UiLabel* word = nullptr;

    void LateUpdate() override {
        const bool on = state && state();
        if (disc) disc->colour = on ? colour::green : colour::off;
        if (word) {
            word->setText(on ? "ON" : "OFF");
            word->colour = on ? vec4(0.62f, 0.95f, 0.6f, 1.0f) : colour::soft;
        }
    }
};

struct Switch {
    eng::UiImage* icon = nullptr;  // the sprite widget that is also the button
    eng::UiButton* button = nullptr;
};

constexpr float kRowWidth = 560.0f;
constexpr float kRowHeight = 78.0f;

Switch switchRow(GameObject* page, const char* rowName, const char* buttonName, const char* caption, float y,
                 const char* sprite, bool (*state)()) {
    eng::UiPanel* row = pill(page, rowName, at({0.5f, 1.0f}, {kRowWidth, kRowHeight}, {0.0f, y}, {0.5f, 1.0f}));
    GameObject* r = row->gameObject();
    label(r, "Caption", caption, 32.0f, colour::white, at({0.0f, 0.5f}, {330.0f, 50.0f}, {28.0f, 0.0f}, {0.0f, 0.5f}),
          TextAlign::MiddleLeft);
    eng::UiLabel* word = label(r, "State", "ON", 26.0f, colour::soft, at({1.0f, 0.5f}, {90.0f, 44.0f}, {-100.0f, 0.0f}, {1.0f, 0.5f}),
                               TextAlign::MiddleRight);
    // The disc under the switch, then the switch: a sprite widget and a button on one object.
    GameObject* holder = node("Switch", r, at({1.0f, 0.5f}, {66.0f, 66.0f}, {-12.0f, 0.0f}, {1.0f, 0.5f}));
    image(holder, "Rim", "circle", {0.0f, 0.0f, 0.05f, 0.35f}, fill({-3.0f, -3.0f}));
    eng::UiImage* disc = image(holder, "Disc", "circle", colour::green, fill());
    GameObject* toggle = node(buttonName, holder, fill({12.0f, 12.0f}));
    Switch s;
    s.icon = toggle->addComponent<eng::UiImage>(eng::UiImageDef{.sprite = sprite, .colour = colour::white});
    s.button = toggle->addComponent<eng::UiButton>();
    auto* look = r->addComponent<SwitchLook>();
    look->state = state;
    look->disc = disc;
    look->word = word;
    return s;
}

bool soundOn() { return GameData::Sound_state; }
bool musicOn() { return GameData::Music_state; }
bool reducedMotionOn() { return PlayerSettings::reducedMotion(); }
bool highContrastOn() { return PlayerSettings::highContrast(); }
bool speedAssistOn() { return PlayerSettings::speedAssist(); }

// The three switches the sound controller does not own.
class SettingSwitches : public eng::Component {
public:
    void OnButtonClick(std::string_view name) {
        if (name == "ReducedMotionButton") PlayerSettings::setReducedMotion(!PlayerSettings::reducedMotion());
        else if (name == "HighContrastButton") PlayerSettings::setHighContrast(!PlayerSettings::highContrast());
        else if (name == "SpeedAssistButton") PlayerSettings::setSpeedAssist(!PlayerSettings::speedAssist());
        else return;
        if (SoundController::Static) SoundController::Static->playSoundFromName("Click");
    }
};

// A percentage setting shown as a bar between a minus and a plus button; a tap on the bar sets
// the value where it lands.
class SettingStepper : public eng::Component {
public:
    int (*get)() = nullptr;
    void (*set)(int) = nullptr;
    int lo = 0, hi = 100, step = 10;
    eng::UiSlider* bar = nullptr;
    eng::UiLabel* value = nullptr;

    void OnButtonClick(std::string_view name) {
        if (!get || !set) return;
        const int now = get();
        if (name.ends_with("Down")) set(std::max(lo, now - step));
        else if (name.ends_with("Up")) set(std::min(hi, now + step));
        else if (name.ends_with("Bar")) tapBar();
        else return;
        if (SoundController::Static) SoundController::Static->playSoundFromName("Click");
    }
    void LateUpdate() override {
        if (!get) return;
        const int v = get();
        if (bar) bar->setValue(static_cast<float>(v - lo) / static_cast<float>(hi - lo));
        if (value) value->setText(std::to_string(v) + "%");
    }

private:
    void tapBar() {
        // A click from the keyboard or the pad has no place on the bar: it changes nothing.
        const eng::UiRect r = bar->gameObject()->getComponent<eng::RectTransform>()->screenRect();
        const glm::vec2 p = eng::Input::pointerPosition();
        if (!(r.width > 0.0f) || p.x < r.x || p.x > r.x + r.width || p.y < r.y || p.y > r.y + r.height) return;
        const float t = (p.x - r.x) / r.width;
        const int raw = lo + static_cast<int>(std::lround(t * static_cast<float>(hi - lo) / static_cast<float>(step))) * step;
        set(std::clamp(raw, lo, hi));
    }
};

void stepperRow(GameObject* page, const char* name, const char* caption, float y, int lo, int hi, int (*get)(),
                void (*set)(int)) {
    eng::UiPanel* row = pill(page, name, at({0.5f, 1.0f}, {kRowWidth, kRowHeight}, {0.0f, y}, {0.5f, 1.0f}));
    GameObject* r = row->gameObject();
    auto* stepper = r->addComponent<SettingStepper>();
    stepper->get = get;
    stepper->set = set;
    stepper->lo = lo;
    stepper->hi = hi;
    label(r, "Caption", caption, 24.0f, colour::white, at({0.0f, 1.0f}, {300.0f, 30.0f}, {24.0f, -6.0f}, {0.0f, 1.0f}),
          TextAlign::MiddleLeft);
    stepper->value = label(r, "Value", "100%", 24.0f, colour::gold, at({1.0f, 1.0f}, {120.0f, 30.0f}, {-24.0f, -6.0f}, {1.0f, 1.0f}),
                           TextAlign::MiddleRight);
    const std::string base(name);
    Button down = button(r, (base + "Down").c_str(), at({0.0f, 0.0f}, {56.0f, 40.0f}, {14.0f, 6.0f}, {0.0f, 0.0f}), colour::blue);
    title(down.face, "Text", "-", 34.0f, colour::white, fill());
    Button up = button(r, (base + "Up").c_str(), at({1.0f, 0.0f}, {56.0f, 40.0f}, {-14.0f, 6.0f}, {1.0f, 0.0f}), colour::blue);
    title(up.face, "Text", "+", 34.0f, colour::white, fill());
    GameObject* barNode = node((base + "Bar").c_str(), r, at({0.5f, 0.0f}, {kRowWidth - 170.0f, 30.0f}, {0.0f, 11.0f}, {0.5f, 0.0f}));
    stepper->bar = barNode->addComponent<eng::UiSlider>(eng::UiSliderDef{
        .backgroundColour = colour::inset, .fillColour = colour::gold, .showThumb = true, .thumbSize = 26.0f});
    auto* tap = barNode->addComponent<eng::UiButton>();
    down.ui->onClick.bind<&SettingStepper::OnButtonClick>(stepper);
    up.ui->onClick.bind<&SettingStepper::OnButtonClick>(stepper);
    tap->onClick.bind<&SettingStepper::OnButtonClick>(stepper);
}

// The key rows: a tap on a key starts listening for the next key press, which then becomes that
// key (a key another action holds swaps places with it); Escape, or a second tap, stops
// listening. Each row's keys follow the bindings, whoever changed them.
class KeyBinder : public eng::Component {
public:
    struct Slot {
        GameAction action = GameAction::Left;
        int slot = 0;
        eng::UiLabel* text = nullptr;
    };
    std::vector<Slot> slots;
    eng::UiLabel* hint = nullptr;

    // The slot listening for a key; -1 none.
    int listening() const { return mListening; }

    void OnButtonClick(std::string_view name) {
        if (name == "ResetKeys") {
            stop();
            PlayerSettings::resetKeys();
            if (SoundController::Static) SoundController::Static->playSoundFromName("Click");
            return;
        }
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slotName(i) != name) continue;
            if (mListening == static_cast<int>(i)) {
                stop();
            } else {
                mListening = static_cast<int>(i);
                eng::Input::beginKeyCapture();
            }
            if (SoundController::Static) SoundController::Static->playSoundFromName("Click");
            return;
        }
    }

    void Update() override {
        if (mListening < 0) return;
        const eng::Key k = eng::Input::takeCapturedKey();
        if (k == eng::Key::Unknown) return;
        if (k == eng::Key::Escape) {
            stop();
            return;
        }
        const Slot& s = slots[static_cast<std::size_t>(mListening)];
        if (!PlayerSettings::bindKey(s.action, s.slot, k)) {
            // Enter and the console's key stay what they are: keep listening for another.
            eng::Input::beginKeyCapture();
            return;
        }
        mListening = -1;
    }

    void LateUpdate() override {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const Slot& s = slots[i];
            const bool waiting = mListening == static_cast<int>(i);
            const eng::Key k = PlayerSettings::key(s.action, s.slot);
            if (s.text) {
                s.text->setText(waiting ? "PRESS A KEY" : (k == eng::Key::Unknown ? "-" : eng::keyName(k)));
                s.text->colour = waiting ? colour::gold : colour::white;
            }
        }
        if (hint)
            hint->setText(mListening >= 0 ? "Press the new key. Esc cancels."
                                          : "Tap a key, then press the one you want.");
    }

    void OnDisable() override { stop(); }

    static std::string slotName(GameAction action, int slot) {
        static constexpr const char* kNames[] = {"KeyLeft", "KeyRight", "KeyJump", "KeyRoll", "KeyThrow", "KeyPause"};
        return std::string(kNames[static_cast<int>(action)]) + (slot == 0 ? "" : "2");
    }

private:
    std::string slotName(std::size_t i) const { return slotName(slots[i].action, slots[i].slot); }
    void stop() {
        if (mListening >= 0) eng::Input::cancelKeyCapture();
        mListening = -1;
    }
    int mListening = -1;
};

void buildKeysPage(GameObject* page) {
    auto* binder = page->addComponent<KeyBinder>();
    binder->hint = label(page, "Hint", "", 22.0f, colour::soft, at({0.5f, 1.0f}, {kRowWidth, 30.0f}, {0.0f, 0.0f}, {0.5f, 1.0f}));
    struct Row {
        GameAction action;
        const char* caption;
    };
    constexpr Row rows[] = {{GameAction::Left, "LEFT"},  {GameAction::Right, "RIGHT"}, {GameAction::Jump, "JUMP"},
                            {GameAction::Roll, "ROLL"},  {GameAction::Throw, "THROW"}, {GameAction::Pause, "PAUSE"}};
    float y = -36.0f;
    for (const Row& row : rows) {
        eng::UiPanel* pillRow = pill(page, "KeyRow", at({0.5f, 1.0f}, {kRowWidth, 56.0f}, {0.0f, y}, {0.5f, 1.0f}));
        GameObject* r = pillRow->gameObject();
        label(r, "Caption", row.caption, 28.0f, colour::white, at({0.0f, 0.5f}, {160.0f, 44.0f}, {26.0f, 0.0f}, {0.0f, 0.5f}),
              TextAlign::MiddleLeft);
        for (int slot = 0; slot < PlayerSettings::kSlots; ++slot) {
            const std::string name = KeyBinder::slotName(row.action, slot);
            const float x = slot == 0 ? -196.0f : -10.0f;
            Button key = button(r, name.c_str(), at({1.0f, 0.5f}, {176.0f, 44.0f}, {x, 0.0f}, {1.0f, 0.5f}), colour::social);
            KeyBinder::Slot s;
            s.action = row.action;
            s.slot = slot;
            s.text = label(key.face, "Key", "", 24.0f, colour::white, fill({6.0f, 0.0f}));
            binder->slots.push_back(s);
            key.ui->onClick.bind<&KeyBinder::OnButtonClick>(binder);
        }
        y -= 60.0f;
    }
    Button reset = button(page, "ResetKeys", at({0.5f, 1.0f}, {280.0f, 64.0f}, {0.0f, y - 10.0f}, {0.5f, 1.0f}), colour::red);
    title(reset.face, "Text", "RESET KEYS", 30.0f, colour::white, fill());
    reset.ui->onClick.bind<&KeyBinder::OnButtonClick>(binder);
}

// The tabs along the card's top: one page shows at a time, and its tab is lit.
class SettingsPages : public eng::Component {
public:
    std::vector<GameObject*> pages;
    std::vector<GameObject*> marks;  // the bar under each tab, lit for the page shown
    std::vector<eng::UiLabel*> texts;
    std::vector<std::string> tabNames;

    void OnButtonClick(std::string_view name) {
        for (std::size_t i = 0; i < tabNames.size(); ++i)
            if (tabNames[i] == name) {
                show(i);
                if (SoundController::Static) SoundController::Static->playSoundFromName("Click");
            }
    }
    void show(std::size_t index) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (pages[i]) pages[i]->setActive(i == index);
            if (i < marks.size() && marks[i]) marks[i]->setActive(i == index);
            if (i < texts.size() && texts[i]) texts[i]->colour = i == index ? colour::gold : colour::white;
        }
    }
    // Every opening starts on the first page.
    void OnEnable() override { show(0); }
};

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
    title(back.face, "Text", "BACK", 40.0f, colour::white,
          RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-70, 0}, .position = vec2(30, 4)});
    back.ui->onClick.bind<&CreditsMenu::OnButtonClick>(credits);
    panel->setActive(false);
    return panel;
}

}  // namespace

GameObject* buildSettingsPanel(GameObject* root, MainMenuScreens* menu, GameObject* mainMenu, GameObject** creditsOut) {
    GameObject* panel = modal(root, "Settings");
    GameObject* box = card(panel, "Card", {640.0f, 680.0f});
    title(box, "Title", "SETTINGS", 50.0f, colour::gold, at({0.5f, 1.0f}, {440.0f, 60.0f}, {0.0f, -46.0f}));
    Button close = closeButton(box, "CloseSetting");
    close.ui->onClick.bind<&MainMenuScreens::OnButtunClick>(menu);

    // Three pages under three tabs, so the card fits a landscape phone's height.
    auto* pages = box->addComponent<SettingsPages>();
    constexpr const char* kTabs[] = {"SoundTab", "KeysTab", "GameTab"};
    constexpr const char* kTabTexts[] = {"SOUND", "KEYS", "GAME"};
    constexpr const char* kPages[] = {"SoundPage", "KeysPage", "GamePage"};
    for (int i = 0; i < 3; ++i) {
        Button tab = button(box, kTabs[i], at({0.5f, 1.0f}, {180.0f, 56.0f}, {-190.0f + 190.0f * static_cast<float>(i), -104.0f},
                                              {0.5f, 1.0f}),
                            colour::blue);
        pages->texts.push_back(title(tab.face, "Text", kTabTexts[i], 28.0f, colour::white, fill()));
        pages->marks.push_back(image(tab.root, "Lit", "button", colour::gold, at({0.5f, 0.0f}, {120.0f, 8.0f}, {0.0f, -8.0f}), true)->gameObject());
        tab.ui->onClick.bind<&SettingsPages::OnButtonClick>(pages);
        pages->tabNames.emplace_back(kTabs[i]);
        pages->pages.push_back(node(kPages[i], box, RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1},
                                                                     .sizeDelta = {0, -180}, .position = vec2(0, -90)}));
    }
    GameObject* soundPage = pages->pages[0];
    GameObject* keysPage = pages->pages[1];
    GameObject* gamePage = pages->pages[2];

    constexpr float kStep = kRowHeight + 10.0f;
    const Switch sound = switchRow(soundPage, "SoundRow", "SoundButton", "SOUND", 0.0f, "sound_on", &soundOn);
    const Switch music = switchRow(soundPage, "MusicRow", "MusicButton", "MUSIC", -kStep, "music", &musicOn);
    stepperRow(soundPage, "MusicVolume", "MUSIC VOLUME", -2.0f * kStep, PlayerSettings::kMinVolume, PlayerSettings::kMaxVolume,
               &PlayerSettings::musicVolume, &PlayerSettings::setMusicVolume);
    stepperRow(soundPage, "EffectsVolume", "EFFECTS VOLUME", -3.0f * kStep, PlayerSettings::kMinVolume,
               PlayerSettings::kMaxVolume, &PlayerSettings::effectsVolume, &PlayerSettings::setEffectsVolume);
    // Added after the switches exist: its Awake binds their clicks and reads the saved settings.
    auto* settings = panel->addComponent<SettingManager>();
    settings->SoundBtn = sound.icon;
    settings->MusicBtn = music.icon;
    settings->SoundOn = "sound_on";
    settings->SoundOff = "sound_off";
    settings->MusicOn = "music";
    settings->MusicOff = "music_off";

    auto* links = panel->addComponent<SettingsLinks>();
    Button credits = button(soundPage, "Credits", at({0.5f, 0.0f}, {300.0f, 80.0f}, {0.0f, 96.0f}), colour::blue);
    image(credits.face, "Icon", "star", colour::white, at({0.0f, 0.5f}, {40.0f, 40.0f}, {44.0f, 4.0f}));
    title(credits.face, "Text", "CREDITS", 36.0f, colour::white,
          RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-80, 0}, .position = vec2(34, 4)});
    credits.ui->onClick.bind<&SettingsLinks::OnButtonClick>(links);
    label(soundPage, "Version", "Lane Cats 1.0", 22.0f, {0.78f, 0.84f, 1.0f, 0.55f}, at({0.5f, 0.0f}, {300.0f, 30.0f}, {0.0f, 30.0f}));

    buildKeysPage(keysPage);

    auto* switches = gamePage->addComponent<SettingSwitches>();
    stepperRow(gamePage, "SwipeDistance", "SWIPE DISTANCE", 0.0f, PlayerSettings::kMinSwipe, PlayerSettings::kMaxSwipe,
               &PlayerSettings::swipeDistance, &PlayerSettings::setSwipeDistance);
    stepperRow(gamePage, "UiScale", "UI SCALE", -kStep, PlayerSettings::kMinUiScale, PlayerSettings::kMaxUiScale,
               &PlayerSettings::uiScale, &PlayerSettings::setUiScale);
    const struct {
        const char* row;
        const char* button;
        const char* caption;
        const char* sprite;
        bool (*state)();
    } toggles[] = {{"ReducedMotionRow", "ReducedMotionButton", "REDUCED MOTION", "pause", &reducedMotionOn},
                   {"HighContrastRow", "HighContrastButton", "HIGH CONTRAST", "star", &highContrastOn},
                   {"SpeedAssistRow", "SpeedAssistButton", "SPEED ASSIST", "arrow_left", &speedAssistOn}};
    float y = -2.0f * kStep;
    for (const auto& t : toggles) {
        const Switch s = switchRow(gamePage, t.row, t.button, t.caption, y, t.sprite, t.state);
        s.button->onClick.bind<&SettingSwitches::OnButtonClick>(switches);
        y -= kStep;
    }
    label(gamePage, "AssistNote", "Assisted runs stay off the leaderboard.", 20.0f, colour::soft,
          at({0.5f, 0.0f}, {kRowWidth, 28.0f}, {0.0f, 34.0f}));

    links->credits = buildCredits(panel, mainMenu);
    *creditsOut = links->credits;
    return panel;
}

}  // namespace content
