/*
 * Hands out the installed video network, or an inert one that is never ready. Ownership sits in a
 * static slot, so install() and reset() destroy the previous network and end references to it.
 */
#include "platform/services/video_network.h"

#include "platform/core/static_reset.h"

namespace eng {
namespace {

// Never initialised and never ready; a show fails at once.
class InertVideoNetwork final : public VideoNetwork {
public:
    bool isInitialized() const override { return false; }
    std::string gameId() const override { return {}; }
    void initialize(std::string_view) override {}
    bool isReady(std::string_view) const override { return false; }
    bool isReady() const override { return false; }
    // Answers Failed before returning, so a caller waiting on the result is not left hanging.
    void show(std::string_view, ShowResultCallback onResult) override {
        if (onResult) onResult(ShowResult::Failed);
    }
    // These two forms take no callback, so a caller gets no sign that nothing was shown.
    void showDefault() override {}
    void showWithoutOptions(std::string_view) override {}
};

std::unique_ptr<VideoNetwork>& slot() {
    static std::unique_ptr<VideoNetwork> s;
    return s;
}

}  // namespace

VideoNetwork& VideoNetwork::get() {
    static InertVideoNetwork inert;
    return slot() ? *slot() : inert;
}

void VideoNetwork::install(std::unique_ptr<VideoNetwork> network) { slot() = std::move(network); }

void VideoNetwork::reset() { slot().reset(); }

ENG_RESET_STATICS(&VideoNetwork::reset);

}  // namespace eng
