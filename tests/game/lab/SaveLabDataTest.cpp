/*
 * Tests the lab's balance bar, which shows experience, VornStone and lucky boxes and writes
 * changes to the encrypted-style preferences store through its setters. Tests put balances in the
 * store first, because the bar reads them as it is created, and then compare its values, its label
 * texts and the store. The later tests cover what the bar starts: reward videos, leaving the lab
 * with the back key and opening the lucky box popup. Those that need a PopupManager create it
 * before the bar.
 */
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/services/RewardedVideoService.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITouchDispatcher.h"
#include "game/common/TorvaneSceneManager.h"
#include "game/persistence/PrefsKey.h"
#include "game/popups/PopupManager.h"
#include "game/lab/SaveLabData.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "game/platform/VideoAd.h"
#include "tests/support/EngineTest.h"

using game::PrefsKey;
using game::SaveLabData;
using game::SecurityPlayerPrefs;

namespace {

// The plain engine fixture brings no popup manager of its own here, so a test without one
// exercises the bar with nothing to show questions on.
class SaveLabDataTest : public testing_support::EngineTest {
protected:
    // The lab's balance bar: three labels, then the component wired to them as the template does.
    SaveLabData* MakeLab() {
        auto* go = engine::GameObject::Create("Lab");
        auto label = [&](const char* name) {
            return engine::GameObject::Create(name, go->transform())->AddComponent<engine::UILabel>();
        };
        engine::UILabel* exp = label("Exp");
        engine::UILabel* stone = label("VornStone");
        engine::UILabel* box = label("LuckyBox");
        // The scope lasts until the function returns, so the label pointers are set before
        // building ends. The bar can then fill its labels straight away, and callers read the
        // texts without running a frame.
        engine::BuildScope build;
        auto* lab = go->AddComponent<SaveLabData>();
        lab->nowExpLabel = exp;
        lab->nowVornStoneLabel = stone;
        lab->nowLuckyBoxLabel = box;
        return lab;
    }
};

// Large amounts are shortened and smaller ones get separators: 2500000 becomes 2500K, while 12345
// stays whole as 12,345. The box label shows the count against the limit of 6.
TEST_F(SaveLabDataTest, ShowsStoredBalancesWhenCreated) {
    SecurityPlayerPrefs::SetLong(PrefsKey::EXP, 2500000);
    SecurityPlayerPrefs::SetInt(PrefsKey::VornStone, 12345);
    SecurityPlayerPrefs::SetInt(PrefsKey::LuckyBox, 2);
    SaveLabData* lab = MakeLab();
    EXPECT_EQ(lab->NowExp(), 2500000);
    EXPECT_EQ(lab->nowExpLabel->text(), "2500K");
    EXPECT_EQ(lab->nowVornStoneLabel->text(), "12,345");
    EXPECT_EQ(lab->nowLuckyBoxLabel->text(), "2/6");
}

TEST_F(SaveLabDataTest, SettersShowKeepAndSaveWithCaps) {
    SaveLabData* lab = MakeLab();
    // Boxes and experience treat their caps differently. The bar keeps and shows all 8 boxes
    // although 6 are stored, while experience is cut to the cap in the bar as well.
    lab->SetNowLuckyBox(8);
    EXPECT_EQ(lab->NowLuckyBox(), 8);
    EXPECT_EQ(lab->nowLuckyBoxLabel->text(), "8/6");
    lab->SetNowExp(1000000000000LL);  // past the cap: the lab keeps and shows what is stored
    EXPECT_EQ(lab->NowExp(), 999999999999LL);
    // The shortened form cuts off rather than rounds: 999999999999 is just under 1000000M and
    // still reads 999999M.
    EXPECT_EQ(lab->nowExpLabel->text(), "999999M");
    lab->SetNowVornStone(999);
    engine::PlayerPrefs::Reload();  // flushed: a new process sees it
    EXPECT_EQ(SecurityPlayerPrefs::GetInt(PrefsKey::LuckyBox, 0), 6);
    EXPECT_EQ(SecurityPlayerPrefs::GetLong(PrefsKey::EXP, 0), 999999999999LL);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt(PrefsKey::VornStone, 0), 999);
}

TEST_F(SaveLabDataTest, RewardedVideoRefreshesTheBalanceWhenItFinishes) {
    // The video services are singletons that outlive a test, so both are reset before use. The
    // length of one second lets the 1.1 s run below reach the end of the video.
    engine::RewardedVideoService::instance().Reset();
    engine::RewardedVideoService::instance().length = 1.0;
    game::VideoAd::instance().Reset();
    SecurityPlayerPrefs::SetLong(PrefsKey::EXP, 4000);
    SaveLabData* lab = MakeLab();
    lab->ViewAdsForGold();  // no popups to ask on: the video shows at once
    RunFor(1.1);
    // The finished video pays 10000 on top of the stored 4000, and the bar must pick up the sum
    // without being created again.
    EXPECT_EQ(lab->NowExp(), 14000);
    EXPECT_EQ(lab->nowExpLabel->text(), "14,000");

    lab->ViewAdsForVornstone();
    // The bar is destroyed while its video is still playing, so the result arrives with no
    // component left to refresh. The balance is therefore read from the store.
    engine::Object::Destroy(lab->gameObject());
    RunFor(1.1);  // the lab is gone: the reward is still paid, nothing else to update
    EXPECT_EQ(SecurityPlayerPrefs::GetInt(PrefsKey::VornStone, 0), 120);
    engine::RewardedVideoService::instance().Reset();
}

TEST_F(SaveLabDataTest, BackKeyLeavesForTheMainMenuRememberingTheLab) {
    // The scenes are empty; their names are what matters, since the test looks at the active
    // scene's name and at the one remembered.
    engine::SceneManager::Register("Lab", [] {});
    engine::SceneManager::Register("MainMenu", [] {});
    engine::SceneManager::LoadSceneAsync("Lab");
    Step();
    // This is static and could hold a name from an earlier test; cleared, it can become Lab only
    // through the key press below.
    game::TorvaneSceneManager::PreviousScene.clear();
    engine::GameObject::Create("PopupManager")->AddComponent<game::PopupManager>();
    MakeLab();
    Step();  // the lab registers its back action before its first frame
    engine::UITouchDispatcher::PressBackKey();
    // The change of scene is asynchronous, so a second frame is run before the active scene is
    // checked.
    Step();
    Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainMenu");
    EXPECT_EQ(game::TorvaneSceneManager::PreviousScene, "Lab");
}

TEST_F(SaveLabDataTest, LuckyBoxPopupGoesOnThePopupStack) {
    // An empty prefab stands in for the real popup under the path the bar loads, so this checks
    // the stacking and not the popup's contents.
    engine::Resources::Register<engine::Prefab>("UI/Popup OpenLuckyBox", [] {
        return std::make_shared<engine::Prefab>("Popup OpenLuckyBox", [](engine::GameObject&) {});
    });
    auto* popups = engine::GameObject::Create("PopupManager")->AddComponent<game::PopupManager>();
    SaveLabData* lab = MakeLab();
    lab->OpenLuckyBox();
    // The popup must be on the stack as soon as the call returns, with no frame in between.
    ASSERT_EQ(popups->popupStack.size(), 1u);
    EXPECT_EQ(popups->popupStack.back()->name, "Popup OpenLuckyBox");
    engine::UITouchDispatcher::PressBackKey();
    // Several frames are run because the popup must be gone from the scene as well as from the
    // stack.
    Step(1.0 / 60, 3);
    EXPECT_TRUE(popups->popupStack.empty());  // the back key closes it rather than leaving the lab
    EXPECT_EQ(engine::GameObject::Find("Popup OpenLuckyBox"), nullptr);
}

}  // namespace
