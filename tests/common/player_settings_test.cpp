// The player's settings: what the save keeps and what a bad saved value turns into, the key
// bindings with their swaps, and what applying hands the engine (mixer gains, key map, canvas
// scale, outline colour).
#include <gtest/gtest.h>

#include <string>

#include "common/player_settings.h"
#include "common/saved_keys.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/storage/save_store.h"
#include "platform/ui/canvas.h"
#include "support/engine_fixture.h"

namespace {

using eng::Input;
using eng::Key;

// Each test starts with an in-memory save, opened after the engine fixture is up, so no test sees
// settings stored by another.
class Settings : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::SaveStore::openInMemory();
    }
    // Sends only the press and runs no frame, so getKeyDown can be checked straight afterwards.
    static void tap(Key k) {
        Input::keyEvent(k, true);
    }
    // Also steps once, so the press of one tap no longer counts as down when the next key is
    // checked.
    void release(Key k) {
        Input::keyEvent(k, false);
        step();
    }
};

TEST_F(Settings, DefaultsLeaveTheEngineAsItWas) {
    PlayerSettings::load();
    // The default bindings must translate to a map that sends each key as itself.
    EXPECT_EQ(PlayerSettings::keyMap(PlayerSettings::defaultBindings()), Input::identityKeyMap());
    EXPECT_FLOAT_EQ(eng::Mixer::musicGain(), 1.0f);
    EXPECT_FLOAT_EQ(eng::Mixer::effectsGain(), 1.0f);
    EXPECT_FLOAT_EQ(eng::Canvas::userScale(), 1.0f);
    EXPECT_FLOAT_EQ(PlayerSettings::swipeScale(), 1.0f);
    // An alpha of 0 stands for no outline; high contrast raises it.
    EXPECT_EQ(eng::RenderSystem::outlineColour().a, 0.0f);
    EXPECT_FALSE(PlayerSettings::reducedMotion() || PlayerSettings::highContrast() || PlayerSettings::speedAssist());
    EXPECT_FALSE(eng::Log::contains("settings:", eng::LogLevel::Warning));
}

TEST_F(Settings, EverySettingSurvivesTheSave) {
    PlayerSettings::setMusicVolume(30);
    PlayerSettings::setEffectsVolume(70);
    PlayerSettings::setSwipeDistance(150);
    PlayerSettings::setUiScale(120);
    PlayerSettings::setReducedMotion(true);
    PlayerSettings::setHighContrast(true);
    PlayerSettings::setSpeedAssist(true);
    ASSERT_TRUE(PlayerSettings::bindKey(GameAction::Pause, 0, Key::P));
    ASSERT_TRUE(PlayerSettings::bindKey(GameAction::Left, 0, Key::J));
    // A copy, not a reference: reset and load change the live values before the comparison.
    const PlayerSettings::Values before = PlayerSettings::get();
    eng::SaveStore::flush();

    // Puts defaults in memory, so the values checked below can only come from the save. That load
    // finds 30 again shows that reset leaves the stored music volume alone.
    PlayerSettings::reset();
    EXPECT_EQ(PlayerSettings::musicVolume(), 100);
    PlayerSettings::load();
    const PlayerSettings::Values& after = PlayerSettings::get();
    EXPECT_EQ(after.musicVolume, 30);
    EXPECT_EQ(after.effectsVolume, 70);
    EXPECT_EQ(after.swipeDistance, 150);
    EXPECT_EQ(after.uiScale, 120);
    EXPECT_TRUE(after.reducedMotion && after.highContrast && after.speedAssist);
    EXPECT_EQ(after.keys, before.keys);
    EXPECT_EQ(PlayerSettings::key(GameAction::Pause, 0), Key::P);
    EXPECT_EQ(PlayerSettings::key(GameAction::Left, 0), Key::J);
    EXPECT_FALSE(eng::Log::contains("settings:", eng::LogLevel::Warning));
}

// Out-of-range values are clamped to the nearest limit, not refused: 140 becomes 100, -5 becomes
// 0, 10 becomes 50 and 999 becomes 140.
TEST_F(Settings, SettersKeepTheirRanges) {
    PlayerSettings::setMusicVolume(140);
    PlayerSettings::setEffectsVolume(-5);
    PlayerSettings::setSwipeDistance(10);
    PlayerSettings::setUiScale(999);
    EXPECT_EQ(PlayerSettings::musicVolume(), 100);
    EXPECT_EQ(PlayerSettings::effectsVolume(), 0);
    EXPECT_EQ(PlayerSettings::swipeDistance(), 50);
    EXPECT_EQ(PlayerSettings::uiScale(), 140);
    // The save gets the clamped value, not the 999 that was passed.
    EXPECT_EQ(Saved::get(Keys::UiScale), 140);
}

struct BadValue {
    const char* key;
    int stored;
};

// Loading is stricter than setting: a stored value out of range is not clamped but replaced by the
// default, so a music volume of -1 gives 100, not 0.
TEST_F(Settings, ABadSavedValueFallsBackToItsDefaultWithAWarning) {
    // 101, 49 and 141 lie one past limits the setters clamp to. The switches accept 0 or 1, so 2,
    // -1 and 7 are bad. The key cases mix numbers that are no key, such as 9999 and Key::Count,
    // with real keys that may not be bound, such as Escape.
    const BadValue cases[] = {
        {"MusicVolume", 101},   {"MusicVolume", -1},        {"EffectsVolume", 1 << 30}, {"SwipeDistance", 49},
        {"SwipeDistance", 201}, {"UiScale", 0},             {"UiScale", 141},          {"ReducedMotion", 2},
        {"HighContrast", -1},   {"SpeedAssist", 7},         {"KeyLeft", 9999},         {"KeyJump", -3},
        {"KeyRoll", static_cast<int>(Key::Escape)},         {"KeyThrow", static_cast<int>(Key::Enter)},
        {"KeyPause", static_cast<int>(Key::Pause)},         {"KeyRight", static_cast<int>(Key::Count)},
    };
    for (const BadValue& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        // The save and the captured log are emptied for each case; otherwise the warning for one
        // MusicVolume case would satisfy the check of the next.
        eng::SaveStore::deleteAll();
        eng::Log::clearCaptured();
        // A good neighbour keeps its value: only the bad one falls back.
        eng::SaveStore::setInt("EffectsVolume", 40);
        // Written after the neighbour on purpose: when the case is EffectsVolume itself, the bad
        // value replaces the 40 and the default 100 is expected below.
        eng::SaveStore::setInt(c.key, c.stored);
        PlayerSettings::load();
        const PlayerSettings::Values defaults;
        const PlayerSettings::Values& v = PlayerSettings::get();
        EXPECT_TRUE(eng::Log::contains(c.key, eng::LogLevel::Warning));
        EXPECT_EQ(v.musicVolume, defaults.musicVolume);
        EXPECT_EQ(v.effectsVolume, std::string(c.key) == "EffectsVolume" ? 100 : 40);
        EXPECT_EQ(v.swipeDistance, defaults.swipeDistance);
        EXPECT_EQ(v.uiScale, defaults.uiScale);
        EXPECT_FALSE(v.reducedMotion || v.highContrast || v.speedAssist);
        EXPECT_EQ(v.keys, PlayerSettings::defaultBindings());
    }
}

// J is a valid key for either slot alone, so only the duplicate is wrong. The whole set goes back
// to the defaults, not just the two slots that clash.
TEST_F(Settings, AKeySavedOnTwoSlotsPutsTheDefaultKeysBack) {
    eng::SaveStore::setInt("KeyLeft", static_cast<int>(Key::J));
    eng::SaveStore::setInt("KeyThrow2", static_cast<int>(Key::J));
    PlayerSettings::load();
    EXPECT_EQ(PlayerSettings::get().keys, PlayerSettings::defaultBindings());
    EXPECT_TRUE(eng::Log::contains("bound twice", eng::LogLevel::Warning));
}

TEST_F(Settings, BindingAKeyAnotherActionHoldsSwapsThem) {
    PlayerSettings::load();
    // Jump's first key becomes A, which was left's second: left takes jump's old Up.
    ASSERT_TRUE(PlayerSettings::bindKey(GameAction::Jump, 0, Key::A));
    EXPECT_EQ(PlayerSettings::key(GameAction::Jump, 0), Key::A);
    EXPECT_EQ(PlayerSettings::key(GameAction::Left, 1), Key::Up);
    // An empty slot taking a bound key leaves the other slot empty.
    ASSERT_TRUE(PlayerSettings::bindKey(GameAction::Pause, 0, Key::Space));
    EXPECT_EQ(PlayerSettings::key(GameAction::Throw, 0), Key::Unknown);
    // An emptied slot is stored as 0.
    EXPECT_EQ(Saved::get(Keys::KeyThrow), 0);
    for (Key k : {Key::Escape, Key::Enter, Key::BackQuote, Key::Pause, Key::Unknown})
        EXPECT_FALSE(PlayerSettings::bindKey(GameAction::Roll, 0, k)) << eng::keyName(k);
    // Refused keys must leave the slot as it was, so roll still has its default after five
    // attempts.
    EXPECT_EQ(PlayerSettings::key(GameAction::Roll, 0), Key::Down);
    PlayerSettings::resetKeys();
    EXPECT_EQ(PlayerSettings::get().keys, PlayerSettings::defaultBindings());
    // Up belonged to left until the reset; passing as itself again shows that the engine's key map
    // was restored along with the bindings.
    EXPECT_EQ(Input::mapKey(Key::Up), Key::Up);
}

TEST_F(Settings, TheKeyMapSendsTheBoundKeyAndDropsTheOneBoundAway) {
    PlayerSettings::load();
    ASSERT_TRUE(PlayerSettings::bindKey(GameAction::Left, 0, Key::J));
    tap(Key::J);
    EXPECT_TRUE(Input::getKeyDown(Key::Left));
    // The game sees the key J stands for, not J as well.
    EXPECT_FALSE(Input::getKey(Key::J));
    release(Key::J);
    tap(Key::Left);
    EXPECT_FALSE(Input::getKeyDown(Key::Left)) << "the arrow is bound to nothing now";
    release(Key::Left);
    tap(Key::A);
    EXPECT_TRUE(Input::getKeyDown(Key::A)) << "the second key still moves left";
    release(Key::A);
    // Keys no action uses pass as they are; a bound pause key sends the pause game key.
    ASSERT_TRUE(PlayerSettings::bindKey(GameAction::Pause, 0, Key::P));
    tap(Key::P);
    EXPECT_TRUE(Input::getKeyDown(Key::Pause));
    tap(Key::G);
    EXPECT_TRUE(Input::getKeyDown(Key::G));
    // The reverse lookup: from the key the game reads to the one the player presses.
    EXPECT_EQ(PlayerSettings::physicalKeyFor(Key::Left), Key::J);
    EXPECT_EQ(PlayerSettings::physicalKeyFor(Key::Pause), Key::P);
}

TEST_F(Settings, ACaptureTakesTheNextPressAndNothingElseSeesIt) {
    PlayerSettings::load();
    Input::beginKeyCapture();
    tap(Key::Left);
    EXPECT_FALSE(Input::getKey(Key::Left));
    // Taking the key empties the capture, so the second take gives Unknown.
    EXPECT_EQ(Input::takeCapturedKey(), Key::Left);
    EXPECT_FALSE(Input::capturingKey());
    EXPECT_EQ(Input::takeCapturedKey(), Key::Unknown);
    // Let go first, so that the next tap is a fresh press.
    release(Key::Left);
    tap(Key::Left);
    EXPECT_TRUE(Input::getKeyDown(Key::Left)) << "after the capture keys play again";
}

// Both sounds start before the volumes are set, so the test shows that a change reaches what is
// already playing.
TEST_F(Settings, TheVolumesReachTheMixersGains) {
    eng::AudioClip clip;
    clip.name = "tone";
    clip.sampleRate = 8000;
    clip.samples.assign(8000, 100);
    // The cast is unchecked: it relies on the fixture having the null mixer current, whose output
    // levels the test reads.
    auto& mixer = static_cast<eng::NullMixer&>(eng::Mixer::current());
    mixer.playMusic(clip, 0.5f, true);
    const int voice = mixer.play(clip, 0.8f, true);
    PlayerSettings::setMusicVolume(40);
    PlayerSettings::setEffectsVolume(25);
    EXPECT_FLOAT_EQ(eng::Mixer::musicGain(), 0.4f);
    // The sound's own volume times the gain: 0.5 x 0.4 for the music, 0.8 x 0.25 for the voice,
    // both 0.2.
    EXPECT_FLOAT_EQ(mixer.musicOutput(), 0.2f);
    EXPECT_FLOAT_EQ(mixer.voiceOutput(voice), 0.2f);
    PlayerSettings::setEffectsVolume(0);
    EXPECT_FLOAT_EQ(mixer.voiceOutput(voice), 0.0f);
}

TEST_F(Settings, UiScaleAndHighContrastApplyAtOnce) {
    eng::GameObject* o = eng::GameObject::create("Canvas");
    auto* canvas = o->addComponent<eng::Canvas>(eng::CanvasDef{.matchShorterSide = true});
    Input::setScreenSize(1280, 720);
    // Taken before any change, so the later check is relative to the unscaled canvas.
    const float normal = canvas->scale();
    int raised = 0;
    struct Counter {
        // Gets back the pointer given at subscription, which is how it reaches the local counter.
        static void count(void* n, void*, const eng::EventArgs&) { ++*static_cast<int*>(n); }
    };
    PlayerSettings::changed.subscribe(&raised, &Counter::count);
    PlayerSettings::setUiScale(120);
    EXPECT_FLOAT_EQ(canvas->scale(), normal * 1.2f);
    // 720 / 1.2 = 600: a larger scale leaves fewer canvas units on the same screen.
    EXPECT_NEAR(canvas->size().y, 600.0f, 1e-3f);
    PlayerSettings::setHighContrast(true);
    EXPECT_GT(eng::RenderSystem::outlineColour().a, 0.0f);
    PlayerSettings::setHighContrast(false);
    EXPECT_EQ(eng::RenderSystem::outlineColour().a, 0.0f);
    // One event per setter call: the scale, contrast on and contrast off.
    EXPECT_EQ(raised, 3);
    // The subscription points at a local variable, so it must end before the test returns.
    PlayerSettings::changed.unsubscribeAll(&raised);
}

}  // namespace
