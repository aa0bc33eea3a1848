// The video advert network: placements (a rewarded one and a plain one, and the network's default)
// that load by themselves once initialised, a readiness test, and shows with or without a result.
// The result callback always runs on the main thread. The process has one network (get/install);
// without one it is inert: never initialised, never ready.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// How a shown video ended.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
using ShowResultCallback = std::function<void(ShowResult result)>;

class VideoNetwork {
public:
    virtual ~VideoNetwork() = default;

    virtual bool isInitialized() const = 0;
    // The game id the network was set up with (its configuration, not the caller's).
    virtual std::string gameId() const = 0;
    virtual void initialize(std::string_view gameId) = 0;
    virtual bool isReady(std::string_view placement) const = 0;
    // The default placement.
    virtual bool isReady() const = 0;
    // Shows `placement`; `onResult` follows on the main thread (Failed at once when not ready).
    virtual void show(std::string_view placement, ShowResultCallback onResult) = 0;
    // The default placement, without options.
    virtual void showDefault() = 0;
    // `placement` without options: no result comes back.
    virtual void showWithoutOptions(std::string_view placement) = 0;

    static VideoNetwork& get();
    static void install(std::unique_ptr<VideoNetwork> network);
    static void reset();
};

}  // namespace eng
