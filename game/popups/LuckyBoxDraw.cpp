/*
 * Draws a random prize and grants it. Draw picks the kind, Roll the amount, and Grant writes the
 * prize to the user's data before it shows the message, so the prize does not depend on the player
 * closing the box. The caller's callback travels along to the message box, or runs at once when
 * there is no popup manager. PrizeProcess skips the roll for the kind because its caller has
 * already fixed it.
 */
#include "game/popups/LuckyBoxDraw.h"

#include <algorithm>
#include <limits>

#include "engine/core/Random.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "game/popups/PopupManager.h"

namespace game {

namespace {
// NOLINTNEXTLINE(performance-unnecessary-value-param): callers move theirs in; it is called here when no box shows
void Reward(std::string_view key, int amount, UIMessageBoxGet::eGetType kind, LuckyBoxDraw::OnClickOK ok) {
    const std::string text = engine::TextFormat::Format(engine::Localization::Get(key), amount);
    PopupManager* popups = PopupManager::instance;
    // `ok` is copied into the call, not moved, because it is still needed below when no box could
    // be shown.
    if (!popups || !popups->ShowMessageBoxGet("", text, kind, amount, ok)) {
        if (ok) ok();
    }
}
}  // namespace

void LuckyBoxDraw::Simple(const char* key, OnClickOK ok) {
    if (PopupManager* popups = PopupManager::instance)
        popups->ShowMessageBoxSimple("", engine::Localization::Get(key), std::move(ok));
    else if (ok)
        ok();  // nobody to show it to: the caller must not wait for an answer
}

LuckyBoxDraw::ePrizeType LuckyBoxDraw::KindOf(int roll) {
    return roll < 60 ? ePrizeType::Gold : roll < 90 ? ePrizeType::VornStone : ePrizeType::RemoveAd;
}

// For chances {5, 10, 20, 15, 50} the running sums are 5, 15, 35, 50 and 100: roll 4 gives
// position 0, roll 5 gives position 1 and roll 35 gives position 3.
int LuckyBoxDraw::PositionOf(const Chances& chances, int roll) {
    int sum = 0;
    for (size_t i = 0; i < chances.size(); ++i) {
        sum += chances[i];
        if (sum > roll) return int(i);
    }
    return 0;
}

LuckyBoxDraw::Prize LuckyBoxDraw::Roll(ePrizeType type, const Chances& chances) {
    Prize p;
    p.type = type;
    p.position = PositionOf(chances, engine::Random::Range(0, 100));
    const auto& values = type == ePrizeType::Gold        ? goldValue
                         : type == ePrizeType::VornStone ? vornstoneValue
                                                         : removeAdValue;
    p.value = values[size_t(p.position)];
    return p;
}

LuckyBoxDraw::Prize LuckyBoxDraw::Draw(const Chances& gold, const Chances& vornstone, const Chances& removeAd) {
    const ePrizeType type = KindOf(engine::Random::Range(0, 100));
    return Roll(type, type == ePrizeType::Gold ? gold : type == ePrizeType::VornStone ? vornstone : removeAd);
}

void LuckyBoxDraw::EndViewAd(OnClickOK onClickOK) {
    Grant(Draw(goldChanceByAd, vornstoneChanceByAd, removeAdChanceByAd), std::move(onClickOK));
}

void LuckyBoxDraw::PrizeProcess(ePrizeType type, const Chances& chanceArray, OnClickOK onClickOK) {
    Grant(Roll(type, chanceArray), std::move(onClickOK));
}

void LuckyBoxDraw::Grant(const Prize& p, OnClickOK ok) {
    UserInfo& user = UserInfo::instance();
    switch (p.type) {
        case ePrizeType::Gold:
            user.SaveGoldToLocal(user.Gold() + p.value);
            Reward("PopupMSG05", p.value, UIMessageBoxGet::eGetType::Gold, std::move(ok));
            return;
        case ePrizeType::VornStone:
            // The sum is made in 64 bits and capped, so a balance close to the int maximum cannot
            // wrap to a negative one.
            user.SaveVornStoneToLocal(
                int(std::min<int64_t>(int64_t(user.VornStone()) + p.value, std::numeric_limits<int>::max())));
            Reward("PopupMSG06", p.value, UIMessageBoxGet::eGetType::VornStone, std::move(ok));
            return;
        case ePrizeType::RemoveAd:
            user.SetRemoveAdTime(p.value);
            SecurityPlayerPrefs::Save();  // a prize is kept even if the game closes on its message
            // Of the minutes in removeAdValue only 1440 is above 60, and its message is shown
            // without a number; 5, 10, 30 and 60 are passed into the other text.
            if (p.value > 60) {
                Simple("PopupMSG07", std::move(ok));
            } else if (PopupManager* popups = PopupManager::instance) {
                popups->ShowMessageBoxSimple(
                    "", engine::TextFormat::Format(engine::Localization::Get("PopupMSG08"), p.value), std::move(ok));
            } else if (ok) {
                ok();
            }
            return;
    }
}

}  // namespace game
