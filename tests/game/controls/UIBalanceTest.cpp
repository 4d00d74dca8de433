/*
 * Exercises the options popup from both the menu and a running battle, together with its
 * accessibility page, the HUD layout editor it opens and a separate chooser of screen sizes. The
 * tests build the popup from its prefab, set values on its controls, and then compare the static
 * and singleton game state with what PlayerPrefs holds. To imitate a new start they reload the
 * prefs and reset the singletons, so that the values can only come back from storage. Much of the
 * state touched here is process-wide: screen size, language, prefs, touch dispatch and pause. The
 * fixtures therefore set it before a test and put it back afterwards.
 */
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/PauseStack.h"
#include "engine/ui/UIButton.h"
#include "game/popups/UIMessageBoxConfirm.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/ColorCorrectionCurves.h"
#include "engine/render/Screen.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UITouchDispatcher.h"
#include "game/controls/FPSCamera.h"
#include "game/controls/UIBalance.h"
#include "game/controls/UIOptionAccessibility.h"
#include "game/hud/HudLayoutEditor.h"
#include "game/weapons/CrossHair.h"
#include "game/controls/UIOptionScreen.h"
#include "game/common/LocalTexts.h"
#include "game/popups/PopupManager.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using engine::PlayerPrefs;

// Screen sizes are process-wide; the next suite expects the usual window.
void RestoreScreen() {
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    int w, h;
    bool full;
    // The outputs are ignored on purpose: the call takes a request that a test may have left
    // pending, so that the next suite does not receive it.
    engine::Screen::TakeResolutionRequest(w, h, full);
}
using game::BalanceManager;
using game::UIBalance;
using game::UserInfo;

// Runs on top of the battle flow fixture, so one test can load a stage while the others stay in
// the menu. SetUp prepares the base first and TearDown finishes with it, which keeps the engine
// available while this class restores its own state.
class UIBalanceTest : public flow_test::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::UITouchDispatcher::Reset();
        engine::UIRoot::SetScreenSize(1280, 720);
        ASSERT_TRUE(game::LoadLocalTexts());
        engine::Localization::SetLanguage("English");
        // This is static and outlives a test. Zero makes the next resolution change remember the
        // current window; a size kept from an earlier test would be scaled instead.
        UIBalance::DeviceDefaultResolution = glm::ivec2(0);
    }
    void TearDown() override {
        RestoreScreen();
        engine::Localization::Clear();
        engine::UITouchDispatcher::Reset();
        FlowTest::TearDown();
    }

    // The popup as the menu has it: under a UI root of its own.
    UIBalance* MenuOptions() {
        // The root is made once per test and shared by later calls, so a second call gives a
        // second popup beside the first. A prefab that fails to load gives null.
        if (!menuRoot) {
            menuRoot = engine::GameObject::Create("UI Root");
            menuRoot->AddComponent<engine::UIRoot>()->activeHeight = 720;
        }
        auto prefab = engine::Resources::Load<engine::Prefab>("Study_Prefabs/Popup Option");
        return prefab ? prefab->Instantiate(menuRoot->transform())->GetComponent<UIBalance>() : nullptr;
    }

    // Null at the start of each test, because gtest constructs a new fixture object for each one.
    engine::GameObject* menuRoot = nullptr;
};

TEST_F(UIBalanceTest, FirstStartShowsTheDefaults) {
    UIBalance* options = MenuOptions();
    ASSERT_TRUE(options);
    // The slider covers sensitivities from 0.1 to 0.3, so the default of 0.2 sits at (0.2 - 0.1) /
    // 0.2 = 0.5.
    EXPECT_FLOAT_EQ(game::FPSCamera::sensitivity, 0.2f);
    EXPECT_FLOAT_EQ(options->rotateSpeed->value(), 0.5f);
    EXPECT_FLOAT_EQ(game::FPSCamera::magneticWeight, 1.0f);
    EXPECT_FLOAT_EQ(options->aimAssist->value(), 1.0f);
    EXPECT_FLOAT_EQ(options->frameSkip->value(), 1.0f);
    EXPECT_EQ(options->controlUI->value(), "UI1");
    EXPECT_EQ(options->selectLanguage->value(), "English");
    EXPECT_EQ(options->resolution->value(), "High");
    EXPECT_TRUE(options->autoKick->value());
    EXPECT_TRUE(options->flashshot->value());
    EXPECT_TRUE(options->screenEffect->value());
    EXPECT_TRUE(options->controlUI_Images[0]->activeSelf());
    EXPECT_FALSE(options->controlUI_Images[1]->activeSelf());
    // Resume and Exit belong to a battle; the desktop bindings popup is not part of this build.
    EXPECT_FALSE(options->transform()->Find("Popup/ResumeButton")->gameObject()->activeSelf());
    EXPECT_FALSE(options->transform()->Find("Popup/ExitButton")->gameObject()->activeSelf());
    // Tied to whether the prefab can be loaded, so the check holds with or without the desktop
    // popup: the button shows exactly when there is something to open.
    EXPECT_EQ(options->controlsButton->activeSelf(),
              engine::Resources::Load<engine::Prefab>(UIBalance::kDesktopControlsPath) != nullptr);
}

TEST_F(UIBalanceTest, SettingsAreSavedOnCloseAndReadBack) {
    // Needed before the screen effect toggle is changed, since the test watches this component go
    // off and later on again.
    auto* effect = engine::GameObject::Create("Camera")->AddComponent<engine::ColorCorrectionCurves>();
    UIBalance* options = MenuOptions();
    options->OpenPopup();
    options->rotateSpeed->SetValue(1.0f);
    options->aimAssist->SetValue(0.25f);
    options->frameSkip->SetValue(0.5f);
    options->controlUI->SetValue("UI2");
    options->autoKick->SetValue(false);
    options->screenEffect->SetValue(false);
    EXPECT_FALSE(effect->enabled());
    options->selectLanguage->SetValue("Japanese");
    // Picked through the popup's own list and not by a literal, because the line before has just
    // switched the texts to Japanese. Index 2 is the lowest level, read back further down as "低".
    options->resolution->SetValue(options->strResolution[2]);
    // A full slider gives 0.1 + 1.0 * 0.2 = 0.3. The frame slider runs from 30 to 60 in the same
    // way, so 0.5 gives 30 + 0.5 * 30 = 45.
    EXPECT_FLOAT_EQ(game::FPSCamera::sensitivity, 0.3f);
    EXPECT_FLOAT_EQ(game::FPSCamera::magneticWeight, 0.25f);
    EXPECT_EQ(UserInfo::instance().ingameTargetFrame, 45);
    EXPECT_EQ(BalanceManager::instance().nowUI, BalanceManager::CONTROL_UI::UI2);
    EXPECT_EQ(UserInfo::instance().nowResolution, 2);
    options->ClosePopup();

    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("RotateSensitivity"), 0.3f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("AimAssist"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetInt("FrameSkip"), 45);
    // The layout is stored as a zero-based index, so UI2 is 1. Toggles are stored as 0 or 1, and
    // Flashshot, which this test leaves alone, is expected in the store with its default of on.
    EXPECT_EQ(PlayerPrefs::GetInt("ControlUI"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "Japanese");
    EXPECT_EQ(PlayerPrefs::GetInt("AutoKick"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Flashshot"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ScreenEffect"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Resolution"), 2);

    // What was flushed is what a fresh process reads.
    PlayerPrefs::Reload();
    // Without these resets the new popup could show values still held in memory, and the test
    // would pass even if nothing had been stored.
    UserInfo::ResetInstanceForTest();
    BalanceManager::ResetInstanceForTest();
    UIBalance* again = MenuOptions();
    EXPECT_FLOAT_EQ(again->rotateSpeed->value(), 1.0f);
    EXPECT_FLOAT_EQ(again->aimAssist->value(), 0.25f);
    EXPECT_FLOAT_EQ(again->frameSkip->value(), 0.5f);
    EXPECT_EQ(again->controlUI->value(), "UI2");
    EXPECT_FALSE(again->autoKick->value());
    EXPECT_FALSE(again->screenEffect->value());
    EXPECT_EQ(again->resolution->value(), "低");
    // The first popup is still alive although the singletons behind it were replaced. Its controls
    // must reach the new instance, which a reference kept from before the reset would not do.
    options->frameSkip->SetValue(1.0f);
    EXPECT_EQ(UserInfo::instance().ingameTargetFrame, 60);
    options->screenEffect->SetValue(true);
    EXPECT_TRUE(effect->enabled());
}

TEST_F(UIBalanceTest, StoredValuesOutOfRangeAreReadBackInRange) {
    // NaN compares false with everything, so a clamp made of plain comparisons can let it through.
    // The third row expects the defaults 0.2 and 1.0 for it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float rotate, aim;
        int layout, frame, resolution, flag;
        float wantRotate, wantAim;
        int wantLayout, wantFrame, wantResolution;
        bool wantFlag;
    };
    // Each row holds six stored values, then the six expected after loading. Sensitivity and aim
    // assist are clamped to their nearest end, 5.0 to 0.3 and -1.0 to 0.1, while a layout or
    // resolution index outside the list falls back to 0. Frame rates land on 30, 45 or 60: 50
    // becomes 45 and 1000 becomes 60. A flag of 2 reads as off. The last row shows that valid
    // values pass unchanged.
    for (Case c : {Case{5.0f, 3.0f, 7, 1000, 9, 2, 0.3f, 1.0f, 0, 60, 0, false},
                   Case{-1.0f, -2.0f, -1, 0, -3, 1, 0.1f, 0.0f, 0, 30, 0, true},
                   Case{nan, nan, 2, 50, 1, 0, 0.2f, 1.0f, 2, 45, 1, false},
                   Case{0.15f, 0.5f, 1, std::numeric_limits<int>::max(), 2, 1, 0.15f, 0.5f, 1, 60, 2, true}}) {
        // The stored frame rate differs in each row, so it is enough to tell which one failed.
        SCOPED_TRACE(c.frame);
        PlayerPrefs::SetFloat("RotateSensitivity", c.rotate);
        PlayerPrefs::SetFloat("AimAssist", c.aim);
        PlayerPrefs::SetInt("ControlUI", c.layout);
        PlayerPrefs::SetInt("FrameSkip", c.frame);
        PlayerPrefs::SetInt("Resolution", c.resolution);
        PlayerPrefs::SetInt("AutoKick", c.flag);
        // Building the popup is what loads the prefs, so they have to be written before this call.
        UIBalance* options = MenuOptions();
        EXPECT_FLOAT_EQ(game::FPSCamera::sensitivity, c.wantRotate);
        EXPECT_FLOAT_EQ(game::FPSCamera::magneticWeight, c.wantAim);
        EXPECT_EQ(int(BalanceManager::instance().nowUI), c.wantLayout);
        EXPECT_EQ(UserInfo::instance().ingameTargetFrame, c.wantFrame);
        EXPECT_EQ(UserInfo::instance().nowResolution, c.wantResolution);
        EXPECT_EQ(UserInfo::instance().useAutoKick, c.wantFlag);
        // These bounds also catch a slider left at NaN, since both comparisons would then be
        // false.
        EXPECT_GE(options->rotateSpeed->value(), 0.0f);
        EXPECT_LE(options->rotateSpeed->value(), 1.0f);
        // The popup is removed and a frame is run before the next row stores its values and builds
        // its own.
        engine::Object::Destroy(options->gameObject());
        Step();
    }
}

TEST_F(UIBalanceTest, ResolutionLevelsScaleTheDeviceSizeAndFollowTheLanguage) {
    // The device size has to be in place before the first change of level, which is when it is
    // remembered.
    engine::Screen::width = 1920;
    engine::Screen::height = 1080;
    UIBalance* options = MenuOptions();
    options->OpenPopup();
    struct Case {
        int level, w, h;
    };
    int w = 0, h = 0;
    bool full = false;
    // The first change remembers the device size; later ones scale that, not the last choice.
    for (Case c : {Case{2, 640, 360}, Case{1, 960, 540}, Case{0, 1920, 1080}}) {
        SCOPED_TRACE(c.level);
        options->resolution->SetValue(options->strResolution[c.level]);
        ASSERT_TRUE(engine::Screen::TakeResolutionRequest(w, h, full));
        EXPECT_EQ(glm::ivec2(w, h), glm::ivec2(c.w, c.h));
        // Plays the part of the window obeying the request. After the first row the screen is 640
        // x 360, so code that scaled the current size would ask for 320 x 180 at level 1 instead
        // of 960 x 540.
        engine::Screen::width = w;
        engine::Screen::height = h;
    }
    options->selectLanguage->SetValue("Russian");
    EXPECT_EQ(engine::Localization::language(), "Russian");
    // The entries are replaced by their translations while the choice stays at level 0, so the
    // shown value changes from the English to the Russian word for the same level.
    EXPECT_EQ(options->resolution->items, (std::vector<std::string>{"Высокое", "Среднее", "Низкое"}));
    EXPECT_EQ(options->resolution->value(), "Высокое");
    // The labels on show switch with it.
    auto* title = options->transform()->Find("Popup/Anchor Center/Title")->gameObject()->GetComponent<engine::UILabel>();
    EXPECT_EQ(title->text(), "Настройки");
}

TEST_F(UIBalanceTest, InBattleTheOptionsPauseEverythingUntilClosed) {
    ASSERT_TRUE(LoadMain(1));
    bm()->godMode = true;
    RunFor(2.5);
    game::InGameUIBase* hud = game::InGameUIBase::Of(info()->inGameUIBase);
    auto prefab = engine::Resources::Load<engine::Prefab>("Study_Prefabs/Popup Option");
    // Placed under the HUD and not under a menu root. SetupInGame is then what brings up the
    // battle buttons that the menu keeps hidden.
    auto* options = prefab->Instantiate(hud->transform())->GetComponent<UIBalance>();
    options->SetupInGame(hud);
    EXPECT_TRUE(options->transform()->Find("Popup/ResumeButton")->gameObject()->activeSelf());

    options->OpenPopup();
    EXPECT_TRUE(engine::PauseStack::paused());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    // Both clocks are sampled after the popup has opened, so the comparison covers only time spent
    // paused.
    const int clock = hud->nowStageTime;
    const float gameTime = engine::Time::time;
    // Long enough to mean something: once the popup is closed, the same stage clock is expected to
    // drop within 2.5.
    RunFor(3.0);
    EXPECT_EQ(hud->nowStageTime, clock);
    EXPECT_EQ(engine::Time::time, gameTime);

    // The frame cap applies at once in battle.
    options->frameSkip->SetValue(0.0f);
    EXPECT_EQ(engine::Application::targetFrameRate, 30);

    // The back key closes the options, which lets time run and stores the settings.
    engine::UITouchDispatcher::PressBackKey();
    Step();
    EXPECT_FALSE(options->isOpen());
    EXPECT_FALSE(engine::PauseStack::paused());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    // The slider's lower end is 30. Closing by the back key has to save just as ClosePopup does.
    EXPECT_EQ(PlayerPrefs::GetInt("FrameSkip"), 30);
    RunFor(2.5);
    EXPECT_LT(hud->nowStageTime, clock);

    // Exit asks first; OK leaves for the menu.
    options->OpenPopup();
    engine::GameObject* exit = options->transform()->Find("Popup/ExitButton")->gameObject();
    exit->GetComponent<engine::UIButton>()->OnClick();
    auto* confirm = engine::FindObjectOfType<game::UIMessageBoxConfirm>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->message->text(), engine::Localization::Get("Msg_ReturnMainMenu"));
    // An empty scene under the menu's name gives the exit a target to load, without building the
    // real menu.
    engine::SceneManager::Register("MainMenu", [] {});
    confirm->OnClickOK();
    // Checked before any frame runs: the pause must end with the confirmation itself, or the menu
    // would begin with time stopped. The scene's name is looked at only after two frames.
    EXPECT_FALSE(engine::PauseStack::paused());
    Step(1.0 / 60.0, 2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainMenu");
}


// The crosshair, zoom and flash page: each control changes the profile, is stored at once and
// shows on the page's crosshair; the colours go round, the size stops at its ends.
TEST_F(UIBalanceTest, TheCrosshairAndFlashPageStoresEachChangeAtOnce) {
    UIBalance* options = MenuOptions();
    options->OpenPopup();
    // Takes any component, so it serves both the popup and the page. A failed assertion leaves
    // only this lambda, and the test goes on after it.
    auto click = [](engine::Component* in, const char* name) {
        engine::Transform* t = in->transform()->Find(name);
        ASSERT_TRUE(t) << name;
        t->gameObject()->GetComponent<engine::UIButton>()->OnClick();
    };
    click(options, "Accessibility");
    auto* page = engine::FindObjectOfType<game::UIOptionAccessibility>();
    ASSERT_TRUE(page && page->preview);
    Step();  // the page's crosshair wakes

    // The expected state after pressing the button. Rows build on one another, so they cannot be
    // reordered or removed singly.
    struct Case {
        const char* button;
        int color, size;
        bool toggle, damage, stim;
    };
    // Valid only until ResetInstanceForTest below; after that the test asks for the instance
    // again.
    const UserInfo& user = UserInfo::instance();
    // Going back from colour 0 wraps to 4, and going on from 4 returns to 0. Size moves in steps
    // of 25: 100, 125, 100, 75, 50, and another press at 50 changes nothing.
    for (const Case c :
         {Case{"Access_CrossHairColorBack", 4, 100, false, true, true},
          Case{"Access_CrossHairColorOn", 0, 100, false, true, true},
          Case{"Access_CrossHairColorOn", 1, 100, false, true, true},
          Case{"Access_CrossHairSizeOn", 1, 125, false, true, true},
          Case{"Access_CrossHairSizeBack", 1, 100, false, true, true},
          Case{"Access_CrossHairSizeBack", 1, 75, false, true, true},
          Case{"Access_CrossHairSizeBack", 1, 50, false, true, true},
          Case{"Access_CrossHairSizeBack", 1, 50, false, true, true}, Case{"Access_ZoomValue", 1, 50, true, true, true},
          Case{"Access_DamageFlashValue", 1, 50, true, false, true},
          Case{"Access_StimFlashValue", 1, 50, true, false, false}}) {
        SCOPED_TRACE(c.button);
        click(page, c.button);
        EXPECT_EQ(user.crossHairColor, c.color);
        EXPECT_EQ(user.crossHairSize, c.size);
        EXPECT_EQ(user.useZoomToggle, c.toggle);
        EXPECT_EQ(user.useDamageFlash, c.damage);
        EXPECT_EQ(user.useStimFlash, c.stim);
        // Read while the popup is still open, so these values cannot come from the saving done on
        // close.
        EXPECT_EQ(PlayerPrefs::GetInt("CrossHairColor"), c.color);
        EXPECT_EQ(PlayerPrefs::GetInt("CrossHairSize"), c.size);
        EXPECT_EQ(PlayerPrefs::GetInt("ZoomToggle"), c.toggle ? 1 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt("DamageFlash"), c.damage ? 1 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt("StimFlash"), c.stim ? 1 : 0);
        // The conversion to vec3 leaves alpha out of the comparison. The scale is the percentage
        // over 100, so 75 gives 0.75.
        EXPECT_EQ(glm::vec3(page->preview->left->color), game::CrossHair::kPalette[size_t(c.color)]);
        EXPECT_FLOAT_EQ(page->preview->left->transform()->localScale.x, float(c.size) / 100.0f);
    }
    EXPECT_EQ(page->zoomLabel->text(), engine::Localization::Get("Access_ZoomToggle"));
    EXPECT_EQ(page->sizeLabel->text(), "50 %");

    // A new start reads them back with the other options.
    PlayerPrefs::Reload();
    UserInfo::ResetInstanceForTest();
    // Static, so the profile can be filled from the prefs without any popup being built.
    UIBalance::LoadOptions();
    EXPECT_EQ(UserInfo::instance().crossHairColor, 1);
    EXPECT_EQ(UserInfo::instance().crossHairSize, 50);
    EXPECT_TRUE(UserInfo::instance().useZoomToggle);
    EXPECT_FALSE(UserInfo::instance().useStimFlash);

    // The layout's picture opens the edit mode of the chosen layout.
    options->controlUI->SetValue("UI3");
    click(options, "ArrangeHud");
    Step();
    auto* editor = engine::FindObjectOfType<game::HudLayoutEditor>();
    ASSERT_TRUE(editor);
    // Layouts count from zero, so "UI3" is 2, while the title shows the name as the list does.
    EXPECT_EQ(editor->layout(), 2);
    EXPECT_EQ(editor->titleLabel->text(), engine::TextFormat::Format(engine::Localization::Get("HudEdit_Title"), "UI3"));
}

}  // namespace

namespace {

// Needs no battle flow or texts, only the engine and the window size put back afterwards.
class UIOptionScreenTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        RestoreScreen();
        EngineTest::TearDown();
    }
};

TEST_F(UIOptionScreenTest, OffersTheDeviceSizeAndCommonWidthsAtTheScreensAspect) {
    engine::Screen::width = 1920;
    engine::Screen::height = 1080;
    auto* go = engine::GameObject::Create("Resolution");
    // The widget and the list go on first, because the chooser looks for the list on its own
    // object and fills it as soon as it is added.
    go->AddComponent<engine::UIWidget>();
    go->AddComponent<engine::UIPopupList>();
    auto* chooser = go->AddComponent<game::UIOptionScreen>();
    ASSERT_TRUE(chooser->list);
    EXPECT_EQ(PlayerPrefs::GetInt("DeviceWidth"), 1920);
    EXPECT_EQ(PlayerPrefs::GetInt("DeviceHeight"), 1080);
    // Heights follow the screen's aspect: 1280 * 1080 / 1920 = 720 and 2560 * 1080 / 1920 = 1440.
    // The device's own size comes first and carries the mark.
    EXPECT_EQ(chooser->list->items, (std::vector<std::string>{"1920 x 1080[Default]", "1280 x 720", "2560 x 1440"}));
    EXPECT_EQ(chooser->list->value(), "1920 x 1080[Default]");
    int w = 0, h = 0;
    bool full = false;
    EXPECT_FALSE(engine::Screen::TakeResolutionRequest(w, h, full));  // the current size asks for nothing

    chooser->list->SetValue("1280 x 720");
    ASSERT_TRUE(engine::Screen::TakeResolutionRequest(w, h, full));
    EXPECT_EQ(glm::ivec2(w, h), glm::ivec2(1280, 720));

    // Later runs keep the first run's device size, and offer the widths at today's aspect.
    engine::Screen::width = 1280;
    engine::Screen::height = 960;
    auto* again = engine::GameObject::Create("Resolution2");
    again->AddComponent<engine::UIWidget>();
    auto* list = again->AddComponent<engine::UIPopupList>();
    again->AddComponent<game::UIOptionScreen>();
    // At 1280 x 960 the same widths give 1280 * 960 / 1280 = 960 and 2560 * 960 / 1280 = 1920. The
    // marked entry does not follow, as it comes from the stored device size.
    EXPECT_EQ(list->items, (std::vector<std::string>{"1920 x 1080[Default]", "1280 x 960", "2560 x 1920"}));
    EXPECT_EQ(list->value(), "1280 x 960");
    game::UIOptionScreen::SetupResolution();
    // The request must use the height for the present aspect, 960, and not the 720 that went with
    // this width when it was picked earlier.
    ASSERT_TRUE(engine::Screen::TakeResolutionRequest(w, h, full));
    EXPECT_EQ(glm::ivec2(w, h), glm::ivec2(1280, 960));
}

}  // namespace
