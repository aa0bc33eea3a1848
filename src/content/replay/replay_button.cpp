/*
 * Hands the results' counts to RunReplays once per enabling, then turns a "SaveReplay" click into
 * a saved file and a timed notice. OnEnable rearms both parts; Update does the reporting and
 * counts the notice down.
 */
#include "content/replay/replay_button.h"

#include "common/sound_controller.h"
#include "content/replay/run_replays.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/ui_label.h"
#include "screens/game_end.h"

namespace content {

void ReplayButton::OnEnable() {
    mReported = false;
    mNoticeLeft = 0.0f;
    if (notice) notice->setActive(false);
    if (saveButton) saveButton->setActive(RunReplays::keepsReplays());
}

void ReplayButton::Update() {
    // The first frame after the results' own start, when their counts are set.
    if (!mReported && results) {
        mReported = true;
        RunReplays::resultsShown(results->TargetDistanceCount, static_cast<int>(results->TargetCoisCount),
                                 results->TargetBestScoreCount > 0.0f);
    }
    if (mNoticeLeft > 0.0f) {
        // Unscaled time lets the notice run out even while the game's time scale is zero.
        mNoticeLeft -= eng::Time::unscaledDeltaTime();
        if (mNoticeLeft <= 0.0f && notice) notice->setActive(false);
    }
}

void ReplayButton::OnButtonClick(std::string_view name) {
    if (name != "SaveReplay") return;
    if (SoundController::Static) SoundController::Static->playSoundFromName("Click");
    // An empty path means nothing was written, which selects the failure text.
    const bool saved = !RunReplays::saveLastRun().empty();
    if (noticeText) noticeText->setText(saved ? kSavedText : kNotSavedText);
    if (notice) notice->setActive(true);
    mNoticeLeft = noticeSeconds;
}

}  // namespace content
