/*
 * Connects the game's ad events to the video network and brings the outcome back. While enabled it
 * answers requests for a plain ad, a rewarded video and an availability check, the last through
 * IngameHudPort::canShowVideo. A rewarded video reports later to HandleShowResult; one watched to
 * the end pays coins in the main menu and resumes the run on other screens.
 */
#include "services/ad_manager.h"

#include "common/menu_state.h"
#include "common/pim_events.h"
#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "platform/services/service_settings.h"
#include "platform/storage/save_store.h"
#include "run/ingame_hud_port.h"
#include "services/coin_wallet_port.h"
#include "services/menu_flow_port.h"

AdManager::AdManager() : gameId(eng::ServiceSettings::get().videoGameId) {}

void AdManager::OnEnable() {
    listen(PimEvents::showAds, &AdManager::ShowAd);
    listen(PimEvents::showVideo, &AdManager::ShowRewardedAd);
    listen(PimEvents::CheckIfVideoAvailable, &AdManager::CheckIfVideoAvailable);
    // Stays false until a check event asks the network.
    IngameHudPort::canShowVideo = false;
}

// Must mirror OnEnable: a listener added there needs its removal here.
void AdManager::OnDisable() {
    unlisten(PimEvents::showAds, &AdManager::ShowAd);
    unlisten(PimEvents::showVideo, &AdManager::ShowRewardedAd);
    unlisten(PimEvents::CheckIfVideoAvailable, &AdManager::CheckIfVideoAvailable);
}

bool AdManager::isVideoAdAvailable() const { return eng::VideoNetwork::get().isReady(); }

void AdManager::CheckIfVideoAvailable(void*, const eng::EventArgs&) { IngameHudPort::canShowVideo = isVideoAdAvailable(); }

void AdManager::ShowAd(void*, const eng::EventArgs&) {
    eng::Log::info("Showing ad");
    eng::VideoNetwork& video = eng::VideoNetwork::get();
    if (video.isReady()) {
        // No callback is passed, so a plain ad brings no result back to this class.
        video.showDefault();
    } else {
        IngameHudPort::isGameEnd = false;
    }
}

void AdManager::ShowRewardedAd(void*, const eng::EventArgs&) {
    eng::Log::info("-------ShowRewardedAd------");
    eng::VideoNetwork& video = eng::VideoNetwork::get();
    if (!video.isReady(rewardString)) {
        eng::Log::info("-------NotReady------");
        IngameHudPort::isGameEnd = false;
        return;
    }
    eng::Log::info("-------IsReady------");
    // The result comes later, when this manager may be gone; the callback tests the handle and
    // then drops the result.
    eng::Handle<AdManager> self(this);
    video.show(rewardString, [self](eng::ShowResult result) {
        if (AdManager* m = self.get()) m->HandleShowResult(result);
    });
}

// Failed and skipped videos earn nothing and set isGameEnd; only Finished leads to the reward.
void AdManager::HandleShowResult(eng::ShowResult result) {
    switch (result) {
        case eng::ShowResult::Failed:
            IngameHudPort::isGameEnd = true;
            eng::Log::error("The ad failed to be shown.");
            break;
        case eng::ShowResult::Skipped:
            eng::Log::info("The ad was skipped before reaching the end.");
            IngameHudPort::isGameEnd = true;
            break;
        case eng::ShowResult::Finished:
            eng::Log::info("The ad was successfully shown.");
            playerWatchedVideo();
            break;
    }
}

void AdManager::playerWatchedVideo() {
    eng::Log::info("********user watched complete video ***");
    // The screen is read when the result arrives, not when the video was asked for.
    if (MenuShared::currentScreen == MenuScreens::MainMenu) {
        if (CoinWalletPort* wallet = CoinWalletPort::Static) {
            wallet->AddCoins(currencyAmountToAward);
            // Flushes the coins just paid at once instead of leaving them to a later save.
            eng::SaveStore::flushDurable();
        } else {
            eng::Log::warning("ads: no coin wallet to pay the video's reward into");
        }
        return;
    }
    if (MenuFlowPort* menu = MenuFlowPort::Static) {
        menu->OnRespwan();
    } else {
        eng::Log::error("ads: no menu flow to resume the run after the video");
    }
}
