// The results screen of a run. As it comes up it turns the banner advert on, banks the run's
// coins (to the disk at once), keeps a strictly beaten best distance, then counts the distance
// and the coins up on screen a fifth of the gap per frame, shows the best, and a second later
// offers an interstitial or a video by turns, or shows its buttons ("PlayAgain", "Home", share;
// the menu flow handles them) at once when none is ready. A run played with the speed assist is
// tagged, and neither keeps nor reports a best distance. Fresh for every run: each run starts
// with a scene reload.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace eng {
class GameObject;
class UiLabel;
}  // namespace eng

class GameEnd : public eng::Component {
public:
    // Count-up phases; the distance comes first although coinCount is the first value.
    enum class endMenuStates { coinCount = 0, DistanceCount = 1, BestScoreCount = 2, showButtons = 3, none = 4 };
    // What showButtons() does before the buttons: an advert by turns, or the buttons at once.
    enum class AdvertChoice { Interstitial, RewardedVideo, Buttons };

    float TargetCoisCount = 0.0f;
    float TargetDistanceCount = 0.0f;
    // Set only when the run beat the record.
    float TargetBestScoreCount = 0.0f;
    float toreachCoins = 0.0f;
    float toreachDistance = 0.0f;
    float toreachBestScore = 0.0f;
    float valueForDistance = 0.0f;
    float ValueForBestScore = 0.0f;
    float valueForCoins = 0.0f;
    // Scene settings.
    eng::UiLabel* finalScore = nullptr;
    eng::UiLabel* bestScore = nullptr;
    eng::UiLabel* finalCoins = nullptr;
    eng::GameObject* newBestScore_Image = nullptr;
    eng::GameObject* buttonGroup = nullptr;
    eng::GameObject* nativeShare = nullptr;
    eng::GameObject* fbShare = nullptr;
    // The "Speed assist" tag, shown for a run played with the speed assist.
    eng::GameObject* speedAssistTag = nullptr;
    endMenuStates currentState = endMenuStates::coinCount;
    // Keeps the replay of a run that beat the best distance and gives its id for the score's
    // leaderboard row ("" when none was kept). The replay code sets it; null: no replays.
    static inline std::string (*keepBestRunReplay)(float distance, int coins) = nullptr;

    // The start-up steps, in this order.
    void TotalCoins();
    void FinalScoreCount();
    void BestScore();
    // Called by name a second after the count-up.
    void showButtons();
    // The rewarded video's end (finished, skipped or failed alike) and the interstitial's close.
    void ShowButtonGroup();
    void OnInterstitialClosed();
    // Shows `newScoreCount` as the run's distance.
    void ChangeScoreCount(int newScoreCount);

    // Odd "PlayTimeNum" prefers the interstitial, even the rewarded video; what is not ready is skipped.
    static AdvertChoice advertChoice(int playTimeNum, bool interstitialReady, bool rewardedVideoReady);

    void OnEnable() override;
    void Start() override;
    void Update() override;

    ENG_METHODS(GameEnd, eng::Component, ENG_METHOD(GameEnd, showButtons), ENG_METHOD(GameEnd, ShowButtonGroup),
                ENG_METHOD(GameEnd, OnInterstitialClosed), ENG_METHOD(GameEnd, TotalCoins),
                ENG_METHOD(GameEnd, FinalScoreCount), ENG_METHOD(GameEnd, BestScore))

private:
    // OnInterstitialClosed as a subscriber of MobileAdsManager::InterstitialClosed.
    void interstitialClosedEvent(void* sender, const eng::EventArgs& args);
    // Shows the social share while signed in to the social network, the system share otherwise.
    void followSignIn();
    int mShareSignedIn = -1;  // the state the share buttons show: -1 none yet, 0 out, 1 in
};
