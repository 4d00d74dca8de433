#include "game/lab/PopupOpenLuckyBoxSub.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "game/platform/VideoAd.h"
#include "game/popups/PopupManager.h"

namespace game {

namespace {
void Simple(std::string_view key, PopupOpenLuckyBoxSub::OnClickOK ok = {}) {
    if (PopupManager* popups = PopupManager::instance)
        popups->ShowMessageBoxSimple("", engine::Localization::Get(key), std::move(ok));
    else if (ok)
        ok();  // nobody to show it to: the caller must not wait for an answer
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): callers move theirs in; it is called here when no box shows
void Reward(std::string_view key, int amount, UIMessageBoxGet::eGetType kind, PopupOpenLuckyBoxSub::OnClickOK ok) {
    const std::string text = engine::TextFormat::Format(engine::Localization::Get(key), amount);
    PopupManager* popups = PopupManager::instance;
    if (!popups || !popups->ShowMessageBoxGet("", text, kind, amount, ok)) {
        if (ok) ok();
    }
}
}  // namespace

PopupOpenLuckyBoxSub::ePrizeType PopupOpenLuckyBoxSub::KindOf(int roll) {
    return roll < 60 ? ePrizeType::Gold : roll < 90 ? ePrizeType::VornStone : ePrizeType::RemoveAd;
}

int PopupOpenLuckyBoxSub::PositionOf(const Chances& chances, int roll) {
    int sum = 0;
    for (size_t i = 0; i < chances.size(); ++i) {
        sum += chances[i];
        if (sum > roll) return int(i);
    }
    return 0;
}

PopupOpenLuckyBoxSub::Prize PopupOpenLuckyBoxSub::Roll(ePrizeType type, const Chances& chances) {
    Prize p;
    p.type = type;
    p.position = PositionOf(chances, engine::Random::Range(0, 100));
    const auto& values = type == ePrizeType::Gold ? goldValue : type == ePrizeType::VornStone ? vornstoneValue : removeAdValue;
    p.value = values[size_t(p.position)];
    return p;
}

PopupOpenLuckyBoxSub::Prize PopupOpenLuckyBoxSub::Draw(const Chances& gold, const Chances& vornstone,
                                                     const Chances& removeAd) {
    const ePrizeType type = KindOf(engine::Random::Range(0, 100));
    return Roll(type, type == ePrizeType::Gold ? gold : type == ePrizeType::VornStone ? vornstone : removeAd);
}

void PopupOpenLuckyBoxSub::EndViewAd(OnClickOK onClickOK) {
    Grant(Draw(goldChanceByAd, vornstoneChanceByAd, removeAdChanceByAd), std::move(onClickOK));
}

void PopupOpenLuckyBoxSub::PrizeProcess(ePrizeType type, const Chances& chanceArray, OnClickOK onClickOK) {
    Grant(Roll(type, chanceArray), std::move(onClickOK));
}

void PopupOpenLuckyBoxSub::Grant(const Prize& p, OnClickOK ok) {
    UserInfo& user = UserInfo::instance();
    switch (p.type) {
        case ePrizeType::Gold:
            user.SaveGoldToLocal(user.Gold() + p.value);
            Reward("PopupMSG05", p.value, UIMessageBoxGet::eGetType::Gold, std::move(ok));
            return;
        case ePrizeType::VornStone:
            user.SaveVornStoneToLocal(int(std::min<int64_t>(int64_t(user.VornStone()) + p.value, std::numeric_limits<int>::max())));
            Reward("PopupMSG06", p.value, UIMessageBoxGet::eGetType::VornStone, std::move(ok));
            return;
        case ePrizeType::RemoveAd:
            user.SetRemoveAdTime(p.value);
            SecurityPlayerPrefs::Save();  // a prize is kept even if the game closes on its message
            if (p.value > 60) {
                Simple("PopupMSG07", std::move(ok));
            } else if (PopupManager* popups = PopupManager::instance) {
                popups->ShowMessageBoxSimple("", engine::TextFormat::Format(engine::Localization::Get("PopupMSG08"), p.value), std::move(ok));
            } else if (ok) {
                ok();
            }
            return;
    }
}

void PopupOpenLuckyBoxSub::OnEnable() { luckyBoxCount = UserInfo::instance().LuckyBox(); }

void PopupOpenLuckyBoxSub::TakeOneBox() {
    UserInfo& user = UserInfo::instance();
    user.SaveLuckyBoxToLocal(std::max(0, user.LuckyBox() - 1));
    engine::SceneManager::BroadcastMessage("RefreshContents");
}

void PopupOpenLuckyBoxSub::OnClickViewAd() {
    if (luckyBoxCount <= 0) {
        Simple("PopupMSG03");
        return;
    }
    engine::Ref<PopupOpenLuckyBoxSub> self(this);
    VideoAd::instance().Setup(VideoAd::eType::OpenLuckyBox, [self] {
        // The box is opened even if the dialog went away while the video played; it was paid for.
        // Its prize and the box taken reach the disk in one save.
        SecurityPlayerPrefs::Batch opening;
        EndViewAd();
        TakeOneBox();
        if (PopupOpenLuckyBoxSub* dialog = self.Get()) dialog->Close();
    }, {});
}

void PopupOpenLuckyBoxSub::OnClickUseVornstone() {
    if (luckyBoxCount <= 0) {
        Simple("PopupMSG03");
        return;
    }
    UserInfo& user = UserInfo::instance();
    if (user.VornStone() < VORNSTONE_PRICE) {
        if (PopupManager* popups = PopupManager::instance)
            popups->ShowMessageBoxConfirm("", engine::Localization::Get("PopupMSG04"),
                                          [] { VideoAd::instance().Setup(VideoAd::eType::VornStone, {}, {}); });
        return;
    }
    // Paid first, so a VornStone prize lands on the balance after the price; the price, the
    // prize and the box taken reach the disk in one save.
    SecurityPlayerPrefs::Batch opening;
    user.SaveVornStoneToLocal(user.VornStone() - VORNSTONE_PRICE);
    Grant(Draw(goldChanceByVornstone, vornstoneChanceByVornstone, removeAdChanceByVornstone), {});
    TakeOneBox();
    Close();
}

void PopupOpenLuckyBoxSub::Close() {
    if (PopupManager* popups = PopupManager::instance)
        popups->Pop(gameObject());
    else
        engine::Object::Destroy(gameObject());
}

const engine::MessageTable* PopupOpenLuckyBoxSub::Messages() const {
    static const engine::MessageTable table = engine::MessageTable::Of<PopupOpenLuckyBoxSub>({
        {"OnClickViewAd", &PopupOpenLuckyBoxSub::OnClickViewAd},
        {"OnClickUseVornstone", &PopupOpenLuckyBoxSub::OnClickUseVornstone},
        {"Close", &PopupOpenLuckyBoxSub::Close},
    });
    return &table;
}

}  // namespace game
