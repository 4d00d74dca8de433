/*
 * Runs the options popup: it loads stored settings into the shared game state, shows them in
 * widgets and applies changes as the player makes them. Awake loads first, fills the widgets next
 * and attaches most handlers last. OpenPopup pauses the game and claims the back action;
 * ClosePopup undoes both and saves. In a battle, SetupInGame links the HUD so that a layout change
 * reaches it at once.
 */
#include "game/controls/UIBalance.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/render/ColorCorrectionCurves.h"
#include "engine/render/Screen.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIToggle.h"
#include "game/battle/BattleHud.h"
#include "game/battle/PVEBattleManager.h"
#include "game/common/SlowMotion.h"
#include "game/controls/FPSCamera.h"
#include "game/common/LocalTexts.h"
#include "game/common/ControlState.h"
#include "game/persistence/BalanceManager.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/UserInfo.h"
#include "game/popups/PopupManager.h"
#include "game/popups/UIMessageBoxConfirm.h"

namespace game {

namespace {
// Zero means the screen size has not been recorded yet; RefreshResolution fills it on its first
// call.
glm::ivec2 DeviceDefaultResolutionValue{0};
}  // namespace
glm::ivec2& UIBalance::DeviceDefaultResolution = DeviceDefaultResolutionValue;

namespace {

using Prefs = engine::PlayerPrefs;
constexpr int kFrameSteps = 3;
constexpr std::array<const char*, 3> kLayoutNames{"UI1", "UI2", "UI3"};
constexpr std::array<const char*, 3> kResolutionKeys{"Res_High", "Res_Mid", "Res_Low"};

// A stored number outside the range is pulled to the nearest end, but NaN or infinity gives the
// fallback, since clamping would let NaN through.
float StoredFloat(std::string_view key, float fallback, float min, float max) {
    const float v = Prefs::GetFloat(key, fallback);
    return std::isfinite(v) ? std::clamp(v, min, max) : fallback;
}

// An index outside 0 to count - 1 gives the fallback instead of the nearest choice, so the result
// can index a table of count entries if the fallback can.
int StoredChoice(std::string_view key, int fallback, int count) {
    const int v = Prefs::GetInt(key, fallback);
    return v >= 0 && v < count ? v : fallback;
}

bool StoredFlag(std::string_view key, int fallback) { return Prefs::GetInt(key, fallback) == 1; }

// Maps a value to its share of the range: 0.2 in 0.1 to 0.3 gives 0.5. The range must not be
// empty, because its width is the divisor. FromSlider is the inverse.
float ToSlider(float value, UIBalance::Range r) { return (value - r.min) / (r.max - r.min); }
float FromSlider(float slider, UIBalance::Range r) { return r.min + slider * (r.max - r.min); }

const UIBalance::Range& RangeOf(const UIBalance& b, UIBalance::eSlider s) { return b.valueRange[int(s)]; }

}  // namespace

// Truncates to step 1, 2 or 3, which gives 30, 45 or 60 frames. A slider at 0.5 gives step 2 and
// so 45; 0.49 still gives 30.
int UIBalance::FrameOfSlider(float value) {
    const int n = static_cast<int>(1.0f + float(kFrameSteps - 1) * std::clamp(value, 0.0f, 1.0f));
    return n * 15 + 15;
}

// NOLINTNEXTLINE(bugprone-integer-division): the slider moves in steps of 15 frames
float UIBalance::SliderOfFrame(int frame) { return float(frame / 15 - 2) * 0.5f; }

// Rounds to the nearest slider step, each worth 25 percent from 75 up, so a position between two
// steps still yields a whole step.
int UIBalance::ScaleOfSlider(float value) {
    return 75 + 25 * int(std::lround(float(kScaleSteps - 1) * std::clamp(value, 0.0f, 1.0f)));
}

// Limits the percentage first, so the result stays within 0 to 1: 75 gives 0, 100 gives a third,
// and 150 or more gives 1.
float UIBalance::SliderOfScale(int percent) { return float(std::clamp(percent, 75, 150) - 75) / 75.0f; }

// Uses no widgets, only the stored preferences and shared state. Each value is limited or replaced
// on the way in, so a damaged preference cannot put an invalid index or scale into the game.
void UIBalance::LoadOptions() {
    const Range rotate{0.1f, 0.3f}, aim{0.0f, 1.0f};
    FPSCamera::sensitivity =
        StoredFloat(PrefsKey::RotateSensitivity, PrefsKey::Default::RotateSensitivity, rotate.min, rotate.max);
    FPSCamera::magneticWeight = StoredFloat(PrefsKey::AimAssist, PrefsKey::Default::AimAssist, aim.min, aim.max);
    BalanceManager::instance().nowUI =
        static_cast<BalanceManager::CONTROL_UI>(StoredChoice(PrefsKey::ControlUI, PrefsKey::Default::ControlUI, 3));
    UserInfo& user = UserInfo::instance();
    user.useAutoKick = StoredFlag(PrefsKey::AutoKick, PrefsKey::Default::AutoKick);
    user.useFlashshot = StoredFlag(PrefsKey::Flashshot, PrefsKey::Default::Flashshot);
    user.useScreenEffect = StoredFlag(PrefsKey::ScreenEffect, PrefsKey::Default::ScreenEffect);
    // Only the three caps the slider offers; anything else snaps to the nearest of them.
    const int frame = Prefs::GetInt(PrefsKey::FrameSkip, PrefsKey::Default::FrameSkip);
    // Adding 7 before the whole-number division rounds to the nearest multiple of 15: 37 becomes
    // 30, 38 becomes 45 and 53 becomes 60. The clamp keeps the result within the slider's caps.
    user.ingameTargetFrame = (std::clamp(frame, 30, 60) + 7) / 15 * 15;
    user.nowResolution = StoredChoice(PrefsKey::Resolution, PrefsKey::Default::Resolution, 3);
    user.LoadAccessibility();
    // The trip through the slider position limits and snaps the stored percentage to a scale the
    // slider can show; a stored 60 becomes 75.
    const int scale = ScaleOfSlider(SliderOfScale(Prefs::GetInt(PrefsKey::UIScale, PrefsKey::Default::UIScale)));
    engine::UIRoot::SetUIScale(float(scale) / 100.0f);
}

// Any widget may be absent from the template, so each is tested before use. The loaded settings
// apply either way.
void UIBalance::Awake() {
    LoadOptions();
    const UserInfo& user = UserInfo::instance();
    if (rotateSpeed)
        rotateSpeed->SetValue(ToSlider(FPSCamera::sensitivity, RangeOf(*this, eSlider::PlayerRotateSpeed)));
    if (aimAssist) aimAssist->SetValue(ToSlider(FPSCamera::magneticWeight, RangeOf(*this, eSlider::PlayerAimAssist)));
    if (frameSkip) {
        frameSkip->numberOfSteps = kFrameSteps;
        frameSkip->SetValue(SliderOfFrame(user.ingameTargetFrame));
    }
    if (uiScale) {
        uiScale->numberOfSteps = kScaleSteps;
        // Rounding matters because the scale is a float: a product just under a whole percentage
        // would lose a full percent if truncated.
        uiScale->SetValue(SliderOfScale(int(std::lround(engine::UIRoot::uiScale * 100.0f))));
        uiScale->onChange.Add([this] { engine::UIRoot::SetUIScale(float(ScaleOfSlider(uiScale->value())) / 100.0f); });
    }
    if (controlUI) {
        controlUI->Clear();
        // The index goes in as an int beside the name, and ChangeControlUI reads it back as
        // exactly that type.
        for (int i = 0; i < 3; ++i) controlUI->AddItem(kLayoutNames[i], i);
        controlUI->SetValue(kLayoutNames[int(BalanceManager::instance().nowUI)]);
    }
    if (selectLanguage) {
        selectLanguage->Clear();
        for (const char* name : {"Korean", "English", "Japanese", "Russian"}) selectLanguage->AddItem(name);
        selectLanguage->SetValue(engine::Localization::language());
    }
    if (autoKick) autoKick->SetValue(user.useAutoKick);
    if (flashshot) flashshot->SetValue(user.useFlashshot);
    if (screenEffect) screenEffect->SetValue(user.useScreenEffect);
    FillResolution();
    ShowPreview();
    // OpenChild does nothing without this prefab, so the button is hidden where it could not open
    // anything.
    if (controlsButton)
        controlsButton->SetActive(engine::Resources::Load<engine::Prefab>(kDesktopControlsPath) != nullptr);

    // Handlers go on after the widgets show the stored values, so reading them changes nothing.
    if (rotateSpeed)
        rotateSpeed->onChange.Add([this] {
            FPSCamera::sensitivity = FromSlider(rotateSpeed->value(), RangeOf(*this, eSlider::PlayerRotateSpeed));
        });
    if (aimAssist)
        aimAssist->onChange.Add([this] {
            FPSCamera::magneticWeight = FromSlider(aimAssist->value(), RangeOf(*this, eSlider::PlayerAimAssist));
        });
    if (frameSkip)
        frameSkip->onChange.Add([this] {
            UserInfo::instance().ingameTargetFrame = FrameOfSlider(frameSkip->value());
            // Outside a battle the choice is just remembered; the running frame cap is left alone.
            if (InBattle()) engine::Application::targetFrameRate = UserInfo::instance().ingameTargetFrame;
        });
    if (controlUI) controlUI->onChange.Add([this] { ChangeControlUI(); });
    if (selectLanguage) selectLanguage->onChange.Add([this] { ChangeLanguage(); });
    if (resolution) resolution->onChange.Add([this] { ChangeResolution(); });
    if (autoKick) autoKick->onChange.Add([this] { UserInfo::instance().useAutoKick = autoKick->value(); });
    if (flashshot) flashshot->onChange.Add([this] { UserInfo::instance().useFlashshot = flashshot->value(); });
    if (screenEffect)
        screenEffect->onChange.Add([this] {
            UserInfo::instance().useScreenEffect = screenEffect->value();
            RefreshScreenEffect();
        });
}

void UIBalance::OnDestroy() {
    // The back action is a single slot that OpenPopup fills. It is cleared only while this popup
    // is open, since otherwise it may belong to another one.
    if (PopupManager* popups = PopupManager::instance; popups && isOpen()) popups->onBack = nullptr;
}

// Keeps the translated names even without a list, and selects by index so that the choice survives
// a change of language.
void UIBalance::FillResolution() {
    for (int i = 0; i < 3; ++i) strResolution[i] = engine::Localization::Get(kResolutionKeys[i]);
    if (!resolution) return;
    resolution->Clear();
    for (int i = 0; i < 3; ++i) resolution->AddItem(strResolution[i], i);
    resolution->SetValue(strResolution[std::clamp(UserInfo::instance().nowResolution, 0, 2)]);
}

void UIBalance::ShowPreview() {
    const int now = int(BalanceManager::instance().nowUI);
    for (int i = 0; i < 3; ++i)
        if (controlUI_Images[i]) controlUI_Images[i]->SetActive(i == now);
}

void UIBalance::ChangeControlUI() {
    // Without a list this is an empty value, kept alive by the reference. The cast below then
    // gives null, and the layout stays as it was.
    const std::any& data = controlUI ? controlUI->data() : std::any();
    if (const int* v = std::any_cast<int>(&data)) BalanceManager::instance().nowUI = BalanceManager::CONTROL_UI(*v);
    ShowPreview();
    // The reference is empty until SetupInGame gives it a HUD, so outside a battle just the choice
    // and its preview change.
    if (BattleHud* hud = inGameUIBase.Get()) hud->SettingControlUI();
}

void UIBalance::ChangeLanguage() {
    // Every localised label follows the language at once; the resolution names are plain items.
    if (selectLanguage) engine::Localization::SetLanguage(selectLanguage->value());
    // Must follow the language change, because it looks the names up again. ChangeResolution
    // compares against these strings, so the list and the array have to be refilled together.
    FillResolution();
}

void UIBalance::ChangeResolution() {
    if (!resolution) return;
    // The choice is found by its displayed text. If nothing matches, the previous index stays and
    // is applied again.
    for (int i = 0; i < 3; ++i)
        if (resolution->value() == strResolution[i]) UserInfo::instance().nowResolution = i;
    RefreshResolution();
}

// Scales from the size recorded on the first call and not from the current one, so repeated
// changes don't compound. From 1920 by 1080, the middle choice gives 960 by 540, the low one 640
// by 360, and the high one restores the full size.
void UIBalance::RefreshResolution() {
    if (DeviceDefaultResolution == glm::ivec2(0))
        DeviceDefaultResolution = {engine::Screen::width, engine::Screen::height};
    const glm::vec2 size(DeviceDefaultResolution);
    // The order matches kResolutionKeys: high, middle, low.
    static constexpr float kScale[] = {1.0f, 0.5f, 1.0f / 3.0f};
    const float s = kScale[std::clamp(UserInfo::instance().nowResolution, 0, 2)];
    // The window keeps its mode: full screen is a setting of its own on the desktop.
    engine::Screen::SetResolution(int(std::lround(size.x * s)), int(std::lround(size.y * s)),
                                  engine::Screen::fullScreen);
}

// With no such effect in the scene there is nothing to switch, and the setting itself is still
// kept in UserInfo.
void UIBalance::RefreshScreenEffect() {
    if (auto* effect = engine::FindObjectOfType<engine::ColorCorrectionCurves>(true))
        effect->SetEnabled(UserInfo::instance().useScreenEffect);
}

void UIBalance::DataSave() { SaveStoredOptions(); }

// Adds the parts that make sense only during a battle. Each call adds another listener to the exit
// button, so run it once per options object.
void UIBalance::SetupInGame(BattleHud* hud) {
    inGameUIBase = hud;
    // The list shows the stored layout; the battle must show the same one.
    if (hud) hud->SyncControlUI();
    if (engine::Transform* resume = transform()->Find("Popup/ResumeButton")) resume->gameObject()->SetActive(true);
    if (engine::Transform* exit = transform()->Find("Popup/ExitButton")) {
        exit->gameObject()->SetActive(true);
        if (auto* button = exit->gameObject()->GetComponent<engine::UIButton>())
            button->onClick.Add([ref = engine::Ref<UIBalance>(this)] {
                if (ref) ref->GoMainMenu();
            });
    }
}

bool UIBalance::isOpen() const { return popup && popup->activeSelf(); }

void UIBalance::OpenPopup() {
    // A second open would request another pause and slow-motion hold, while ClosePopup undoes just
    // one.
    if (isOpen()) return;
    if (InBattle())
        if (SlowMotion* slow = SlowMotion::instance()) slow->Pause();
    // The request is kept in a member because ClosePopup has to release this same one.
    pause_ = engine::PauseStack::Request("Options");
    if (popup) popup->SetActive(true);
    if (PopupManager* popups = PopupManager::instance)
        popups->onBack = [ref = engine::Ref<UIBalance>(this)] {
            if (ref) ref->ClosePopup();
        };
}

void UIBalance::ClosePopup() {
    // Keeps a stray close from resuming something this popup did not pause. It also proves that
    // popup is not null for the code below.
    if (!isOpen()) return;
    if (InBattle())
        if (SlowMotion* slow = SlowMotion::instance()) slow->Resume();
    pause_.Release();
    popup->SetActive(false);
    if (PopupManager* popups = PopupManager::instance) popups->onBack = nullptr;
    // The handlers change settings in memory as the player moves a widget; saving waits for the
    // popup to close.
    DataSave();
}

// Asks first, and leaves the battle only from the box's callback. The callback captures nothing
// and looks the battle manager up when it runs, so a battle that has ended meanwhile is simply
// skipped.
void UIBalance::GoMainMenu() {
    PopupManager* popups = PopupManager::instance;
    if (!popups) return;
    auto* box = popups->ShowMessageBoxConfirm("", engine::Localization::Get("Msg_ReturnMainMenu"), [] {
        if (PVEBattleManager* bm = PVEBattleManager::instance()) bm->ReturnToMainMenu();
    });
    if (box) box->FocusSafeAnswer();  // the run would be lost
}

void UIBalance::OpenDesktopControls() { OpenChild(kDesktopControlsPath); }
void UIBalance::OpenAccessibility() { OpenChild(kAccessibilityPath); }
void UIBalance::OpenHudEdit() { OpenChild(kHudEditPath); }

// A path with no prefab is ignored. The new popup becomes a sibling of this object, so hiding the
// options popup does not hide it too.
void UIBalance::OpenChild(const char* path) {
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) return;
    engine::GameObject* child = prefab->Instantiate(transform()->parent());
    // Without a popup manager the child still appears, but is not put on the popup stack.
    if (PopupManager* popups = PopupManager::instance) popups->Push(child);
}

}  // namespace game
