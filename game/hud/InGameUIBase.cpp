/*
 * Runs the battle HUD: health, clock, pick-ups, kill banners and the options popup. SetPlayerInfo
 * and SetGameUnit connect it to the run's objects, and StartGame then sets the clock and shows the
 * controls. From there Update passes input on and calls Tick about once a second, until
 * BlockToPlayerAction or the player's death makes PlayerControlsActive false. Most of the widget
 * pointers are optional and are checked before use, so a HUD template may leave them out.
 */
#include "game/hud/InGameUIBase.h"
#include "game/hud/InGameKickSkill.h"
#include "game/persistence/BalanceManager.h"

#include <initializer_list>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UITweener.h"
#include "game/battle/InGameResultPopup.h"
#include "game/battle/PVEBattleManager.h"
#include "game/controls/UIBalance.h"
#include "game/common/RunState.h"
#include "game/hud/PlayAllTween.h"
#include "game/hud/PlayUIEffect.h"
#include "game/hud/UIAttackPoint.h"
#include "game/hud/UIScreenDamageEffect.h"
#include "game/hud/UIWeaponInfo.h"
#include "game/popups/PopupManager.h"
#include "game/units/Player.h"
#include "game/weapons/CharacterWeapon.h"

namespace game {

namespace {

// Formats into a buffer the caller keeps, so its capacity is reused from one update to the next.
// The buffer is filled even without a label, which keeps its text current either way.
template <class... Args>
void SetLabel(engine::UILabel* label, std::string& buffer, fmt::format_string<Args...> format, Args&&... args) {
    buffer.clear();
    fmt::format_to(std::back_inserter(buffer), format, std::forward<Args>(args)...);
    if (label) label->SetText(buffer);
}

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// The object grouping a label with its surroundings, so that both can be shown or hidden together.
// Null for a missing label or one without a parent, which SetActive accepts.
engine::GameObject* ParentOf(const engine::UILabel* label) {
    engine::Transform* p = label ? label->transform()->parent() : nullptr;
    return p ? p->gameObject() : nullptr;
}

void ShowBanner(PlayUIEffect* banner) {
    if (banner) banner->ShowEffect();
}

// The kill banners share their place on the screen: the newest kill replaces the one showing.
void ShowKillBanner(PlayUIEffect* banner, std::initializer_list<PlayUIEffect*> others) {
    // The comparison with banner matters when two fields share one effect: it must not be switched
    // off just before it is shown.
    for (PlayUIEffect* other : others)
        if (other && other != banner) other->gameObject()->SetActive(false);
    ShowBanner(banner);
}

}  // namespace

// Grade 100 is still an ordinary stage with a time limit; 101 is the first that counts as endless.
bool InGameUIBase::IsEndless() { return RunState::Current().nowStageGrade > 100; }

void InGameUIBase::SetPlayerInfo(CharacterWeapon* weapon, Player* player) {
    characterWeapon = weapon;
    playerUnit = player;
    // SetupSkills takes no arguments, so the weapon and the player are stored before it runs.
    SetupSkills();
    if (infoPanel) {
        infoPanel->SetActive(true);
        // The clock is found by its path in the hierarchy; if those objects are renamed, timeLabel
        // is not set here.
        if (engine::Transform* t = infoPanel->transform()->Find("StageGrade/TimeCount"))
            timeLabel = t->gameObject()->GetComponent<engine::UILabel>();
    }
    if (!attackPoint) attackPoint = GetComponentInChildren<UIAttackPoint>(true);
    if (auto* weaponInfo = GetComponent<UIWeaponInfo>()) weaponInfo->SetCharacterWeapon(weapon, this);
    if (IsEndless()) {
        if (stageLabel) {
            // The caption's own text would come back with the next language change.
            if (auto* localize = stageLabel->GetComponent<engine::UILocalize>()) localize->SetEnabled(false);
            stageLabel->SetText("E.Point");
        }
        if (stageGradeLabel) stageGradeLabel->gameObject()->SetActive(false);
        // Both branches set this group, so the result does not depend on how the template was
        // saved.
        SetActive(ParentOf(endlessScoreLabel), true);
    } else {
        SetLabel(stageGradeLabel, scoreText_, "{}", RunState::Current().nowStageGrade);
        SetActive(ParentOf(endlessScoreLabel), false);
    }
}

void InGameUIBase::SetGameUnit(GameUnit* unit) {
    gameUnit = unit;
    if (!unit) return;
    engine::Ref<InGameUIBase> self(this);
    // The unit belongs to the run and may outlive this scene's HUD.
    unit->SetEventHealth([self](int health, int max) {
        if (InGameUIBase* hud = self.Get()) hud->EventHealth(health, max);
    });
}

void InGameUIBase::EventHealth(int health, int maxHealth) {
    SetLabel(uiHealthLabel, healthText_, "{}", health);
    SetLabel(uiHealthTotalLabel, healthTotalText_, " / {}", maxHealth);
    // A maximum of zero gives an empty bar instead of a division by zero. The casts keep the
    // fraction: 30 of 120 is 0.25, where integers would give 0.
    const float value = maxHealth > 0 ? float(health) / float(maxHealth) : 0.0f;
    if (uiHealth) uiHealth->SetValue(value);
    // Compares with the value of the previous event, so prevHealth may only be updated after this.
    // Unchanged health takes the second branch.
    if (health < prevHealth) {
        if (uiHealthDamagedTween) uiHealthDamagedTween->Play(true);
    } else if (addHealthTween) {
        addHealthTween->PlayForward();
    }
    prevHealth = health;
    if (value < kEmergencyFraction) {
        // The flag lets the warning start only when health crosses the threshold, not again with
        // each further hit below it.
        if (!onEmergency) {
            onEmergency = true;
            if (emergencyTween) {
                emergencyTween->SetEnabled(true);
                emergencyTween->PlayForward();
            }
        }
    } else if (onEmergency) {
        onEmergency = false;
        if (emergencyTween) {
            emergencyTween->SetEnabled(false);
            // Rewound as well as disabled, so the warning does not stay frozen halfway through.
            emergencyTween->ResetToBeginning();
        }
    }
}

void InGameUIBase::StartGame() {
    const DataTableStage::Row* row = RunState::Current().nowStageRow;
    // An endless run counts up from 0. An ordinary stage without a row also starts at 0, so its
    // first Tick already ends it.
    nowStageTime = IsEndless() || !row ? 0 : row->limit_time();
    // Starts the first second now; an older value would make the first Tick come at once.
    prevTime = engine::Time::time;
    started = true;
    onDeadPlayer = false;
    if (uiTween) uiTween->PlayForward();
    if (uiButtonPanel) uiButtonPanel->SetActive(true);
    if (controlPanel) controlPanel->SetActive(true);
    if (PopupManager* popups = PopupManager::instance) {
        engine::Ref<InGameUIBase> self(this);
        // The popup manager keeps this callback, so it holds a handle: once the HUD is gone, the
        // call does nothing.
        popups->onBackEmpty = [self] {
            if (InGameUIBase* hud = self.Get()) hud->OpenOptionPopup();
        };
    }
}

void InGameUIBase::BlockToPlayerAction() {
    // Makes PlayerControlsActive false, which stops Update and with it the clock, and also tells
    // DesktopControls to let go.
    onDeadPlayer = true;
    if (uiButtonPanel) uiButtonPanel->SetActive(false);
    if (controlPanel) controlPanel->SetActive(false);
    // Fire may still be held when the panels disappear, so it is ended here and not left to the
    // button's release.
    if (characterWeapon) characterWeapon->SetFireEnd();
}

void InGameUIBase::GameOver() {
    BlockToPlayerAction();
    gameObject()->SetActive(false);
    InGameResultPopup::Show(InGameResultPopup::Type::PlayerDead);
}

void InGameUIBase::OpenOptionPopup() {
    // Created at the first opening and reused afterwards. If the prefab cannot be loaded,
    // popupOption stays null and the next call tries again.
    if (!popupOption) {
        auto prefab = engine::Resources::Load<engine::Prefab>(kOptionPopupPath);
        engine::GameObject* go = prefab ? prefab->Instantiate(transform()) : nullptr;
        if (!go) return;
        go->transform()->localPosition = glm::vec3(0.0f);
        go->transform()->localScale = glm::vec3(1.0f);
        popupOption = go->GetComponent<UIBalance>();
        if (!popupOption) return;
        popupOption->SetupInGame(this);
    }
    popupOption->OpenPopup();
}

void InGameUIBase::RefreshNowGold(int64_t gold) {
    // Tested from the largest unit down, and the division drops the remainder: 1,999,999 shows as
    // 1M and 1,999 as 1K, while 999 is written out.
    if (gold >= 1'000'000'000)
        SetLabel(nowGetGoldLabel, goldText_, "{}B", gold / 1'000'000'000);
    else if (gold >= 1'000'000)
        SetLabel(nowGetGoldLabel, goldText_, "{}M", gold / 1'000'000);
    else if (gold >= 1'000)
        SetLabel(nowGetGoldLabel, goldText_, "{}K", gold / 1'000);
    else
        SetLabel(nowGetGoldLabel, goldText_, "{}", gold);
}

void InGameUIBase::RefreshNowVornStone(int value) { SetLabel(nowGetVornStoneLabel, vornStoneText_, "{}", value); }

void InGameUIBase::RefreshEndlessScore(int value) { SetLabel(endlessScoreLabel, scoreText_, "{}", value); }

// Turns the item type into a slot that picks both the label and the effect, so getItemLabel and
// getItemFX must share one order.
void InGameUIBase::ShowItemFX(std::string_view itemType, int value) {
    int slot = -1;
    const char* effect = nullptr;
    if (itemType == "Gold") {
        slot = kGoldSlot;
        effect = "ItemScreen_Gold";
    } else if (itemType == "Ammo") {
        slot = kAmmoSlot;
        effect = "ItemScreen_Ammo";
    } else if (itemType == "MedKit") {
        slot = kMedKitSlot;
        effect = "ItemScreen_HP";
    } else if (itemType == "VornStone") {
        slot = kVornStoneSlot;
        effect = "ItemScreen_VornStone";
    } else {
        // An unknown type must leave here, as slot is still -1 and would be used as an index
        // below.
        return;
    }
    PlayScreenEffect(effect);
    engine::UILabel* label = getItemLabel[size_t(slot)];
    // Only gold is shortened, and the sign is always written: 1,500 gold reads +1K, but 1,500 ammo
    // reads +1500. Negative amounts fall through to the last branch and appear in full.
    if (slot == kGoldSlot && value > 999'999'999)
        SetLabel(label, itemText_, "{:+}B", value / 1'000'000'000);
    else if (slot == kGoldSlot && value > 999'999)
        SetLabel(label, itemText_, "{:+}M", value / 1'000'000);
    else if (slot == kGoldSlot && value >= 1'000)
        SetLabel(label, itemText_, "{:+}K", value / 1'000);
    else
        SetLabel(label, itemText_, "{:+}", value);
    if (PlayAllTween* fx = getItemFX[size_t(slot)]) fx->Play(true);
    if (slot == kAmmoSlot && getAmmoTween) getAmmoTween->Play(true);
}

void InGameUIBase::ShowUnknownPowerEffect() { ShowBanner(unknownPowerEffect); }

void InGameUIBase::ShowNormalKillEffect() {
    // Counts the calls, whether or not a banner exists to show; the two methods below do the same.
    ++normalKillEffects;
    ShowKillBanner(normalKillEffect, {headShotEffect, flashKickEffect});
}

void InGameUIBase::ShowHeadShotEffect() {
    ++headShotEffects;
    ShowKillBanner(headShotEffect, {normalKillEffect, flashKickEffect});
}

void InGameUIBase::ShowFlashKickEffect() {
    ++kickEffects;
    ShowKillBanner(flashKickEffect, {headShotEffect, normalKillEffect});
}

void InGameUIBase::LoadScreenEffect(std::string_view name) {
    if (screenDamageEffect) screenDamageEffect->Load(name);
}

void InGameUIBase::PlayScreenEffect(std::string_view name) {
    if (screenDamageEffect) screenDamageEffect->Play(name);
}

void InGameUIBase::StopScreenEffect(std::string_view name) {
    if (screenDamageEffect) screenDamageEffect->Stop(name);
}

void InGameUIBase::SetAttackPoint(engine::Transform* parent, glm::vec3 worldPosition, int point, glm::vec4 color,
                                  bool toShield) {
    ++attackPoints;
    // Looked up again here because a hit may be reported before SetPlayerInfo has found it.
    if (!attackPoint) attackPoint = GetComponentInChildren<UIAttackPoint>(true);
    if (attackPoint) attackPoint->SetAttack(parent, worldPosition, point, color, toShield);
}

// DesktopControls asks this too, so a change here affects both the HUD's own update and the
// keyboard and mouse. The player is held by handle and may already be gone.
bool InGameUIBase::PlayerControlsActive() const {
    const Player* player = playerUnit.Get();
    return started && !onDeadPlayer && player && !player->isDead();
}

void InGameUIBase::Update() {
    if (!PlayerControlsActive()) return;
    UpdatePVEInput();
    PVEBattleManager* bm = PVEBattleManager::instance();
    // Input has been handled above, so the player can still act while onPlaying is false; only the
    // clock and the interval indicator pause.
    if (!bm || !bm->onPlaying) return;
    if (engine::Time::time - prevTime > 1.0f) {
        // Set to the current time, not moved on by one second, so a jump of three seconds takes
        // just one off the clock.
        prevTime = engine::Time::time;
        ++BattleManager::totalPlayTime;
        Tick();
    }
    UpdateIntervalIndicator();
}

void InGameUIBase::UpdateIntervalIndicator() {
    const bool now = characterWeapon && characterWeapon->onInterval;
    // Plays the tween only when the state changes; otherwise it would be started on every frame.
    if (now == onInterval) return;
    onInterval = now;
    if (onIntervalTween) onIntervalTween->Play(now);
}

void InGameUIBase::Tick() {
    if (IsEndless()) {
        // The time is shown before it is advanced, so an endless run begins at 00:00; 125 reads
        // 02:05.
        SetLabel(timeLabel, timeText, "{:02}:{:02}", nowStageTime / 60, nowStageTime % 60);
        ++nowStageTime;
        return;
    }
    // After zero the counter rests at -1, so EndStage is called once and the label keeps showing
    // 00:00.
    if (nowStageTime < 0) return;
    // Minutes and seconds: the longer stages run past a minute.
    SetLabel(timeLabel, timeText, "{:02}:{:02}", nowStageTime / 60, nowStageTime % 60);
    // An exact match, so the tween for the last seconds is started on a single tick.
    if (nowStageTime == 5) {
        if (timeCountTween) timeCountTween->Play(true);
    } else if (nowStageTime == 0) {
        if (PVEBattleManager* bm = PVEBattleManager::instance()) bm->EndStage();
    }
    // Counted down after showing: a limit of 60 shows 01:00 on the first tick and reaches EndStage
    // on the 61st.
    --nowStageTime;
}

}  // namespace game

namespace game {

void InGameUIBase::SyncControlUI() {
    // Does nothing until a layout has been set up, and then only rebuilds if the chosen one
    // differs. nowUI is used directly as an index, so it must be a valid slot of ControlUIArray.
    if (nowControlUI && nowControlUI != ControlUIArray[int(BalanceManager::instance().nowUI)]) SettingControlUI();
}

// Like KickButtonCoolTime below, this has no effect on a HUD without a kick button.
void InGameUIBase::KickButtonUsed() {
    if (inGameKickSkill) inGameKickSkill->DecreaseCount();
}

void InGameUIBase::KickButtonCoolTime(float seconds) {
    if (inGameKickSkill) inGameKickSkill->StartCoolTime(seconds);
}

}  // namespace game
