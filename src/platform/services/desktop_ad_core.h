// Inside the desktop advert networks: the adverts' states, the timed jobs (loads, retries, close
// reports) and the worker thread that runs them on the Thread clock, and what the overlay asks
// for (is a banner up, which card is next). One mutex guards the states; each advert also has a
// call lock held while its handler runs, so destroying it waits for that handler and none runs
// after. Handlers are always called with no other lock of the network held.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/handle.h"
#include "platform/services/ad_network.h"
#include "platform/services/desktop_ads.h"
#include "platform/services/video_network.h"

namespace eng {

class DesktopAdOverlay;

enum class DesktopUnitKind { Banner, Interstitial };
enum class DesktopLoadState { Idle, Loading, Loaded, Failed, Showing, Closed };

struct DesktopAdUnit {
    DesktopUnitKind kind = DesktopUnitKind::Banner;
    std::string unitId;
    void* sender = nullptr;  // the game's handle, handed to the handlers
    // Guarded by the core's mutex.
    DesktopLoadState state = DesktopLoadState::Idle;
    bool wantShown = false;
    bool dead = false;
    AdEventHandler onLoaded, onClosed, onFailedToLoad;
    std::recursive_mutex callMutex;
};

// A card the overlay is to put up: an interstitial, or a video placement with its result.
struct DesktopShowRequest {
    bool video = false;
    std::weak_ptr<DesktopAdUnit> unit;
    std::string placement;
    ShowResultCallback onResult;
};

class DesktopAdCore : public std::enable_shared_from_this<DesktopAdCore> {
public:
    explicit DesktopAdCore(const DesktopAdsDef& def);
    ~DesktopAdCore();
    DesktopAdCore(const DesktopAdCore&) = delete;
    DesktopAdCore& operator=(const DesktopAdCore&) = delete;

    const DesktopAdsDef& def() const { return mDef; }

    // Banners and interstitials; any thread.
    std::shared_ptr<DesktopAdUnit> createUnit(DesktopUnitKind kind, std::string_view unitId, void* sender);
    void setHandler(DesktopAdUnit& unit, AdEventHandler DesktopAdUnit::*which, AdEventHandler handler);
    void load(const std::shared_ptr<DesktopAdUnit>& unit);
    void setWantShown(DesktopAdUnit& unit, bool shown);
    bool isLoaded(const DesktopAdUnit& unit) const;
    bool isDestroyed(const DesktopAdUnit& unit) const;
    void show(const std::shared_ptr<DesktopAdUnit>& unit);
    // Waits for a handler of this advert that is running; none runs afterwards.
    void destroy(DesktopAdUnit& unit);

    // Video placements.
    void initializeVideo(std::string_view gameId);
    bool videoInitialized() const;
    bool videoReady(std::string_view placement) const;
    // Queues the placement's card; without a ready placement `onResult` gets Failed at once.
    void showVideo(std::string_view placement, ShowResultCallback onResult);

    // The overlay's side; main thread.
    bool bannerVisible() const;
    bool takeShowRequest(DesktopShowRequest& out);
    bool hasShowRequest() const;
    // The player closed an interstitial: its closed event follows from the network's clock.
    void interstitialClosed(const std::shared_ptr<DesktopAdUnit>& unit);
    // A video card came down: the placement loads its next advert.
    void videoEnded(std::string_view placement);
    // Frames clock: runs the jobs due by `now` (engine real seconds).
    void pump(double now);
    // Creates the overlay when there is none (main thread only; elsewhere it does nothing).
    void ensureOverlay();
    // The overlay's banner height in screen pixels (0 before there is an overlay); main thread.
    float bannerHeight() const;

private:
    enum class JobKind { UnitLoad, UnitClosed, VideoLoad };
    struct Job {
        double due = 0.0;
        uint64_t order = 0;
        JobKind kind = JobKind::UnitLoad;
        std::weak_ptr<DesktopAdUnit> unit;
        std::string placement;
        bool fills = false;
    };
    struct Placement {
        bool ready = false;
        bool loading = false;
    };

    bool onMainThread() const { return std::this_thread::get_id() == mMainThread; }
    double now() const;
    // Under mMutex: a load's length and whether it fills.
    float drawLoadSeconds();
    bool drawFill();
    void scheduleLocked(Job job);
    void scheduleVideoLoadLocked(const std::string& placement, float delay);
    void run(const Job& job);
    // Raises one handler of `unit` under its call lock, unless it has been destroyed.
    void deliver(const std::shared_ptr<DesktopAdUnit>& unit, AdEventHandler DesktopAdUnit::*which,
                 DesktopLoadState newState, std::string_view message);
    bool takeDueLocked(double now, Job& out);
    void workerLoop();

    DesktopAdsDef mDef;
    std::thread::id mMainThread;
    std::chrono::steady_clock::time_point mEpoch;

    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::vector<Job> mJobs;
    uint64_t mNextOrder = 0;
    std::mt19937_64 mRandom;
    std::vector<std::weak_ptr<DesktopAdUnit>> mUnits;
    std::deque<DesktopShowRequest> mRequests;
    std::map<std::string, Placement, std::less<>> mPlacements;
    bool mVideoInitialized = false;
    bool mStopping = false;
    std::thread mWorker;

    Handle<DesktopAdOverlay> mOverlay;  // main thread only
};

}  // namespace eng
