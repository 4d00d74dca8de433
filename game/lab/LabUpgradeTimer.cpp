#include "game/lab/LabUpgradeTimer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "game/lab/PopupReduceRemainingTime.h"
#include "game/persistence/SecurityPlayerPrefs.h"

namespace game {

namespace {
engine::GameObject* Holder(engine::UILabel* label) {
    if (!label) return nullptr;
    engine::Transform* parent = label->transform()->parent();
    return parent ? parent->gameObject() : label->gameObject();
}
}  // namespace

bool LabUpgradeTimer::IsShown() const {
    engine::GameObject* go = Holder(labelRemainingTime);
    return go && go->activeSelf();
}

void LabUpgradeTimer::Show(bool on) {
    if (engine::GameObject* go = Holder(labelRemainingTime)) go->SetActive(on);
}

void LabUpgradeTimer::StoreEnd() {
    end_ = DateTimeText::Now() + std::chrono::seconds(nowRemainingTime);
    // Past what the text can hold (a clock at the end of year 9999) the end is kept at its last
    // second: shortened, never dropped.
    SecurityPlayerPrefs::SetString(key, DateTimeText::ToLocalText(std::min(*end_, DateTimeText::LatestLocal())));
}

void LabUpgradeTimer::Forget() {
    end_.reset();
    SecurityPlayerPrefs::DeleteKey(key);
}

void LabUpgradeTimer::Load(int grade) {
    const std::string text = SecurityPlayerPrefs::GetString(key);
    if (text.empty()) return;
    const std::optional<DateTime> stored = DateTimeText::ParseLocal(text);
    const int period = PopupReduceRemainingTime::GetUpgradeDelaytime(grade);
    const DateTime now = DateTimeText::Now();
    DateTime end = stored ? std::min(*stored, now + std::chrono::seconds(period)) : now;
    // Resuming counts to the end already shown, which the period may have brought forward.
    if (end_) end = std::min(end, *end_);
    if (!stored || period <= 0 || end <= now) {
        nowRemainingTime = 0;
        Forget();
        return;
    }
    end_ = end;
    nowRemainingTime = int((end - now).count());  // at most the period
    Show(true);
}

void LabUpgradeTimer::Begin(int seconds) {
    nowRemainingTime = seconds;
    // Resetting the mark makes the next Step due without a wait once game time has reached one
    // second.
    nowRemainingTime_Prev = 0;
    Show(true);
    StoreEnd();
}

void LabUpgradeTimer::Reduce(int seconds) {
    // Worked out wide: no reduction can wrap the seconds left round.
    const int64_t left = int64_t(nowRemainingTime) - seconds;
    nowRemainingTime = int(std::clamp<int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (nowRemainingTime <= 0)
        Forget();  // the countdown hides it
    else
        StoreEnd();
}

void LabUpgradeTimer::Step(float gameTime) {
    // The count is negative after the step at zero, which hides the timer itself, or after Reduce
    // passed the end, which leaves the hiding to this branch.
    if (nowRemainingTime < 0) {
        if (IsShown()) {
            Show(false);
            Forget();
        }
        return;
    }
    if (gameTime - nowRemainingTime_Prev < 1.0f) return;
    const int t = nowRemainingTime;
    if (labelRemainingTime) {
        // Formatted in place: the countdown allocates nothing once its label holds a time.
        char text[24];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
        labelRemainingTime->SetText(text);
    }
    nowRemainingTime_Prev = gameTime;
    --nowRemainingTime;
    // t is the value just written, so a count of 2 shows 2, then 1, and is hidden in the step that
    // writes 0.
    if (t <= 0) {
        Show(false);
        Forget();
    }
}

}  // namespace game
