/*
 * Settles a finished run and then plays its numbers on the results screen. Start banks the coins,
 * takes the distance and stores a new best before the first count-up frame, so the counts are
 * display and change no saved result. Update then walks currentState through distance, coins and
 * best score, and schedules showButtons once. That step plays one advert or goes straight to the
 * buttons; after an advert, its closing callback reveals them.
 */
#include "screens/game_end.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "common/economy_write.h"
#include "common/pim_events.h"
#include "common/run_types.h"
#include "common/saved_keys.h"
#include "common/sound_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "platform/pool/object_pool.h"
#include "platform/services/video_network.h"
#include "platform/services/game_services.h"
#include "platform/storage/save_store.h"
#include "platform/ui/ui_label.h"
#include "run/game_controller.h"
#include "run/player_enemy_controller.h"
#include "screens/pim_ingame_ui_control.h"
#include "services/mobile_ads_manager.h"
#include "services/facebook_profile.h"
#include "services/google_leader_boards.h"
#include "track/create_pool_terrains.h"

namespace {

// Applied per Update and not scaled by frame time: the gap shrinks to 0.8 of itself each frame, so
// 1000 counts up in 31 frames.
constexpr float kEasePerFrame = 0.2f;
constexpr float kButtonsDelay = 1.0f;
constexpr float kObstacleReturnDelay = 1.0f;
constexpr const char* kVideoPlacement = "video";

long long nearest(float v) { return std::llrint(v); }

void setShown(eng::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

void showNumber(eng::UiLabel* label, long long v) {
    if (label) label->setNumber(v);
}

bool interstitialReady() { return MobileAdsManager::main && MobileAdsManager::main->IsInterstitialReady(); }
bool rewardedVideoReady() { return eng::VideoNetwork::get().isReady(kVideoPlacement); }

bool socialSignedIn() { return FacebookProfile::main && FacebookProfile::main->IsLogin(); }

// The run's distance toward zero as a whole number (a leaderboard takes integers).
std::int64_t truncatedDistance(float distance) {
    // Written as a negation so that not-a-number also gives 0.
    if (!(distance > 0.0f)) return 0;
    // Just under the largest int64, about 9.22e18, so the cast stays in range.
    constexpr float kMax = 9.0e18f;
    return distance >= kMax ? static_cast<std::int64_t>(kMax) : static_cast<std::int64_t>(distance);
}

}  // namespace

void GameEnd::OnEnable() {
    if (GameController::Static) GameController::Static->DespawnAllBlock();
    PlayerEnemyController::onRunEnded();
    // Every way to the results brings the banner up with them.
    if (MobileAdsManager::main) MobileAdsManager::main->ShowBannerAds();
    // -1 equals neither 0 nor 1, so followSignIn() sets both share buttons on every showing.
    mShareSignedIn = -1;
    followSignIn();
}

void GameEnd::followSignIn() {
    // A sign-in (or out) while the screen is up swaps the share buttons at once.
    const bool signedIn = socialSignedIn();
    if (mShareSignedIn == static_cast<int>(signedIn)) return;
    mShareSignedIn = static_cast<int>(signedIn);
    setShown(fbShare, signedIn);
    setShown(nativeShare, !signedIn);
}

void GameEnd::Start() {
    // The order matters: BestScore() reads the coin and distance targets that the two calls before
    // it set.
    TotalCoins();
    FinalScoreCount();
    BestScore();
    setShown(buttonGroup, false);
    currentState = endMenuStates::DistanceCount;
    showNumber(finalCoins, 0);
    showNumber(finalScore, 0);
    std::vector<eng::GameObject*> obstacles;
    eng::GameObject::findGameObjectsWithTag("Destroy", obstacles);
    const GameController* gc = GameController::Static;
    eng::ObjectPool* pool = gc && gc->createPool ? gc->createPool->obstanclePool : nullptr;
    if (pool)
        for (eng::GameObject* o : obstacles) pool->despawn(o, kObstacleReturnDelay);
}

void GameEnd::TotalCoins() {
    const int runCoins = Pim_IngameUiControl::Static ? Pim_IngameUiControl::Static->inGameCoinCount : 0;
    TargetCoisCount = toreachCoins = static_cast<float>(runCoins);
    const int64_t sum = static_cast<int64_t>(Saved::get(Keys::TotalCoins)) + runCoins;
    // Summed in 64 bits and capped: 2147483600 + 100 is stored as 2147483647 instead of wrapping
    // negative.
    Saved::set(Keys::TotalCoins, static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max())));
    // Banked before any count-up and on the disk this frame, whatever the player does next.
    Saved::commitEconomy(EconomyKind::Bank, runCoins);
}

void GameEnd::FinalScoreCount() {
    TargetDistanceCount = toreachDistance = Pim_IngameUiControl::Static ? Pim_IngameUiControl::Static->inGameDistance : 0.0f;
}

void GameEnd::BestScore() {
    const float stored = Saved::get(Keys::BestDistance);
    // Rounded for the label; the comparison below uses the unrounded value, so 1234.4 beats 1234.2
    // though both show 1234. An equal run is not a new best.
    toreachBestScore = static_cast<float>(nearest(stored));
    const float run = TargetDistanceCount;
    // An assisted run is not the player's own best: it neither keeps the record nor reaches the
    // leaderboard (a later unassisted run would otherwise have to beat it to be reported).
    const bool assisted = GameController::Static && GameController::Static->speedAssisted;
    setShown(speedAssistTag, assisted);
    if (assisted) {
        if (run > stored) eng::Log::info("results: a speed-assisted run; its distance stays off the leaderboard");
    } else if (stored < run) {
        setShown(newBestScore_Image, true);
        TargetBestScoreCount = toreachBestScore = run;
        // Stored before the label below reads the best back, so it shows the new record at once.
        Saved::set(Keys::BestDistance, run);
        // The run's replay goes with its score, so the leaderboard can have it proved.
        const std::string replay = keepBestRunReplay ? keepBestRunReplay(run, static_cast<int>(TargetCoisCount)) : std::string{};
        // Only a signed-in game-services player has a leaderboard; the outcome changes nothing here.
        eng::GameServices& services = eng::GameServices::get();
        if (services.isAuthenticated())
            services.reportScore(eng::ScoreReport{.score = truncatedDistance(run),
                                                  .leaderboardId = GoogleLeaderBoards::BestDistanceLeaderboard_ID(),
                                                  .cat = GameData::CurrentScenePlayer,
                                                  .replay = replay},
                                 {});
    }
    showNumber(bestScore, nearest(Saved::get(Keys::BestDistance)));
    // Raised after assisted runs and runs without a record too.
    if (PimEvents::silentScoreUpload.hasSubscribers()) PimEvents::silentScoreUpload.raise();
}

void GameEnd::Update() {
    followSignIn();
    // One state per frame: a change of currentState takes effect in the next Update.
    switch (currentState) {
        case endMenuStates::DistanceCount:
            valueForDistance += kEasePerFrame * (toreachDistance - valueForDistance);
            if (SoundController::Static) SoundController::Static->playSoundFromName("fenshu");
            showNumber(finalScore, nearest(valueForDistance));
            // The count ends within a unit of the run: it lands on the run itself, as the coins do,
            // or a new best could read one less than the best beside it.
            if (toreachDistance - valueForDistance < 1.0f) {
                showNumber(finalScore, nearest(toreachDistance));
                currentState = endMenuStates::coinCount;
            }
            break;
        case endMenuStates::coinCount:
            valueForCoins += kEasePerFrame * (toreachCoins - valueForCoins);
            showNumber(finalCoins, nearest(valueForCoins));
            // Three coins leave gaps of 2.4, 1.92, 1.54, 1.23 and 0.98, so the fifth frame snaps
            // to 3; no coins finish in one.
            if (toreachCoins - valueForCoins < 1.0f) {
                showNumber(finalCoins, nearest(toreachCoins));
                currentState = endMenuStates::BestScoreCount;
            }
            break;
        case endMenuStates::BestScoreCount:
            // The best score does not count up; it jumps to its target, the new record or the
            // rounded old best.
            ValueForBestScore = toreachBestScore;
            showNumber(bestScore, nearest(ValueForBestScore));
            currentState = endMenuStates::showButtons;
            break;
        case endMenuStates::showButtons:
            invoke(ENG_SELF(showButtons), kButtonsDelay);
            // Leaving the state at once keeps the delayed call from being scheduled again each
            // frame.
            currentState = endMenuStates::none;
            break;
        case endMenuStates::none: break;
    }
}

GameEnd::AdvertChoice GameEnd::advertChoice(int playTimeNum, bool interstitial, bool video) {
    // Odd counts try the interstitial first, even ones the video, and the other kind fills in: 3
    // with just a video ready gives RewardedVideo. Buttons come straight away when neither is
    // ready.
    const bool preferInterstitial = playTimeNum % 2 != 0;
    if (preferInterstitial) {
        if (interstitial) return AdvertChoice::Interstitial;
        if (video) return AdvertChoice::RewardedVideo;
    } else {
        if (video) return AdvertChoice::RewardedVideo;
        if (interstitial) return AdvertChoice::Interstitial;
    }
    return AdvertChoice::Buttons;
}

void GameEnd::showButtons() {
    if (SoundController::Static && SoundController::Static->coinsCount) SoundController::Static->coinsCount->setEnabled(false);
    const int playTimeNum = Saved::get(Keys::PlayTimeNum);
    switch (advertChoice(playTimeNum, interstitialReady(), rewardedVideoReady())) {
        case AdvertChoice::Interstitial:
            // Listening starts before the advert is shown, so a close reported during the call is
            // not missed.
            listen(MobileAdsManager::InterstitialClosed, &GameEnd::interstitialClosedEvent);
            // main is not null here: interstitialReady() has just tested it to allow this choice.
            MobileAdsManager::main->ShowInterstitialAds();
            break;
        case AdvertChoice::RewardedVideo: {
            // The buttons follow the video however it ends.
            eng::Handle<GameEnd> self(this);
            // The handle, not this, is captured: the video may end after the screen is destroyed,
            // and get() then gives null.
            eng::VideoNetwork::get().show(kVideoPlacement, [self](eng::ShowResult) {
                if (GameEnd* screen = self.get()) screen->ShowButtonGroup();
            });
            break;
        }
        case AdvertChoice::Buttons: setShown(buttonGroup, true); break;
    }
    // Counted whichever way it went, so the preferred advert alternates between results screens.
    Saved::set(Keys::PlayTimeNum, playTimeNum + 1);
}

void GameEnd::ShowButtonGroup() { setShown(buttonGroup, true); }

void GameEnd::OnInterstitialClosed() {
    // One closing per listen: otherwise interstitials shown later elsewhere would open the buttons
    // too.
    unlisten(MobileAdsManager::InterstitialClosed, &GameEnd::interstitialClosedEvent);
    setShown(buttonGroup, true);
}

void GameEnd::interstitialClosedEvent(void*, const eng::EventArgs&) { OnInterstitialClosed(); }

// During the distance count the next Update writes over this number.
void GameEnd::ChangeScoreCount(int newScoreCount) { showNumber(finalScore, newScoreCount); }
