/*
 * Simulates advert networks in-process: a load is a timed job whose fill result is drawn when it
 * is scheduled. One core, shared by both networks and every advert object, holds the jobs, the
 * units, the video placements and a queue of show requests behind a single mutex. Due jobs are run
 * either by pump or by a worker thread, depending on the configured clock, and reach the adverts'
 * handlers through deliver. A show call only queues a request; the request is taken out through
 * takeShowRequest, and interstitialClosed or videoEnded then feeds the outcome back as new jobs.
 */
#include "platform/services/desktop_ads.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/desktop_ad_core.h"
#include "platform/services/desktop_ad_overlay.h"

namespace eng {
namespace {

const char* const kPlacements[] = {"rewardedVideo", "video"};

const char* kindName(DesktopUnitKind kind) { return kind == DesktopUnitKind::Banner ? "banner" : "interstitial"; }

}  // namespace

// Indexing the map is what creates a placement, so a default that repeats a built-in name, such as
// "video", adds no second entry. The worker starts last because it reads the shared state as soon
// as it runs.
DesktopAdCore::DesktopAdCore(const DesktopAdsDef& def)
    : mDef(def), mMainThread(std::this_thread::get_id()), mEpoch(std::chrono::steady_clock::now()), mRandom(def.seed) {
    for (const char* p : kPlacements) mPlacements[p];
    mPlacements[mDef.defaultPlacement];
    if (mDef.clock == DesktopAdsClock::Thread) mWorker = std::thread([this] { workerLoop(); });
}

// The flag is set under the lock so the worker cannot miss it between testing it and going to
// sleep. Jobs still queued at that point are dropped without reaching a handler. The overlay is
// touched only after the join, and only when this runs on the main thread.
DesktopAdCore::~DesktopAdCore() {
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mWake.notify_all();
    if (mWorker.joinable()) mWorker.join();
    if (onMainThread())
        if (DesktopAdOverlay* overlay = mOverlay.get()) GameObject::destroy(overlay->gameObject());
}

// Every due time is on this scale: engine time in Frames mode, seconds since mEpoch in Thread
// mode. The time handed to pump has to be on the same scale.
double DesktopAdCore::now() const {
    if (mDef.clock == DesktopAdsClock::Frames) return Time::unscaledTimeExact();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - mEpoch).count();
}

// The shift keeps the top 53 bits of a 64-bit draw, as many as a double holds exactly, so u lies
// in [0, 1). With limits 1 and 3, u = 0.5 gives 2 seconds; a maximum below the minimum gives the
// minimum.
float DesktopAdCore::drawLoadSeconds() {
    const double u = static_cast<double>(mRandom() >> 11) * 0x1.0p-53;
    return mDef.minLoadSeconds + static_cast<float>(u) * std::max(0.0f, mDef.maxLoadSeconds - mDef.minLoadSeconds);
}

// Only Random consumes a number from the generator, so changing the fill mode also shifts the
// delays drawn later from the same seed. As u stays below 1, a failChance of 0 always fills and a
// failChance of 1 never does.
bool DesktopAdCore::drawFill() {
    switch (mDef.fill) {
        case AdFill::Always: return true;
        case AdFill::Never: return false;
        case AdFill::Random: break;
    }
    const double u = static_cast<double>(mRandom() >> 11) * 0x1.0p-53;
    return u >= static_cast<double>(mDef.failChance);
}

// The caller holds mMutex. The running order number breaks ties between jobs due at the same time,
// and the notify makes a sleeping worker work out its wait again, since this job may be due before
// the one it is waiting for.
void DesktopAdCore::scheduleLocked(Job job) {
    job.order = mNextOrder++;
    mJobs.push_back(std::move(job));
    mWake.notify_all();
}

// The caller holds mMutex. Indexing would add an unknown placement, so callers pass names already
// in the map.
void DesktopAdCore::scheduleVideoLoadLocked(const std::string& placement, float delay) {
    Job job;
    job.kind = JobKind::VideoLoad;
    job.placement = placement;
    job.due = now() + delay;
    job.fills = drawFill();
    mPlacements[placement].loading = true;
    scheduleLocked(std::move(job));
}

// The advert object owns the unit; the core keeps a weak reference, and expired ones are swept out
// here whenever a new unit is made. The sender pointer is handed back untouched to the unit's
// handlers.
std::shared_ptr<DesktopAdUnit> DesktopAdCore::createUnit(DesktopUnitKind kind, std::string_view unitId, void* sender) {
    auto unit = std::make_shared<DesktopAdUnit>();
    unit->kind = kind;
    unit->unitId = unitId;
    unit->sender = sender;
    {
        std::lock_guard lock(mMutex);
        std::erase_if(mUnits, [](const std::weak_ptr<DesktopAdUnit>& u) { return u.expired(); });
        mUnits.push_back(unit);
    }
    ensureOverlay();
    return unit;
}

// The member pointer selects which of the unit's handlers to replace. A destroyed unit refuses new
// ones, so the handlers cleared by destroy stay cleared.
void DesktopAdCore::setHandler(DesktopAdUnit& unit, AdEventHandler DesktopAdUnit::*which, AdEventHandler handler) {
    std::lock_guard lock(mMutex);
    if (!unit.dead) unit.*which = std::move(handler);
}

void DesktopAdCore::load(const std::shared_ptr<DesktopAdUnit>& unit) {
    {
        std::lock_guard lock(mMutex);
        // A unit has at most one load pending, and one that is on show cannot be reloaded under
        // its card. A Loaded unit may load again, but it counts as not loaded until the new job
        // has run.
        if (unit->dead || unit->state == DesktopLoadState::Loading || unit->state == DesktopLoadState::Showing) return;
        unit->state = DesktopLoadState::Loading;
        Job job;
        job.kind = JobKind::UnitLoad;
        job.unit = unit;
        job.due = now() + drawLoadSeconds();
        job.fills = drawFill();
        scheduleLocked(std::move(job));
    }
    ensureOverlay();
}

// This records a wish only: a banner shown before its load finishes appears once it is Loaded, as
// bannerVisible tests both.
void DesktopAdCore::setWantShown(DesktopAdUnit& unit, bool shown) {
    std::lock_guard lock(mMutex);
    if (!unit.dead) unit.wantShown = shown;
}

bool DesktopAdCore::isLoaded(const DesktopAdUnit& unit) const {
    std::lock_guard lock(mMutex);
    return !unit.dead && unit.state == DesktopLoadState::Loaded;
}

bool DesktopAdCore::isDestroyed(const DesktopAdUnit& unit) const {
    std::lock_guard lock(mMutex);
    return unit.dead;
}

void DesktopAdCore::show(const std::shared_ptr<DesktopAdUnit>& unit) {
    bool queued = false;
    {
        std::lock_guard lock(mMutex);
        if (!unit->dead && unit->state == DesktopLoadState::Loaded) {
            // Leaving Loaded under the same lock as the test means a second show call before the
            // card closes finds nothing to show and cannot queue the unit twice.
            unit->state = DesktopLoadState::Showing;
            DesktopShowRequest request;
            request.unit = unit;
            mRequests.push_back(std::move(request));
            queued = true;
        }
    }
    if (!queued) {
        Log::warning("ads: the interstitial is not loaded; nothing to show");
        return;
    }
    ensureOverlay();
}

void DesktopAdCore::destroy(DesktopAdUnit& unit) {
    // callMutex is taken before mMutex, the same order as in deliver; reversing it in one place
    // could deadlock. Since deliver holds callMutex while a handler runs, a destroy from another
    // thread waits for that handler, and no handler of this unit starts after it returns.
    std::lock_guard call(unit.callMutex);
    std::lock_guard lock(mMutex);
    unit.dead = true;
    unit.wantShown = false;
    unit.onLoaded = unit.onClosed = unit.onFailedToLoad = nullptr;
}

void DesktopAdCore::initializeVideo(std::string_view gameId) {
    {
        std::lock_guard lock(mMutex);
        // Later calls do nothing, so each placement gets a single chain of loads.
        if (mVideoInitialized) return;
        mVideoInitialized = true;
        // Scheduling indexes mPlacements during this loop, which is harmless because the name
        // already exists and nothing is inserted.
        for (auto& [name, placement] : mPlacements) scheduleVideoLoadLocked(name, drawLoadSeconds());
    }
    Log::info(logText("ads: video network started for game '", gameId, "'"));
    ensureOverlay();
}

bool DesktopAdCore::videoInitialized() const {
    std::lock_guard lock(mMutex);
    return mVideoInitialized;
}

bool DesktopAdCore::videoReady(std::string_view placement) const {
    std::lock_guard lock(mMutex);
    const auto it = mPlacements.find(placement);
    return mVideoInitialized && it != mPlacements.end() && it->second.ready;
}

// A ready video is used up as soon as its request is queued, so another show of the placement
// fails until a new load fills. On failure the callback runs before this returns, on the caller's
// thread and outside the lock, so it may call back into the core.
void DesktopAdCore::showVideo(std::string_view placement, ShowResultCallback onResult) {
    bool queued = false;
    {
        std::lock_guard lock(mMutex);
        const auto it = mPlacements.find(placement);
        if (mVideoInitialized && it != mPlacements.end() && it->second.ready) {
            it->second.ready = false;
            DesktopShowRequest request;
            request.video = true;
            request.placement = placement;
            request.onResult = std::move(onResult);
            mRequests.push_back(std::move(request));
            queued = true;
        }
    }
    if (!queued) {
        Log::warning(logText("ads: no '", placement, "' video is ready"));
        // onResult is still intact here, because it is moved from only on the path that sets
        // queued.
        if (onResult) onResult(ShowResult::Failed);
        return;
    }
    ensureOverlay();
}

// A banner that is reloading or whose reload failed does not count, even while it is wanted.
bool DesktopAdCore::bannerVisible() const {
    std::lock_guard lock(mMutex);
    for (const std::weak_ptr<DesktopAdUnit>& weak : mUnits) {
        const std::shared_ptr<DesktopAdUnit> u = weak.lock();
        if (u && u->kind == DesktopUnitKind::Banner && !u->dead && u->wantShown && u->state == DesktopLoadState::Loaded)
            return true;
    }
    return false;
}

bool DesktopAdCore::hasShowRequest() const {
    std::lock_guard lock(mMutex);
    return !mRequests.empty();
}

// Requests leave in the order they were queued, interstitials and videos alike. Returns false and
// leaves out untouched when there are none.
bool DesktopAdCore::takeShowRequest(DesktopShowRequest& out) {
    std::lock_guard lock(mMutex);
    if (mRequests.empty()) return false;
    out = std::move(mRequests.front());
    mRequests.pop_front();
    return true;
}

// The state changes at once, but onClosed goes through the job queue, so it runs from pump or the
// worker like the load handlers and not inside this call.
void DesktopAdCore::interstitialClosed(const std::shared_ptr<DesktopAdUnit>& unit) {
    std::lock_guard lock(mMutex);
    if (unit->dead) return;
    unit->state = DesktopLoadState::Closed;
    Job job;
    job.kind = JobKind::UnitClosed;
    job.unit = unit;
    job.due = now();
    scheduleLocked(std::move(job));
}

// Starts loading the placement's next video. The lookup keeps an unknown name from being added to
// the map by the scheduling.
void DesktopAdCore::videoEnded(std::string_view placement) {
    std::lock_guard lock(mMutex);
    if (mPlacements.find(placement) == mPlacements.end()) return;
    scheduleVideoLoadLocked(std::string(placement), drawLoadSeconds());
}

void DesktopAdCore::deliver(const std::shared_ptr<DesktopAdUnit>& unit, AdEventHandler DesktopAdUnit::*which,
                            DesktopLoadState newState, std::string_view message) {
    // Held across the handler call, so the sender cannot be destroyed through destroy on another
    // thread while its handler is using it.
    std::lock_guard call(unit->callMutex);
    AdEventHandler handler;
    void* sender = nullptr;
    {
        std::lock_guard lock(mMutex);
        if (unit->dead) return;
        unit->state = newState;
        // The handler is copied out and called after mMutex is released, which lets it call load,
        // show or isLoaded on the core without blocking on that lock.
        handler = (*unit).*which;
        sender = unit->sender;
    }
    if (handler) handler(sender, AdEventArgs{std::string(message)});
}

// Must be called without mMutex, which the branches take themselves. A job whose unit has already
// been freed is skipped.
void DesktopAdCore::run(const Job& job) {
    switch (job.kind) {
        case JobKind::UnitLoad: {
            const std::shared_ptr<DesktopAdUnit> unit = job.unit.lock();
            if (!unit) return;
            Log::info(logText("ads: ", kindName(unit->kind), " '", unit->unitId, job.fills ? "' loaded" : "' failed to load: no fill"));
            if (job.fills)
                deliver(unit, &DesktopAdUnit::onLoaded, DesktopLoadState::Loaded, {});
            else
                deliver(unit, &DesktopAdUnit::onFailedToLoad, DesktopLoadState::Failed, "No fill");
            break;
        }
        case JobKind::UnitClosed:
            if (const std::shared_ptr<DesktopAdUnit> unit = job.unit.lock())
                deliver(unit, &DesktopAdUnit::onClosed, DesktopLoadState::Closed, {});
            break;
        case JobKind::VideoLoad: {
            {
                std::lock_guard lock(mMutex);
                Placement& p = mPlacements[job.placement];
                p.loading = false;
                p.ready = job.fills;
                // An unfilled video load queues its own retry after a fixed delay, which sets
                // loading again under the same lock; this repeats until a load fills.
                if (!job.fills) scheduleVideoLoadLocked(job.placement, mDef.videoRetrySeconds);
            }
            Log::info(logText("ads: video '", job.placement, job.fills ? "' ready" : "' failed to load: no fill"));
            break;
        }
    }
}

// Picks the job with the earliest due time, then the lowest order. At time 5, with jobs due at 4
// (order 2), 3 (order 7) and 3 (order 3), it takes the last one. A job due exactly at the given
// time counts as due.
bool DesktopAdCore::takeDueLocked(double time, Job& out) {
    auto best = mJobs.end();
    for (auto it = mJobs.begin(); it != mJobs.end(); ++it)
        if (it->due <= time && (best == mJobs.end() || it->due < best->due || (it->due == best->due && it->order < best->order)))
            best = it;
    if (best == mJobs.end()) return false;
    out = std::move(*best);
    mJobs.erase(best);
    return true;
}

// Does nothing in Thread mode, where the worker runs the jobs. The lock is dropped around each
// job, and the queue is searched afresh every turn, so a job that a handler schedules for a time
// already reached runs in this same call.
void DesktopAdCore::pump(double time) {
    if (mDef.clock != DesktopAdsClock::Frames) return;
    for (;;) {
        Job job;
        {
            std::lock_guard lock(mMutex);
            if (mJobs.empty() || !takeDueLocked(time, job)) return;
        }
        run(job);
    }
}

// Holds mMutex except while waiting and while running a job. Each wake goes back to the top and
// checks everything again, so early or spurious wakes do no harm.
void DesktopAdCore::workerLoop() {
    std::unique_lock lock(mMutex);
    while (!mStopping) {
        if (mJobs.empty()) {
            mWake.wait(lock);
            continue;
        }
        Job job;
        if (!takeDueLocked(now(), job)) {
            // Sleeps until the earliest due time: with jobs due at 5.0 and 3.2, until 3.2 seconds
            // after mEpoch. A newly scheduled job ends the wait sooner.
            double next = mJobs.front().due;
            for (const Job& j : mJobs) next = std::min(next, j.due);
            mWake.wait_until(lock, mEpoch + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(next)));
            continue;
        }
        lock.unlock();
        run(job);
        lock.lock();
    }
}

// Off the main thread this does nothing, and a later call on the main thread builds the overlay.
// It gets a weak reference so that it does not keep the core alive; weak_from_this needs the core
// to be owned by a shared_ptr already, so the constructor could not do this.
void DesktopAdCore::ensureOverlay() {
    if (!onMainThread() || mOverlay.get()) return;
    mOverlay = DesktopAdOverlay::create(weak_from_this());
}

float DesktopAdCore::bannerHeight() const {
    const DesktopAdOverlay* overlay = onMainThread() ? mOverlay.get() : nullptr;
    return overlay ? overlay->bannerHeight() : 0.0f;
}

namespace {

class DesktopBanner final : public BannerAd {
public:
    // The cast fixes the sender as a BannerAd pointer before it becomes a void pointer, so a
    // handler can cast it back to that type.
    DesktopBanner(std::shared_ptr<DesktopAdCore> core, std::string_view unitId)
        : mCore(std::move(core)), mUnit(mCore->createUnit(DesktopUnitKind::Banner, unitId, static_cast<BannerAd*>(this))) {}
    // Marks the unit dead before this object goes, so a load still queued cannot call a handler
    // with a dangling sender.
    ~DesktopBanner() override { destroy(); }
    void setOnLoaded(AdEventHandler handler) override { mCore->setHandler(*mUnit, &DesktopAdUnit::onLoaded, std::move(handler)); }
    void load() override { mCore->load(mUnit); }
    void show() override { mCore->setWantShown(*mUnit, true); }
    void hide() override { mCore->setWantShown(*mUnit, false); }
    void destroy() override { mCore->destroy(*mUnit); }

private:
    // Declared before mUnit because members are initialised in this order and mUnit is created
    // through mCore.
    std::shared_ptr<DesktopAdCore> mCore;
    std::shared_ptr<DesktopAdUnit> mUnit;
};

class DesktopInterstitial final : public InterstitialAd {
public:
    DesktopInterstitial(std::shared_ptr<DesktopAdCore> core, std::string_view unitId)
        : mCore(std::move(core)),
          mUnit(mCore->createUnit(DesktopUnitKind::Interstitial, unitId, static_cast<InterstitialAd*>(this))) {}
    ~DesktopInterstitial() override { destroy(); }
    void setOnLoaded(AdEventHandler handler) override { mCore->setHandler(*mUnit, &DesktopAdUnit::onLoaded, std::move(handler)); }
    void setOnClosed(AdEventHandler handler) override { mCore->setHandler(*mUnit, &DesktopAdUnit::onClosed, std::move(handler)); }
    void setOnFailedToLoad(AdEventHandler handler) override {
        mCore->setHandler(*mUnit, &DesktopAdUnit::onFailedToLoad, std::move(handler));
    }
    void load() override { mCore->load(mUnit); }
    bool isLoaded() const override { return mCore->isLoaded(*mUnit); }
    void show() override { mCore->show(mUnit); }
    void destroy() override { mCore->destroy(*mUnit); }

private:
    // Has to stay ahead of mUnit, whose initialiser calls createUnit on it.
    std::shared_ptr<DesktopAdCore> mCore;
    std::shared_ptr<DesktopAdUnit> mUnit;
};

class DesktopAdNetwork final : public AdNetwork {
public:
    explicit DesktopAdNetwork(std::shared_ptr<DesktopAdCore> core) : mCore(std::move(core)) {}
    // There is nothing to wait for, so onComplete runs before this returns.
    void initialize(std::function<void()> onComplete) override {
        mCore->ensureOverlay();
        if (onComplete) onComplete();
    }
    // The requested position is ignored.
    std::unique_ptr<BannerAd> createBanner(std::string_view unitId, AdPosition) override {
        return std::make_unique<DesktopBanner>(mCore, unitId);
    }
    std::unique_ptr<InterstitialAd> createInterstitial(std::string_view unitId) override {
        return std::make_unique<DesktopInterstitial>(mCore, unitId);
    }
    float bannerHeight() const override { return mCore->bannerHeight(); }

private:
    std::shared_ptr<DesktopAdCore> mCore;
};

class DesktopVideoNetwork final : public VideoNetwork {
public:
    explicit DesktopVideoNetwork(std::shared_ptr<DesktopAdCore> core) : mCore(std::move(core)) {}
    bool isInitialized() const override { return mCore->videoInitialized(); }
    std::string gameId() const override { return mCore->def().videoGameId; }
    void initialize(std::string_view gameId) override { mCore->initializeVideo(gameId); }
    bool isReady(std::string_view placement) const override { return mCore->videoReady(placement); }
    bool isReady() const override { return mCore->videoReady(mCore->def().defaultPlacement); }
    void show(std::string_view placement, ShowResultCallback onResult) override {
        mCore->showVideo(placement, std::move(onResult));
    }
    // With an empty callback, a video that is not ready leaves only the log warning.
    void showDefault() override { mCore->showVideo(mCore->def().defaultPlacement, {}); }
    void showWithoutOptions(std::string_view placement) override { mCore->showVideo(placement, {}); }

private:
    std::shared_ptr<DesktopAdCore> mCore;
};

}  // namespace

void installDesktopAds(const DesktopAdsDef& def) {
    // The old networks (and their worker) go first, so only one overlay is ever up.
    AdNetwork::install(nullptr);
    VideoNetwork::install(nullptr);
    // Both networks share this core, and so one job queue, one request queue and one overlay.
    // Adverts made from them hold it too, so it lives until the last holder lets go.
    auto core = std::make_shared<DesktopAdCore>(def);
    AdNetwork::install(std::make_unique<DesktopAdNetwork>(core));
    VideoNetwork::install(std::make_unique<DesktopVideoNetwork>(core));
}

}  // namespace eng
