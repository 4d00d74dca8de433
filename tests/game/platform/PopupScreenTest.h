#pragma once
#include <algorithm>
#include <string>
#include <string_view>

#include "content/templates/PopupTemplates.h"
#include "engine/services/RewardedVideoService.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"
#include "game/persistence/DateTimeText.h"
#include "game/persistence/UserInfo.h"
#include "game/platform/VideoAd.h"
#include "game/popups/PopupManager.h"
#include "game/popups/UIMessageBoxConfirm.h"
#include "game/popups/UIMessageBoxSimple.h"
#include "tests/engine/ui/UITestSupport.h"

namespace testing_support {

// A screen with the popup stack and the standard message boxes, a rewarded video of one second,
// a fresh profile and the date-time clock set at noon of a local day.
class PopupScreenTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        content::RegisterPopupTemplates();
        engine::Localization::LoadResource("Assetbundle/DataTable/Localization");
        game::UserInfo::ResetInstanceForTest();
        game::VideoAd::instance().Reset();
        video().Reset();
        video().length = 1.0;
        game::DateTimeText::SetNowForTest(Local("2026-03-10 12:00:00"));
        popups = engine::GameObject::Create("PopupManager", rootObject->transform())->AddComponent<game::PopupManager>();
        Step();
    }
    void TearDown() override {
        video().Reset();
        game::VideoAd::instance().Reset();
        game::DateTimeText::SetNowForTest(std::nullopt);
        engine::Localization::Clear();
        UITest::TearDown();
    }

    static engine::RewardedVideoService& video() { return engine::RewardedVideoService::instance(); }
    static game::DateTime Local(std::string_view text) { return *game::DateTimeText::ParseLocal(text); }
    static std::string Text(std::string_view key) { return engine::Localization::Get(key); }

    // The message of the top popup; empty with none open.
    std::string TopMessage() const {
        for (auto it = popups->popupStack.rbegin(); it != popups->popupStack.rend(); ++it) {
            if (!*it) continue;
            auto* box = (*it)->GetComponent<game::UIMessageBox>();
            return box && box->message ? box->message->text() : std::string();
        }
        return {};
    }
    size_t OpenPopups() const {
        return std::count_if(popups->popupStack.begin(), popups->popupStack.end(),
                             [](const auto& r) { return bool(r); });
    }
    // Answers the top message box with OK (or Cancel) and lets it go.
    void Answer(bool ok = true) {
        engine::GameObject* top = popups->popupStack.back().Get();
        if (auto* confirm = top->GetComponent<game::UIMessageBoxConfirm>())
            ok ? confirm->OnClickOK() : confirm->OnClickCancel();
        else if (auto* simple = top->GetComponent<game::UIMessageBoxSimple>())
            simple->OnClickOK();
        Step(1.0 / 60, 2);
    }
    void CloseAll() {
        while (OpenPopups() > 0) Answer(false);
    }
    // Lets a video on screen play to its end.
    void WatchVideo() { RunFor(1.1); }

    game::PopupManager* popups = nullptr;
};

}  // namespace testing_support
