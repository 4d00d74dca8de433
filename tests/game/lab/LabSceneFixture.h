#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "content/RegisterAll.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITouchDispatcher.h"
#include "game/lab/LabForSkill.h"
#include "game/lab/LabForUser.h"
#include "game/lab/LabForWeapon.h"
#include "game/lab/SaveLabData.h"
#include "game/persistence/DateTimeText.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "game/platform/VideoAd.h"
#include "game/popups/PopupManager.h"
#include "game/popups/UIMessageBox.h"
#include "game/popups/UIMessageBoxConfirm.h"
#include "game/popups/UIMessageBoxSimple.h"
#include "tests/support/EngineTest.h"

namespace lab_test {

// The shipped "Lab" scene on the manual clock and a settable date-time clock, with a fresh
// profile. Restart() stands for quitting and starting the game again: the process-wide lists
// and the profile are gone, the store and the wall clock remain.
class LabSceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::UITouchDispatcher::Reset();
        engine::UIRoot::SetScreenSize(1280, 720);
        game::DateTimeText::SetNowForTest(Local("2026-03-10 12:00:00"));
        ForgetProcess();
        content::RegisterAll();
        engine::Localization::LoadResource("Assetbundle/DataTable/Localization");
    }
    void TearDown() override {
        ForgetProcess();
        game::DateTimeText::SetNowForTest(std::nullopt);
        engine::Localization::Clear();
        engine::UITouchDispatcher::Reset();
        EngineTest::TearDown();
    }

    static void ForgetProcess() {
        game::LabForWeapon::ForgetWeaponListForTest();
        game::LabForUser::ForgetUpgradeListForTest();
        game::LabForSkill::ForgetSkillListForTest();
        game::UserInfo::ResetInstanceForTest();
        game::VideoAd::instance().Reset();
    }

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

    static game::DateTime Local(std::string_view text) { return *game::DateTimeText::ParseLocal(text); }
    static void AdvanceWallClock(int seconds) {
        game::DateTimeText::SetNowForTest(game::DateTimeText::Now() + std::chrono::seconds(seconds));
    }
    static std::string Text(std::string_view key) { return engine::Localization::Get(key); }

    size_t OpenPopups() const {
        size_t n = 0;
        for (const auto& p : popups->popupStack) n += p ? 1 : 0;
        return n;
    }
    std::string TopMessage() const {
        for (auto it = popups->popupStack.rbegin(); it != popups->popupStack.rend(); ++it)
            if (*it) {
                auto* box = (*it)->GetComponent<game::UIMessageBox>();
                return box && box->message ? box->message->text() : std::string();
            }
        return {};
    }
    // Answers the top message box (OK, or Cancel) and lets it go.
    void Answer(bool ok = true) {
        ASSERT_GT(OpenPopups(), 0u);
        engine::GameObject* top = popups->popupStack.back().Get();
        if (auto* confirm = top->GetComponent<game::UIMessageBoxConfirm>())
            ok ? confirm->OnClickOK() : confirm->OnClickCancel();
        else if (auto* simple = top->GetComponent<game::UIMessageBoxSimple>())
            simple->OnClickOK();
        Step(1.0 / 60, 2);
    }

    static void SetGold(int64_t gold) { game::SecurityPlayerPrefs::SetLong(game::PrefsKey::EXP, gold); }
    static void SetStones(int stones) { game::SecurityPlayerPrefs::SetInt(game::PrefsKey::VornStone, stones); }
    static int64_t StoredGold() { return game::SecurityPlayerPrefs::GetLong(game::PrefsKey::EXP, 0); }
    static int StoredStones() { return game::SecurityPlayerPrefs::GetInt(game::PrefsKey::VornStone, 0); }

    game::LabForWeapon* weapons = nullptr;
    game::LabForUser* stats = nullptr;
    game::LabForSkill* skills = nullptr;
    game::SaveLabData* balances = nullptr;
    game::PopupManager* popups = nullptr;
};

}  // namespace lab_test
