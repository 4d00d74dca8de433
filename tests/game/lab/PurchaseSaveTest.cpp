#include <cerrno>
#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Random.h"
#include "engine/io/PlayerPrefs.h"
#include "game/data/DataTableUpgrade.h"
#include "game/lab/PlayerUpgradePopup.h"
#include "game/lab/PopupOpenLuckyBox.h"
#include "game/lab/PopupOpenLuckyBoxSub.h"
#include "game/lab/PopupReduceRemainingTime.h"
#include "game/lab/SkillUpgradePopup.h"
#include "game/lab/UpgradePopup.h"
#include "tests/game/lab/LabSceneFixture.h"

using engine::PlayerPrefs;
using game::PrefsKey;
using game::SecurityPlayerPrefs;

namespace {

// Everything the store holds, as stored.
using Store = std::map<std::string, std::string>;

Store Snapshot() {
    Store s;
    PlayerPrefs::ForEach([&](const PlayerPrefs::EntryView& e) {
        s[std::string(e.key)] = e.kind == 's'   ? std::string(e.s)
                                : e.kind == 'i' ? std::to_string(e.i)
                                                : std::to_string(e.f);
    });
    return s;
}

// A game killed in the middle of a purchase starts again from the last save that reached the
// disk. Each kind of spending is made with every save from the n-th on failing, as if the game
// died there: what is on disk afterwards must be the whole store from before it, or the whole
// store it meant to leave, never the price without what it bought or the other way round.
class PurchaseSaveTest : public lab_test::LabSceneTest {
protected:
    struct Kind {
        const char* name;
        const char* scene;
        std::function<void()> prepare;  // the balances (and timers) it starts from, before the lab opens
        std::function<void()> buy;      // the purchase, as the player makes it
    };

    void TearDown() override {
        PlayerPrefs::FailForTest(PlayerPrefs::Step::Write, 0);
        LabSceneTest::TearDown();
    }

    // The store on disk before the purchase, with the lab open on it.
    Store Prepare(const Kind& kind) {
        SecurityPlayerPrefs::DeleteAll();
        kind.prepare();
        Restart(kind.scene);
        EXPECT_TRUE(PlayerPrefs::Save());
        engine::Random::InitState(7);  // the same lucky-box prize every time
        return Snapshot();
    }

    static void StoreTimer(std::string_view key, int seconds) {
        SecurityPlayerPrefs::SetString(key, game::DateTimeText::ToLocalText(game::DateTimeText::Now() +
                                                                            std::chrono::seconds(seconds)));
    }

    game::PopupOpenLuckyBoxSub* OpenLuckyBoxDialog() {
        balances->OpenLuckyBox();
        Step();
        auto* shelf = popups->popupStack.back()->GetComponent<game::PopupOpenLuckyBox>();
        if (!shelf) return nullptr;
        shelf->OnClickItem();
        Step();
        return popups->popupStack.back()->GetComponent<game::PopupOpenLuckyBoxSub>();
    }
    game::PopupReduceRemainingTime* ReducePopup() const {
        return engine::FindObjectOfType<game::PopupReduceRemainingTime>(true);
    }
    static int Index(std::string_view code) {
        const auto& list = game::LabForWeapon::weaponList();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].code == code) return int(i);
        return -1;
    }
};

TEST_F(PurchaseSaveTest, EveryPurchaseReachesTheDiskWholeOrNotAtAll) {
    const int hp = game::DataTableUpgrade::HP;
    const Kind kinds[] = {
        {"weapon", "Lab", [] { SetGold(100000); },
         [&] {
             weapons->Buy(Index("SMG_A01"));
             Answer();
         }},
        {"weapon grade", "Lab", [] { SetGold(100000); },
         [&] {
             weapons->ShowUpgradePopup(Index("AR_A01"));
             weapons->upgradePopup->Upgrade();
         }},
        {"weapon grades for VornStone", "Lab",
         [] {
             SetGold(1000000);
             SetStones(10);
         },
         [&] {
             weapons->ShowUpgradePopup(Index("AR_A01"));
             weapons->upgradePopup->MaxUpgrade();
             Answer();
         }},
        {"stat grade", "LabPlayer", [] { SetGold(100000); },
         [&] {
             stats->Upgrade(hp);
             stats->upgradePopup->Upgrade();
         }},
        {"stat grades for VornStone", "LabPlayer",
         [] {
             SetGold(50000);
             SetStones(10);
         },
         [&] {
             stats->Upgrade(hp);
             stats->upgradePopup->MaxUpgrade();
             Answer();
         }},
        {"skill grade", "LabSkill", [] { SetGold(100000); },
         [&] {
             skills->ShowKickUpgradePopup();
             skills->upgradePopup->Upgrade();
         }},
        {"time off for VornStone", "LabSkill",
         [] {
             SetStones(15);
             StoreTimer(PrefsKey::UpgradeRemainingTime_Rocket, 3600);
         },
         [&] {
             skills->OnClickReduceRemainingTime(0);
             ReducePopup()->UseVornstoneA();
         }},
        {"time off for a video", "LabSkill", [] { StoreTimer(PrefsKey::UpgradeRemainingTime_Rocket, 7200); },
         [&] {
             skills->OnClickReduceRemainingTime(0);
             ReducePopup()->ViewAd();
             WatchVideo();
         }},
        {"lucky box for VornStone", "Lab",
         [] {
             SetStones(200);
             SecurityPlayerPrefs::SetInt(PrefsKey::LuckyBox, 1);
         },
         [&] {
             if (auto* dialog = OpenLuckyBoxDialog()) dialog->OnClickUseVornstone();
         }},
        {"lucky box for a video", "Lab", [] { SecurityPlayerPrefs::SetInt(PrefsKey::LuckyBox, 1); },
         [&] {
             if (auto* dialog = OpenLuckyBoxDialog()) dialog->OnClickViewAd();
             WatchVideo();
         }},
    };
    constexpr int kMostSaves = 4;  // above the saves any one purchase made when each step saved alone
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const Store before = Prepare(kind);
        kind.buy();
        const Store meant = Snapshot();
        ASSERT_NE(meant, before) << "the purchase changed nothing";
        PlayerPrefs::Reload();
        EXPECT_EQ(Snapshot(), meant) << "the purchase did not reach the disk by itself";

        for (int n = 0; n < kMostSaves; ++n) {
            SCOPED_TRACE(n);
            Prepare(kind);
            PlayerPrefs::FailForTest(PlayerPrefs::Step::Write, EIO, n);
            testing::internal::CaptureStderr();
            kind.buy();
            testing::internal::GetCapturedStderr();
            PlayerPrefs::FailForTest(PlayerPrefs::Step::Write, 0);
            PlayerPrefs::Reload();
            const Store disk = Snapshot();
            EXPECT_TRUE(disk == before || disk == meant) << "the disk holds part of the purchase";
            if (n == 0) {
                EXPECT_EQ(disk, before);
            }
        }
    }
}

}  // namespace
