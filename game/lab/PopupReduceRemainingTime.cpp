/*
 * Runs a local copy of an upgrade timer and shortens it for a video or for VornStone. Setup starts
 * the copy, Update steps it once per second of game time, and a resume after a pause takes off the
 * time spent away. Both ways of paying end in Reduce, which changes the copy and passes the same
 * seconds to the lab's callback. remainingTime may go below zero; the overshoot decides whether
 * the popup closes and, after a video, how much VornStone comes back.
 */
#include "game/lab/PopupReduceRemainingTime.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UILabel.h"
#include "game/persistence/PrefsKey.h"
#include "game/lab/SaveLabData.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "game/platform/VideoAd.h"
#include "game/popups/PopupManager.h"

namespace game {

// Grade 2 reads item 0 (60 s) and grade 19 reads item 17 (18290 s); grades outside 2 to 19 have no
// wait and must not reach the array.
int PopupReduceRemainingTime::GetUpgradeDelaytime(int nowGrade) {
    if (nowGrade < 2 || nowGrade >= 20) return 0;
    return delayTimeArray[size_t(nowGrade - 2)];
}

void PopupReduceRemainingTime::Setup(int seconds, int timerType, ReduceEvent onReduce) {
    remainingTime = seconds;
    prevTime = 0;
    ShowRemaining();
    // With prevTime at 0 the first step runs at once when game time has reached one second: 90 is
    // drawn and 89 is kept, so the field runs one ahead of the label.
    CountdownStep();
    type = timerType;
    reduceEvent = std::move(onReduce);
    onViewAd = false;
    // The back handler is swapped only when the popup was hidden. A second Setup while it shows
    // would otherwise save the popup's own handler as the one to restore.
    if (!gameObject()->activeSelf()) {
        gameObject()->SetActive(true);
        // The back key closes this popup while it shows (message boxes above it go first).
        if (PopupManager* popups = PopupManager::instance) {
            backBefore_ = popups->onBack;
            popups->onBack = [self = engine::Ref<PopupReduceRemainingTime>(this)] {
                if (self) self->Close();
            };
        }
    }
}

void PopupReduceRemainingTime::Close() {
    // Makes a repeated Close harmless: backBefore_ is already empty by then, and moving it again
    // would wipe the handler just restored.
    if (!gameObject()->activeSelf()) return;
    gameObject()->SetActive(false);
    if (PopupManager* popups = PopupManager::instance) popups->onBack = std::move(backBefore_);
    backBefore_ = nullptr;
}

void PopupReduceRemainingTime::ShowRemaining() {
    if (!labelRemainingTime) return;
    // Only the text stops at zero; the field keeps its negative value for the callers that test
    // it. 3725 seconds read 01:02:05.
    const int t = remainingTime < 0 ? 0 : remainingTime;
    labelRemainingTime->SetText(engine::TextFormat::Format("{0:00}:{1:00}:{2:00}", t / 3600, t / 60 % 60, t % 60));
}

void PopupReduceRemainingTime::Update() {
    // A skipped video answers nobody; once no video is awaited, none is in progress.
    if (onViewAd && !VideoAd::instance().awaitingResult()) onViewAd = false;
    CountdownStep();
}

void PopupReduceRemainingTime::CountdownStep() {
    if (engine::Time::time - prevTime < 1.0f) return;
    ShowRemaining();
    prevTime = engine::Time::time;
    // Tests the value just drawn, so 00:00:00 stays up for one step before the popup closes. While
    // a video is awaited the count runs on below zero and the popup stays open for the answer.
    const int before = remainingTime--;
    if (before <= 0 && !onViewAd) Close();
}

void PopupReduceRemainingTime::OnApplicationPause(bool paused) {
    if (paused) {
        appPauseTime = engine::Time::realtimeSinceStartup;
        sawPause_ = true;
        return;
    }
    // A resume without the pause (shown while in the background) has no time away to count.
    if (!std::exchange(sawPause_, false)) return;
    // Only whole seconds count: 12.7 seconds away take 12 off.
    remainingTime -= int(std::floor(engine::Time::realtimeSinceStartup - appPauseTime));
    ShowRemaining();
    // Starts a fresh second, so the next step does not follow at once on top of the time just
    // taken off.
    prevTime = engine::Time::time;
}

// The result is not cut at zero, because FinishedAd works out the unused time from how far below
// it falls. The callback gets the full seconds, not just the part that was left.
void PopupReduceRemainingTime::Reduce(int seconds) {
    remainingTime -= seconds;
    ShowRemaining();
    if (reduceEvent) reduceEvent(type, seconds);
}

void PopupReduceRemainingTime::ViewAd() {
    // Holds the popup open at zero until FinishedAd, FailedAd or Update clears the flag.
    onViewAd = true;
    // The popup may be gone (the lab left) by the time the video answers.
    engine::Ref<PopupReduceRemainingTime> self(this);
    VideoAd& ad = videoAd ? *videoAd : VideoAd::instance();
    ad.Setup(
        VideoAd::eType::Upgrade,
        [self] {
            if (self) self->FinishedAd();
        },
        [self] {
            if (self) self->FailedAd();
        });
}

void PopupReduceRemainingTime::FinishedAd() {
    // The shorter wait and any VornStone given back reach the disk together, as the batch closes.
    SecurityPlayerPrefs::Batch reward;
    SecurityPlayerPrefs::Save();
    Reduce(VIDEO_SECONDS);
    onViewAd = false;
    // Exactly zero leaves the popup open here; the next countdown step closes it.
    if (remainingTime >= 0) return;
    // With 600 seconds left, the video's 3600 leave -3000, which gives back 50 stones. An
    // overshoot of 1 to 59 seconds closes the popup and gives back none.
    if (remainingTime < -59) {
        // The unused time comes back as one VornStone per whole minute, whatever the exchange rate.
        const int stones = -remainingTime / 60;
        SetLabVornStone(LabVornStone() + stones);
        if (PopupManager* popups = PopupManager::instance)
            popups->ShowMessageBoxSimple("",
                                         engine::TextFormat::Format(engine::Localization::Get("PopupMSG09"), stones));
    }
    Close();
}

// The price is in stones, while the time is stoneMinutes times the profile's current rate: at a
// rate of 3, the 10-stone choice takes off 30 minutes, or 1800 seconds. A balance below the price
// changes nothing and offers a video instead.
void PopupReduceRemainingTime::UseVornstoneFor(int price, int stoneMinutes) {
    const int minutes = stoneMinutes * UserInfo::instance().GetNowVornStoneMinute();
    const int balance = LabVornStone();
    if (balance < price) {
        if (PopupManager* popups = PopupManager::instance) {
            engine::Ref<PopupReduceRemainingTime> self(this);
            popups->ShowMessageBoxConfirm("", engine::Localization::Get("PopupMSG04"), [self] {
                VideoAd::instance().Setup(VideoAd::eType::VornStone,
                                          [self] {
                                              // Takes the balance from the store after the video
                                              // and passes it through the setter, so a lab's own
                                              // copy and label catch up with it.
                                              if (self)
                                                  self->SetLabVornStone(
                                                      SecurityPlayerPrefs::GetInt(PrefsKey::VornStone, 0));
                                          },
                                          {});
            });
        }
        return;
    }
    // The price and the shorter wait reach the disk in one save.
    SecurityPlayerPrefs::Batch purchase;
    Reduce(minutes * 60);
    SetLabVornStone(balance - price);
    if (PopupManager* popups = PopupManager::instance)
        popups->ShowMessageBoxSimple("", engine::TextFormat::Format(engine::Localization::Get("PopupMSG10"), minutes));
    // Time bought past the end is not paid back here, unlike after a video.
    if (remainingTime < 0) Close();
}

int PopupReduceRemainingTime::LabVornStone() const {
    return saveLabData ? saveLabData->NowVornStone() : UserInfo::instance().VornStone();
}

// Goes through the lab when there is one, since its setter updates the lab's copy and label as
// well as the stored value; writing to the profile alone would leave those two behind.
void PopupReduceRemainingTime::SetLabVornStone(int value) {
    if (saveLabData)
        saveLabData->SetNowVornStone(value);
    else
        UserInfo::instance().SaveVornStoneToLocal(value);
}

const engine::MessageTable* PopupReduceRemainingTime::Messages() const {
    static const engine::MessageTable table = engine::MessageTable::Of<PopupReduceRemainingTime>({
        {"ViewAd", &PopupReduceRemainingTime::ViewAd},
        {"UseVornstone", &PopupReduceRemainingTime::UseVornstone},
        {"UseVornstoneA", &PopupReduceRemainingTime::UseVornstoneA},
        {"UseVornstoneB", &PopupReduceRemainingTime::UseVornstoneB},
        {"Close", &PopupReduceRemainingTime::Close},
    });
    return &table;
}

}  // namespace game
