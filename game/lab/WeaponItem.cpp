/*
 * Shows one weapon's entry and reports clicks by name: Setup stores the name that serves as label
 * text, sprite name and the argument later handed to the click handler.
 */
#include "game/lab/WeaponItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace game {

void WeaponItem::Setup(std::string_view name, int grade, std::function<void(const std::string&)> onClick) {
    strName = std::string(name);
    if (weaponName) weaponName->SetText(name);
    if (thumb) thumb->spriteName = strName;
    SetRating(grade);
    onClickEvent = std::move(onClick);
}

void WeaponItem::SetRating(int grade) {
    if (rating) rating->SetText(engine::TextFormat::Format(engine::Localization::Get("Grade"), grade));
}

void WeaponItem::SetOwned(bool owned) {
    if (buyButton) buyButton->gameObject()->SetActive(!owned);
    // Equip and upgrade appear together, so exactly one side of the choice is visible at a time.
    if (equipButton) equipButton->gameObject()->SetActive(owned);
    if (upgradeButton) upgradeButton->gameObject()->SetActive(owned);
}

void WeaponItem::OnClickUpgradeRemainingTime() {
    // Calling an empty std::function throws, so an item set up without a handler ignores the
    // click.
    if (onClickEvent) onClickEvent(strName);
}

}  // namespace game
