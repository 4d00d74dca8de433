/*
 * Runs a rewarded video from request to payout. Setup checks the network and the daily count, asks
 * the player where the kind needs it, and leads to ShowVideo, which gives the service a callback
 * carrying a serial number. HandleShowResult takes the request kept in `playing_`, raises the
 * day's count, pays and calls the finished callback. A new Setup may overwrite the public request
 * fields while a video plays, so the payout reads the copy in `playing_`.
 */
#include "game/platform/VideoAd.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Callback.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "game/persistence/DateTimeText.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "game/popups/PopupManager.h"

namespace game {

namespace {

// "ViewAdInfo" as "<short date>,<count>": the count when the date is `today`, kOtherDay for
// another date or no record, kNotANumber when today's count does not read as one.
constexpr int kOtherDay = -1, kNotANumber = -2;

// With today written as D, "D,7" gives 7, while "D", "D,", "D,7x" and "D,-1" give kNotANumber; a
// record that starts with another date gives kOtherDay.
int StoredCount(const std::string& today) {
    const std::string info = SecurityPlayerPrefs::GetString(PrefsKey::ViewAdInfo, "");
    if (info.empty()) return kOtherDay;
    const size_t comma = info.find(',');
    if (std::string_view(info).substr(0, comma) != today) return kOtherDay;
    if (comma == std::string::npos) return kNotANumber;
    const char* first = info.data() + comma + 1;
    const char* last = info.data() + info.size();
    int n = 0;
    auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last || first == last || n < 0) return kNotANumber;
    return n;
}

void Simple(std::string_view key) {
    if (PopupManager* popups = PopupManager::instance) popups->ShowMessageBoxSimple("", engine::Localization::Get(key));
}

}  // namespace

VideoAd& VideoAd::instance() {
    static VideoAd ad;
    return ad;
}

void VideoAd::Reset() {
    finishedEvent = nullptr;
    failedEvent = nullptr;
    type = eType::VornStone;
    playing_ = {};
}

int VideoAd::TodayCount() {
    const int n = StoredCount(DateTimeText::LocalShortDate(DateTimeText::Now()));
    return std::max(n, 0);
}

void VideoAd::Setup(eType kind, Event finished, Event failed) {
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        // The refusal comes before the fields are written, so an earlier request stays in place;
        // that is why the parameter is called here and not `failedEvent`.
        engine::CallFromCopy(failed);
        Simple("Msg_NotConnectInternet");
        return;
    }
    type = kind;
    finishedEvent = std::move(finished);
    failedEvent = std::move(failed);

    int n = StoredCount(DateTimeText::LocalShortDate(DateTimeText::Now()));
    if (n == kNotANumber) SecurityPlayerPrefs::DeleteKey(PrefsKey::ViewAdInfo);
    // Both negative markers become 0, so a new day or an unreadable record starts with the full
    // allowance.
    n = std::max(n, 0);
    if (n >= DAILY_LIMIT) {
        engine::CallFromCopy(failedEvent);  // it may ask for another video
        Simple(type == eType::VornStone ? "PopupMSG11" : "PopupMSG12");
        return;
    }

    const char* confirm = type == eType::VornStone ? "PopupMSG13" : type == eType::Gold ? "PopupMSG23" : nullptr;
    PopupManager* popups = PopupManager::instance;
    // Without a screen to ask on there is nobody to refuse: the video shows at once.
    if (!confirm || !popups ||
        !popups->ShowMessageBoxConfirm("", engine::TextFormat::Format(engine::Localization::Get(confirm), n),
                                       [] { VideoAd::instance().ShowVideo(); }))
        ShowVideo();
}

void VideoAd::ShowVideo() {
    engine::RewardedVideoService& service = engine::RewardedVideoService::instance();
    // The serial ties an answer to its own video: an answer for serial 4 that arrives while serial
    // 5 is on screen is ignored.
    const int serial = ++serial_;
    const bool ready = service.IsReady(zone) && service.Show(zone, [serial](ShowResult result) {
        VideoAd& ad = VideoAd::instance();
        if (ad.playing_.active && ad.playing_.serial == serial) ad.HandleShowResult(result);
    });
    if (!ready) {
        engine::CallFromCopy(failedEvent);  // it may ask for another video
        Simple("Msg_VideoAdsFailed");
        return;
    }
    // The callback above accepts an answer only once this is set, so the order relies on the
    // service answering after Show has returned.
    playing_ = {true, serial, type, finishedEvent, failedEvent};
}

void VideoAd::HandleShowResult(ShowResult result) {
    if (!playing_.active) return;
    // Taken out and cleared before any callback or message, so a second answer stops at the check
    // above and a callback may start a new video. The explicit reset is needed because moving
    // leaves `active` true.
    Playing request = std::move(playing_);
    playing_ = {};
    PopupManager* popups = PopupManager::instance;
    // Only Finished goes on to the reward. Failed shows a message and calls the failure callback;
    // Skipped ends with no message, no count and neither callback.
    switch (result) {
        case ShowResult::Failed:
            Simple("Msg_VideoAdsFailed");
            engine::CallFromCopy(request.failed);
            return;
        case ShowResult::Skipped: return;
        case ShowResult::Finished: break;
    }
    // The day's count, the reward and whatever the finished video buys (a shorter wait, an opened
    // box) reach the disk in one save.
    SecurityPlayerPrefs::Batch reward;
    const std::string today = DateTimeText::LocalShortDate(DateTimeText::Now());
    // The record is read again because the date may have changed since Setup: 7 becomes 8, while
    // another day's record or an unreadable count becomes 1.
    const int stored = StoredCount(today);
    const int count = stored == kOtherDay ? 1 : std::max(stored, 0) + 1;
    SecurityPlayerPrefs::SetString(PrefsKey::ViewAdInfo, today + "," + std::to_string(count));

    UserInfo& user = UserInfo::instance();
    if (request.type == eType::VornStone) {
        // Added in 64 bits and capped at the int maximum, so a balance near the limit stops there
        // instead of overflowing.
        const int64_t total =
            std::min<int64_t>(int64_t(user.VornStone()) + VORNSTONE_REWARD, std::numeric_limits<int>::max());
        user.SaveVornStoneToLocal(int(total));
        if (popups)
            popups->ShowMessageBoxGet("",
                                      engine::TextFormat::Format(engine::Localization::Get("PopupMSG14"), total, count),
                                      UIMessageBoxGet::eGetType::VornStone, VORNSTONE_REWARD);
    } else if (request.type == eType::Gold) {
        user.SaveGoldToLocal(user.Gold() + GOLD_REWARD);
        if (popups)
            popups->ShowMessageBoxGet("",
                                      engine::TextFormat::Format(engine::Localization::Get("PopupMSG24"), user.Gold(),
                                                                 count),
                                      UIMessageBoxGet::eGetType::Gold, GOLD_REWARD);
    } else {
        SecurityPlayerPrefs::Save();  // the day's count, with no currency write to flush it
    }
    engine::CallFromCopy(request.finished);
}

}  // namespace game
