// What the desktop advert networks draw: a canvas above every other one that survives scene loads,
// with the bottom banner and the full-screen cards. It puts up the cards the networks queue, one
// at a time, pausing the game's sound and stopping running game time while one is up; its clocks
// run on real time, and hold (as does any new card) while the app is paused for focus loss. Its
// full-screen backgrounds take every tap, so nothing under a card reacts.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/services/desktop_ad_core.h"

namespace eng {

class GameObject;
class Transform;
class UiButton;
class UiImage;
class UiLabel;
struct RectTransformDef;

class DesktopAdOverlay : public Component {
public:
    enum class Card { None, Interstitial, Video };

    // Builds the canvas and its cards for `core` (main thread).
    static DesktopAdOverlay* create(std::weak_ptr<DesktopAdCore> core);

    // The advert buttons: "AdClose", "AdSkip", "AdVideoClose", and the adverts' own.
    void onButton(std::string_view name);

    Card card() const { return mCard; }
    bool bannerShown() const;
    // The banner strip's height in screen pixels, shown or not.
    float bannerHeight() const;
    // The interstitial's close button is up, or the video's end card.
    bool closeOffered() const;
    // Real seconds the current card has been up (held while the app is paused).
    float cardSeconds() const { return mCardTime; }

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    struct Pressable {
        UiButton* button = nullptr;
        Transform* face = nullptr;
    };

    void build();
    GameObject* buildBanner(GameObject* root);
    GameObject* buildInterstitial(GameObject* root);
    GameObject* buildVideo(GameObject* root);
    enum class ButtonFace { Raised, Round, Panel, Capsule };
    // A button whose press goes to onButton; returns its face, for the text and icons.
    GameObject* button(GameObject* parent, const char* name, const RectTransformDef& rect, glm::vec4 tint, ButtonFace face);

    void startCard(DesktopShowRequest& request);
    void closeInterstitial();
    void endVideo(ShowResult result);
    // Drops the card without a result (its advert is gone).
    void dropCard();
    void holdGame();
    void releaseGame();
    void animateVideo(float t);
    void showCountdown(int seconds);

    std::weak_ptr<DesktopAdCore> mCore;
    Card mCard = Card::None;
    float mCardTime = 0.0f;
    bool mAppPaused = false;
    bool mVideoEnded = false;
    float mHeldScale = 0.0f;  // the time scale a card stopped, 0 when it stopped none
    int mShownCountdown = -1;
    std::weak_ptr<DesktopAdUnit> mUnit;
    std::string mPlacement;
    ShowResultCallback mOnResult;

    GameObject* mBanner = nullptr;
    GameObject* mBannerPromo = nullptr;
    GameObject* mInterstitial = nullptr;
    GameObject* mInterstitialClose = nullptr;
    GameObject* mInterstitialTimer = nullptr;
    UiLabel* mInterstitialTimerText = nullptr;
    UiImage* mInterstitialTimerRing = nullptr;
    GameObject* mVideo = nullptr;
    GameObject* mVideoSkip = nullptr;
    GameObject* mVideoClose = nullptr;
    UiLabel* mVideoCountdown = nullptr;
    GameObject* mVideoEarned = nullptr;
    UiImage* mVideoProgress = nullptr;
    Transform* mFish = nullptr;
    Transform* mSplash = nullptr;
    GameObject* mVideoTitle = nullptr;
    std::vector<Transform*> mWaves;
    std::vector<Pressable> mPressables;
};

}  // namespace eng
