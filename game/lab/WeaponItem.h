#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

// One weapon of the lab's weapon list: thumbnail, name, grade, its upgrade timer and the buy,
// equip and upgrade buttons.
class WeaponItem : public engine::Behaviour {
public:
    engine::UILabel* weaponName = nullptr;
    engine::UISprite* thumb = nullptr;
    engine::UILabel* rating = nullptr;
    engine::UILabel* upgradeRemainingTime = nullptr;
    engine::UIButton* buyButton = nullptr;
    engine::UIButton* equipButton = nullptr;
    engine::UIButton* upgradeButton = nullptr;
    std::string strName;
    std::function<void(const std::string&)> onClickEvent;

    void Setup(std::string_view weaponName, int rating, std::function<void(const std::string&)> onClickEvent);
    void SetRating(int grade);
    // Bought: the buy button gives way to equip and upgrade.
    void SetOwned(bool owned);
    void OnClickUpgradeRemainingTime();
};

}  // namespace game
