/*
 * Keeps a shared record for each advert the game creates and a list of accepted video shows, which
 * a test reads and answers. The banner or interstitial handle writes counts, state and handlers
 * into its ScriptedAdUnit under that unit's mutex, and the report methods send events to those
 * handlers through raise. Videos use no lock: show checks readiness and stores the callback, and
 * finish later hands it a result.
 */
#include "platform/services/scripted_ads.h"

namespace eng {

int ScriptedAdUnit::loads() const {
    std::lock_guard lock(mMutex);
    return mLoads;
}
int ScriptedAdUnit::shows() const {
    std::lock_guard lock(mMutex);
    return mShows;
}
int ScriptedAdUnit::hides() const {
    std::lock_guard lock(mMutex);
    return mHides;
}
bool ScriptedAdUnit::shown() const {
    std::lock_guard lock(mMutex);
    return mShown;
}
bool ScriptedAdUnit::loaded() const {
    std::lock_guard lock(mMutex);
    return mLoaded;
}
bool ScriptedAdUnit::destroyed() const {
    std::lock_guard lock(mMutex);
    return mDestroyed;
}

// The lock is held while the handler runs, so destroy() on another thread waits for it.
void ScriptedAdUnit::raise(AdEventHandler ScriptedAdUnit::*which, void* sender, std::string_view message) {
    std::lock_guard lock(mMutex);
    if (mDestroyed) return;
    // Calls a copy, since the handler may replace or clear its own slot through setOnLoaded or
    // destroy while it runs. The recursive mutex lets those calls lock again on this thread.
    const AdEventHandler handler = this->*which;
    if (handler) handler(sender, AdEventArgs{std::string(message)});
}

void ScriptedAdUnit::reportLoaded() {
    {
        std::lock_guard lock(mMutex);
        // Set before the event, so a handler that asks isLoaded() sees true. The lock is released
        // in between, so raise checks mDestroyed again.
        if (!mDestroyed) mLoaded = true;
    }
    raise(&ScriptedAdUnit::onLoaded, mSender, {});
}

void ScriptedAdUnit::reportFailedToLoad(std::string_view message) {
    {
        std::lock_guard lock(mMutex);
        if (!mDestroyed) mLoaded = false;
    }
    raise(&ScriptedAdUnit::onFailedToLoad, mSender, message);
}

void ScriptedAdUnit::reportClosed() { raise(&ScriptedAdUnit::onClosed, mSender, {}); }

class ScriptedBanner final : public BannerAd {
public:
    // The sender travels as void*, so it is converted to BannerAd* first, the type a handler must
    // cast it back to. The body uses mUnit because unit has been moved from.
    explicit ScriptedBanner(std::shared_ptr<ScriptedAdUnit> unit) : mUnit(std::move(unit)) { mUnit->mSender = static_cast<BannerAd*>(this); }
    ~ScriptedBanner() override { destroy(); }
    void setOnLoaded(AdEventHandler handler) override {
        std::lock_guard lock(mUnit->mMutex);
        mUnit->onLoaded = std::move(handler);
    }
    void load() override {
        std::lock_guard lock(mUnit->mMutex);
        // Only counts the request; the loaded flag waits for reportLoaded.
        ++mUnit->mLoads;
    }
    void show() override {
        std::lock_guard lock(mUnit->mMutex);
        ++mUnit->mShows;
        mUnit->mShown = true;
    }
    void hide() override {
        std::lock_guard lock(mUnit->mMutex);
        ++mUnit->mHides;
        mUnit->mShown = false;
    }
    void destroy() override {
        std::lock_guard lock(mUnit->mMutex);
        // Runs on an explicit destroy and again from the destructor, with the same end state.
        // Clearing the handler also drops what it captured.
        mUnit->mDestroyed = true;
        mUnit->mShown = false;
        mUnit->onLoaded = nullptr;
    }

private:
    std::shared_ptr<ScriptedAdUnit> mUnit;
};

class ScriptedInterstitial final : public InterstitialAd {
public:
    explicit ScriptedInterstitial(std::shared_ptr<ScriptedAdUnit> unit) : mUnit(std::move(unit)) {
        mUnit->mSender = static_cast<InterstitialAd*>(this);
    }
    ~ScriptedInterstitial() override { destroy(); }
    void setOnLoaded(AdEventHandler handler) override {
        std::lock_guard lock(mUnit->mMutex);
        mUnit->onLoaded = std::move(handler);
    }
    void setOnClosed(AdEventHandler handler) override {
        std::lock_guard lock(mUnit->mMutex);
        mUnit->onClosed = std::move(handler);
    }
    void setOnFailedToLoad(AdEventHandler handler) override {
        std::lock_guard lock(mUnit->mMutex);
        mUnit->onFailedToLoad = std::move(handler);
    }
    void load() override {
        std::lock_guard lock(mUnit->mMutex);
        ++mUnit->mLoads;
    }
    bool isLoaded() const override { return mUnit->loaded(); }
    void show() override {
        std::lock_guard lock(mUnit->mMutex);
        // One load pays for one show: after reportLoaded the first show counts and clears the
        // flag, and a second changes nothing until the next reportLoaded.
        if (!mUnit->mLoaded || mUnit->mDestroyed) return;
        ++mUnit->mShows;
        mUnit->mLoaded = false;
    }
    void destroy() override {
        std::lock_guard lock(mUnit->mMutex);
        mUnit->mDestroyed = true;
        mUnit->mLoaded = false;
        mUnit->onLoaded = mUnit->onClosed = mUnit->onFailedToLoad = nullptr;
    }

private:
    std::shared_ptr<ScriptedAdUnit> mUnit;
};

void ScriptedAdNetwork::initialize(std::function<void()> onComplete) {
    ++initializeCalls;
    if (onComplete) onComplete();
}

std::unique_ptr<BannerAd> ScriptedAdNetwork::createBanner(std::string_view unitId, AdPosition position) {
    auto unit = std::make_shared<ScriptedAdUnit>();
    unit->unitId = unitId;
    unit->position = position;
    // Copies the pointer before the move below empties it, so the list and the handle share one
    // record.
    banners.push_back(unit);
    return std::make_unique<ScriptedBanner>(std::move(unit));
}

std::unique_ptr<InterstitialAd> ScriptedAdNetwork::createInterstitial(std::string_view unitId) {
    auto unit = std::make_shared<ScriptedAdUnit>();
    unit->unitId = unitId;
    interstitials.push_back(unit);
    return std::make_unique<ScriptedInterstitial>(std::move(unit));
}

void ScriptedVideoNetwork::initialize(std::string_view gameId) {
    ++initializeCalls;
    initialized = true;
    initializedWith = gameId;
}

bool ScriptedVideoNetwork::isReady(std::string_view placement) const {
    const auto it = readyPlacements.find(placement);
    return it != readyPlacements.end() && it->second;
}

void ScriptedVideoNetwork::show(std::string_view placement, ShowResultCallback onResult) {
    if (!isReady(placement)) {
        // Fails at once and is not recorded, so finish never sees this request.
        if (onResult) onResult(ShowResult::Failed);
        return;
    }
    if (!readyAfterShow) setReady(placement, false);
    shows.push_back(Show{std::string(placement), std::move(onResult)});
}

void ScriptedVideoNetwork::showDefault() {
    if (!defaultReady) return;
    if (!readyAfterShow) defaultReady = false;
    shows.push_back(Show{});
}

void ScriptedVideoNetwork::showWithoutOptions(std::string_view placement) {
    if (!isReady(placement)) return;
    if (!readyAfterShow) setReady(placement, false);
    shows.push_back(Show{std::string(placement), {}});
}

bool ScriptedVideoNetwork::finish(ShowResult result) {
    for (Show& s : shows) {
        if (s.answered || !s.onResult) continue;
        // Marked before the callback runs, so a finish called from inside it moves on to the next
        // waiting show. Given an answered show, one without a callback and a waiting one, this
        // call answers the third.
        s.answered = true;
        // A copy: the callback may show another video, which grows the list.
        const ShowResultCallback callback = s.onResult;
        callback(result);
        // Leaves without touching s or the loop again, since the callback may have made the vector
        // move its elements.
        return true;
    }
    return false;
}

}  // namespace eng
