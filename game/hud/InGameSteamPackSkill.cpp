#include "game/hud/InGameSteamPackSkill.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "game/battle/PVEBattleManager.h"
#include "game/weapons/CharacterWeapon.h"

namespace game {

namespace {

void SetButton(engine::UIButton* button, bool on) {
    if (button) button->SetIsEnabled(on);
}

}  // namespace

void InGameSteamPackSkill::Awake() {
    if (addCountTween) addCountTween->GetComponentsInChildren(addCountTweens_, true);
    ShowRemainTime(false);
}

void InGameSteamPackSkill::Setup(CharacterWeapon* weapon) {
    // A weapon being replaced must drop its callbacks to this button while the reference still
    // points to it.
    if (characterWeapon.Get() != weapon) TakeBackEvents();
    SetButton(uiButton, false);
    if (uiSprite) uiSprite->fillAmount = 0.0f;
    characterWeapon = weapon;
}

bool InGameSteamPackSkill::Charge(int count) {
    if (onUse) return false;
    chargeCount += count;
    if (chargeCount >= ChargeMax && !PlayerDown()) {
        // A full gauge spends a bonus on top and fires by itself.
        chargeCount = ChargeMax + UseCount;
        Use();
        return true;
    }
    // A kill booked after the player went down still charges, but a full gauge only waits.
    chargeCount = std::min(chargeCount, ChargeMax);
    if (chargeCount >= UsableCount) SetButton(uiButton, true);
    if (uiSprite) uiSprite->fillAmount = float(chargeCount) / float(ChargeMax);
    if (addCountLabel) addCountLabel->SetText(engine::TextFormat::Number(count, "+0"));
    engine::UITweener::PlayAllFromStart(addCountTweens_);
    return true;
}

// The button only passes presses once enough charge has gathered, and never for a player who
// is down.
void InGameSteamPackSkill::OnClick() {
    if (!onUse && chargeCount >= UsableCount && !PlayerDown()) Use();
}

bool InGameSteamPackSkill::PlayerDown() const {
    const CharacterWeapon* weapon = characterWeapon.Get();
    return weapon && weapon->IsPlayerDown();
}

void InGameSteamPackSkill::Use() {
    onUse = true;
    SetButton(uiButton, false);
    if (uiSprite) uiSprite->fillAmount = 0.0f;
    // UseCount is the charge spent per second: if it were 10, a charge of 30 would last 3 seconds.
    const float lifeTime = float(chargeCount) / float(UseCount);
    remainTime = lifeTime;
    // Cleared only now, as lifeTime is worked out from it.
    chargeCount = 0;
    // The weapon outlives the battle scene and this button with it: the button takes its calls
    // back when it goes (OnDestroy), so they hold it by plain pointer and need no heap.
    if (CharacterWeapon* weapon = characterWeapon.Get())
        weapon->StartStimPack([this] { OnStartStimPack(); }, [this] { OnEndStimPack(); }, lifeTime);
}

void InGameSteamPackSkill::OnDestroy() { TakeBackEvents(); }

void InGameSteamPackSkill::TakeBackEvents() {
    if (CharacterWeapon* weapon = characterWeapon.Get()) {
        weapon->startStimPackEvent = nullptr;
        weapon->endStimPackEvent = nullptr;
    }
}

void InGameSteamPackSkill::OnStartStimPack() {
    ShowRemainTime(true);
    if (PVEBattleManager* bm = PVEBattleManager::instance()) bm->PlayStimPackFX(true);
}

void InGameSteamPackSkill::OnEndStimPack() {
    onUse = false;
    ShowRemainTime(false);
    if (PVEBattleManager* bm = PVEBattleManager::instance()) bm->PlayStimPackFX(false);
}

void InGameSteamPackSkill::ShowRemainTime(bool on) {
    // Skips the SetActive call when the label is already in the wanted state.
    if (remainTimeLabel && remainTimeLabel->gameObject()->activeSelf() != on)
        remainTimeLabel->gameObject()->SetActive(on);
}

void InGameSteamPackSkill::Update() {
    // The countdown runs only while the label is visible, which OnStartStimPack brings about.
    if (!remainTimeLabel || !remainTimeLabel->gameObject()->activeInHierarchy()) return;
    // Written before the subtraction, so the first frame shows the full time. The clamp keeps the
    // text at zero if the weapon's end call comes a little later.
    remainTimeLabel->SetText(engine::TextFormat::Number(std::max(remainTime, 0.0f), "0.0"));
    remainTime -= engine::Time::deltaTime;
}

const engine::MessageTable* InGameSteamPackSkill::Messages() const {
    static const auto table = engine::MessageTable::Of<InGameSteamPackSkill>({
        {"OnClick", &InGameSteamPackSkill::OnClick},
    });
    return &table;
}

}  // namespace game
