/*
 * Keeps a waiting period in two forms: a stored end time and a count of seconds for the label.
 * Begin and Reduce change both, and Load rebuilds the count from the stored end. Step lowers only
 * the count, and at the end hides the label's holder and deletes the stored time.
 */
#include "game/lab/LabUpgradeTimer.h"

#include <chrono>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "game/persistence/DateTimeText.h"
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

void LabUpgradeTimer::StoreEnd() const {
    SecurityPlayerPrefs::SetString(key, DateTimeText::ToLocalText(DateTimeText::Now() +
                                                                  std::chrono::seconds(nowRemainingTime)));
}

void LabUpgradeTimer::Forget() const { SecurityPlayerPrefs::DeleteKey(key); }

void LabUpgradeTimer::Load() {
    const std::string text = SecurityPlayerPrefs::GetString(key);
    // With nothing stored, the count and the label stay as they are.
    if (text.empty()) return;
    const auto end = DateTimeText::ParseLocal(text);
    const DateTime now = DateTimeText::Now();
    if (!end || *end <= now) {
        nowRemainingTime = 0;
        Forget();
        return;
    }
    const auto left = (*end - now).count();
    nowRemainingTime = left > 0x7fffffff ? 0x7fffffff : int(left);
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
    nowRemainingTime -= seconds;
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
