/*
 * Checks how saved sound and music switches reach the audio sources, first through the sound
 * controller alone and then through the settings panel that changes them. Each test wires a
 * controller by hand, runs a frame, and reads the outcome from a null mixer that counts plays.
 * Controller and panel share the saved keys and the GameData flags: the panel writes both, effects
 * are held back by the sound flag, and the music source is enabled or disabled to match the music
 * flag. Saved values have to be in place before the objects are built, because they are read at
 * startup.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/run_types.h"
#include "common/saved_keys.h"
#include "common/sound_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/core/game_object.h"
#include "platform/storage/save_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "screens/setting_manager.h"
#include "support/engine_fixture.h"

namespace {

// The clip's length comes from its sample count, seconds times the default sampleRate with the
// fraction cut off. At a rate of 48000, for example, 0.1 s would give 4800 zero samples.
eng::AudioClip silence(const char* name, float seconds) {
    eng::AudioClip c;
    c.name = name;
    c.samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(c.sampleRate)), 0);
    return c;
}

// A sound player wired like the run scene's, with short silent clips.
class SoundPlayer : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::SaveStore::openInMemory();
    }

    // The batch lives until the function returns, so the fields set after addComponent are in
    // place before the components start. Wiring added later belongs inside it too.
    SoundController* build() {
        eng::World::Batch batch;
        eng::GameObject* root = eng::GameObject::create("SoundController");
        sc = root->addComponent<SoundController>();
        // Channel 0 sits on the controller's own object, while the second channel, the coins and
        // the music each have a child object. StopSounds depends on this difference.
        sc->audioSources[0] = root->addComponent<eng::AudioSource>();
        sc->audioSources[1] = eng::GameObject::create("Channel1", root->transform())->addComponent<eng::AudioSource>();
        // ClipsName and Clips are matched by position, so both lists must keep the same order and
        // length. The clips are members of the fixture and are held here by address.
        sc->ClipsName = {"Click", "GameOver"};
        sc->Clips = {&click, &gameOver};
        sc->coinSound = &coin;
        sc->coinSoundSource = eng::GameObject::create("Coins", root->transform())->addComponent<eng::AudioSource>();
        sc->backgrounds = {&menuMusic, &runMusic};
        sc->bgSound = eng::GameObject::create("Music", root->transform())
                          ->addComponent<eng::AudioSource>(eng::AudioSourceDef{
                              .clip = &menuMusic, .loop = true, .playOnAwake = true, .music = true});
        return sc;
    }
    // The cast to a reference throws std::bad_cast if the current mixer is not a NullMixer, so a
    // wrong setup fails at once.
    eng::NullMixer& mixer() { return dynamic_cast<eng::NullMixer&>(eng::Mixer::current()); }

    SoundController* sc = nullptr;
    eng::AudioClip click = silence("Click", 0.1f);
    // Ten times as long as the click, so it can keep channel 0 busy while clicks come and go.
    eng::AudioClip gameOver = silence("GameOver", 1.0f);
    eng::AudioClip coin = silence("coin", 0.1f);
    eng::AudioClip menuMusic = silence("menuMusic", 4.0f);
    eng::AudioClip runMusic = silence("runMusic", 4.0f);
};

TEST_F(SoundPlayer, SavedSwitchesGateEffectsAndMusicSeparately) {
    struct Case {
        int soundOn;  // -1: never saved
        int musicOn;
        bool effects;
        bool music;
    };
    // A switch is on when it was never saved or holds 1. Other values count as off, so 2 silences
    // the music and 7 the effects. The mixed rows show that neither switch affects the other.
    const Case cases[] = {{-1, -1, true, true}, {0, 1, false, true}, {1, 2, true, false},
                          {1, 0, true, false}, {0, 0, false, false}, {7, 1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.soundOn) + "/" + std::to_string(c.musicOn));
        // Wipes the previous row's values; otherwise -1 would not mean a missing key.
        eng::SaveStore::deleteAll();
        if (c.soundOn >= 0) Saved::set(Keys::SoundOn, c.soundOn);
        if (c.musicOn >= 0) Saved::set(Keys::MusicOn, c.musicOn);
        mixer().clear();
        build();
        step();
        EXPECT_EQ(GameData::Sound_state, c.effects);
        EXPECT_EQ(GameData::Music_state, c.music);
        EXPECT_EQ(SoundController::Static, sc);
        EXPECT_EQ(sc->bgSound->enabled(), c.music);
        EXPECT_EQ(mixer().isMusicPlaying(), c.music);

        // Counts from here, so that a play made by the music at startup is left out. With effects
        // on, the named click and the coin make 2.
        const int before = mixer().counts().plays;
        sc->playSoundFromName("Click");
        sc->playCoinSound();
        EXPECT_EQ(mixer().counts().plays - before, c.effects ? 2 : 0);
        // The old controller goes before the next row builds its own, and Static must then point
        // to the new one.
        eng::GameObject::destroy(sc->gameObject());
        step();
    }
}

// Names are matched exactly, including case. The closing GameOver shows that the earlier silence
// came from the names and not from a dead channel.
TEST_F(SoundPlayer, UnknownOrMiscasedNamesPlayNothing) {
    build();
    step();
    const int before = mixer().counts().plays;
    sc->playSoundFromName("click");
    sc->playSoundFromName("Nope");
    sc->playSoundFromName("");
    EXPECT_EQ(mixer().counts().plays, before);
    sc->playSoundFromName("GameOver");
    EXPECT_EQ(mixer().lastPlayed(), &gameOver);
}

TEST_F(SoundPlayer, BusyFirstChannelSendsEffectsToTheSecondUntilItIsSilent) {
    build();
    step();
    eng::AudioSource* ch0 = sc->audioSources[0];
    eng::AudioSource* ch1 = sc->audioSources[1];

    sc->playSoundFromName("GameOver");  // 1 s long, on channel 0
    EXPECT_TRUE(ch0->isPlaying());
    EXPECT_FALSE(ch1->isPlaying());
    sc->playSoundFromName("Click");
    sc->playSoundFromName("Click");  // one-shots overlap on channel 1
    EXPECT_TRUE(ch1->isPlaying());
    // GameOver on channel 0 and two overlapping clicks on channel 1 make 3; the background music
    // is not counted.
    EXPECT_EQ(mixer().playingVoices(), 3);

    // At 0.5 s the 0.1 s clicks are over, but GameOver has half a second left, so the next click
    // still goes to channel 1.
    advance(0.5);
    EXPECT_TRUE(ch0->isPlaying());
    EXPECT_FALSE(ch1->isPlaying());
    sc->playSoundFromName("Click");
    EXPECT_TRUE(ch1->isPlaying());

    // 1.1 s in all, past the end of GameOver and of the last click. With both channels silent,
    // effects return to channel 0.
    advance(0.6);
    ASSERT_FALSE(ch0->isPlaying());
    ASSERT_FALSE(ch1->isPlaying());
    sc->playSoundFromName("Click");
    EXPECT_TRUE(ch0->isPlaying());
    EXPECT_FALSE(ch1->isPlaying());
}

TEST_F(SoundPlayer, MusicChannelSwitchesAndTrackChoice) {
    build();
    step();
    ASSERT_EQ(mixer().musicClip(), &menuMusic);

    // Changing the track replaces the source's clip, but the mixer keeps the old music until play
    // is called.
    sc->ChangeBackgroundMusic(1);  // chosen, not started
    EXPECT_EQ(mixer().musicClip(), &menuMusic);
    sc->bgSound->play();
    EXPECT_EQ(mixer().musicClip(), &runMusic);
    // There are two tracks, 0 and 1. An index outside them leaves the chosen clip alone and writes
    // a log line.
    sc->ChangeBackgroundMusic(5);
    EXPECT_EQ(sc->bgSound->clip, &runMusic);
    EXPECT_TRUE(eng::Log::contains("sound: no music track 5"));

    // StopBG turns the volume down to 0, whereas CloseBG disables the source and so ends the
    // music.
    sc->StopBG();
    EXPECT_FLOAT_EQ(sc->bgSound->volume(), 0.0f);
    sc->CloseBG();
    EXPECT_FALSE(mixer().isMusicPlaying());
    sc->bgSound->play();  // a disabled channel ignores play requests
    EXPECT_FALSE(mixer().isMusicPlaying());

    // ToggleBGM does not flip the flag itself. It brings the source into line with Music_state, so
    // callers must set the flag first.
    GameData::Music_state = true;
    sc->ToggleBGM();
    EXPECT_TRUE(sc->bgSound->enabled());
    EXPECT_TRUE(mixer().isMusicPlaying());
    GameData::Music_state = false;
    sc->ToggleBGM();
    EXPECT_FALSE(sc->bgSound->enabled());
}

TEST_F(SoundPlayer, StopSoundsStopsTheSourceOnItsOwnObjectOnly) {
    build();
    step();
    eng::AudioSource* own = sc->audioSources[0];
    own->clip = &gameOver;
    // Looped so that the clip cannot run out by itself; the silence after StopSounds is then its
    // doing. The music plays on because its source is on a child object.
    own->loop = true;
    own->play();
    ASSERT_TRUE(own->isPlaying());
    sc->StopSounds();
    EXPECT_FALSE(own->isPlaying());
    EXPECT_TRUE(mixer().isMusicPlaying());
}

class SettingsPanel : public SoundPlayer {
protected:
    // Builds the panel with one image and one button per switch. The batch delays startup until
    // the sprite names are set, so the right sprite already shows when this returns, without a
    // frame step.
    SettingManager* buildPanel() {
        eng::World::Batch batch;
        eng::GameObject* panel = eng::GameObject::create("SettingParent");
        SettingManager* m = panel->addComponent<SettingManager>();
        for (const char* name : {"SoundBtn", "MusicBtn"}) {
            eng::GameObject* b = eng::GameObject::create(name, panel->transform());
            eng::UiImage* sprite = b->addComponent<eng::UiImage>();
            // The order follows the name list above: buttons[0] is sound and buttons[1] is music.
            buttons.push_back(b->addComponent<eng::UiButton>());
            (std::string(name) == "SoundBtn" ? m->SoundBtn : m->MusicBtn) = sprite;
        }
        m->SoundOn = "sound_on";
        m->SoundOff = "sound_off";
        m->MusicOn = "music_on";
        m->MusicOff = "music_off";
        return m;
    }
    std::vector<eng::UiButton*> buttons;
};

TEST_F(SettingsPanel, OpensShowingTheSavedSwitches) {
    // Saved before the panel is built, as it reads them on opening. No controller exists in this
    // test, so the panel itself sets the GameData flags; 2 again counts as off.
    Saved::set(Keys::SoundOn, 0);
    Saved::set(Keys::MusicOn, 2);
    SettingManager* m = buildPanel();
    EXPECT_FALSE(GameData::Sound_state);
    EXPECT_FALSE(GameData::Music_state);
    EXPECT_EQ(m->SoundBtn->sprite.name(), "sound_off");
    EXPECT_EQ(m->MusicBtn->sprite.name(), "music_off");
}

TEST_F(SettingsPanel, TogglingMusicOffAndOnReenablesTheMusicChannel) {
    // The controller is built first, since the panel's music button has to act on its music
    // source.
    build();
    SettingManager* m = buildPanel();
    step();
    ASSERT_TRUE(mixer().isMusicPlaying());

    // One press must change four things together: the flag, the saved value, the sprite and the
    // music source. The second press has to undo them all.
    buttons[1]->onClick("MusicBtn");
    EXPECT_FALSE(GameData::Music_state);
    EXPECT_EQ(Saved::get(Keys::MusicOn), 0);
    EXPECT_EQ(m->MusicBtn->sprite.name(), "music_off");
    EXPECT_FALSE(sc->bgSound->enabled());
    EXPECT_FALSE(mixer().isMusicPlaying());

    buttons[1]->onClick("MusicBtn");
    EXPECT_TRUE(GameData::Music_state);
    EXPECT_EQ(Saved::get(Keys::MusicOn), 1);
    EXPECT_EQ(m->MusicBtn->sprite.name(), "music_on");
    EXPECT_TRUE(sc->bgSound->enabled());
    EXPECT_TRUE(mixer().isMusicPlaying());
}

TEST_F(SettingsPanel, TogglingSoundGatesTheNextEffectAndPlaysNoClick) {
    build();
    SettingManager* m = buildPanel();
    step();
    const int before = mixer().counts().plays;
    buttons[0]->onClick("SoundBtn");
    // The sound button plays no click of its own, even though effects were still on when it was
    // pressed.
    EXPECT_EQ(mixer().counts().plays, before);
    EXPECT_EQ(Saved::get(Keys::SoundOn), 0);
    EXPECT_EQ(m->SoundBtn->sprite.name(), "sound_off");
    sc->playSoundFromName("Click");
    EXPECT_EQ(mixer().counts().plays, before);

    // Calls the handler directly and gets the same toggle as a press through the button. The one
    // extra play afterwards is the click requested below.
    m->SoundButton();
    EXPECT_EQ(Saved::get(Keys::SoundOn), 1);
    EXPECT_EQ(m->SoundBtn->sprite.name(), "sound_on");
    sc->playSoundFromName("Click");
    EXPECT_EQ(mixer().counts().plays, before + 1);
}

}  // namespace
