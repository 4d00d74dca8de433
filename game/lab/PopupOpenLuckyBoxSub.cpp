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


// Both buttons test this count, which is read when the dialog is enabled and not updated by
// TakeOneBox.
void PopupOpenLuckyBoxSub::OnEnable() { luckyBoxCount = UserInfo::instance().LuckyBox(); }

void PopupOpenLuckyBoxSub::TakeOneBox() {
    UserInfo& user = UserInfo::instance();
    // Stays at zero when no box is left, so the stored count cannot turn negative.
    user.SaveLuckyBoxToLocal(std::max(0, user.LuckyBox() - 1));
    // PopupOpenLuckyBox has this name in its message table and redraws its shelf.
    engine::SceneManager::BroadcastMessage("RefreshContents");
}

void PopupOpenLuckyBoxSub::OnClickViewAd() {
    if (luckyBoxCount <= 0) {
        Simple("PopupMSG03");
        return;
    }
    engine::Ref<PopupOpenLuckyBoxSub> self(this);
    VideoAd::instance().Setup(VideoAd::eType::OpenLuckyBox,
                              [self] {
                                  // The box is opened even if the dialog went away while the video played; it was paid for.
                                  // Its prize and the box taken reach the disk in one save.
                                  SecurityPlayerPrefs::Batch opening;
                                  EndViewAd();
                                  TakeOneBox();
                                  if (PopupOpenLuckyBoxSub* dialog = self.Get()) dialog->Close();
                              },
                              {});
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
