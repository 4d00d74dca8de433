#pragma once
#include <chrono>
#include <string_view>

#include "content/RegisterAll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/lab/LabForSkill.h"
#include "game/lab/LabForUser.h"
#include "game/lab/LabForWeapon.h"
#include "game/lab/SaveLabData.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "tests/game/platform/PopupScreenTest.h"

namespace lab_test {

// The shipped "Lab" scene with the popup screen's clocks, texts and fresh profile. Restart()
// stands for quitting and starting the game again: the process-wide lists and the profile are
// gone, the store and the wall clock remain.
class LabSceneTest : public testing_support::PopupScreenTest {
protected:
    void SetUp() override {
        PopupScreenTest::SetUp();
        ForgetProcess();
        content::RegisterAll();
    }
    void TearDown() override {
        ForgetProcess();
        PopupScreenTest::TearDown();
    }

    static void ForgetProcess() {
        game::LabForWeapon::ForgetWeaponListForTest();
        game::LabForUser::ForgetUpgradeListForTest();
        game::LabForSkill::ForgetSkillListForTest();
        game::UserInfo::ResetInstanceForTest();
        game::VideoAd::instance().Reset();
    }

    // Loads the scene; the popup screen's own objects go with the old scene.
    void Open(std::string_view scene = "Lab") {
        engine::SceneManager::LoadSceneAsync(scene);
        Step(1.0 / 60, 3);
        weapons = engine::FindObjectOfType<game::LabForWeapon>(true);
        stats = engine::FindObjectOfType<game::LabForUser>(true);
        skills = engine::FindObjectOfType<game::LabForSkill>(true);
        balances = engine::FindObjectOfType<game::SaveLabData>(true);
        popups = game::PopupManager::instance;
        ASSERT_TRUE(weapons && stats && skills && balances && popups);
    }
    void Restart(std::string_view scene = "Lab") {
        ForgetProcess();
        Open(scene);
    }

    static void AdvanceWallClock(int seconds) {
        game::DateTimeText::SetNowForTest(game::DateTimeText::Now() + std::chrono::seconds(seconds));
    }
    static void SetGold(int64_t gold) { game::SecurityPlayerPrefs::SetLong(game::PrefsKey::EXP, gold); }
    static void SetStones(int stones) { game::SecurityPlayerPrefs::SetInt(game::PrefsKey::VornStone, stones); }
    static int64_t StoredGold() { return game::SecurityPlayerPrefs::GetLong(game::PrefsKey::EXP, 0); }
    static int StoredStones() { return game::SecurityPlayerPrefs::GetInt(game::PrefsKey::VornStone, 0); }

    game::LabForWeapon* weapons = nullptr;
    game::LabForUser* stats = nullptr;
    game::LabForSkill* skills = nullptr;
    game::SaveLabData* balances = nullptr;
};

}  // namespace lab_test
