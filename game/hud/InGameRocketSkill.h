#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "game/hud/InGameUISkillDefault.h"

namespace engine {
class UITweener;
}

namespace game {

class CharacterWeapon;

// The rocket button: switches the weapon view to the skill weapon (the launcher fires and
// returns by itself) and cools down for 20 seconds.
class InGameRocketSkill : public InGameUISkillDefault {
public:
    static constexpr float kCoolTime = 20.0f;

    engine::Ref<CharacterWeapon> playerWeapon;
    std::vector<engine::UITweener*> tweeners;

    void OnClick() override;

    void Awake() override;
    void Start() override;
    const engine::MessageTable* Messages() const override;

private:
    void FindWeapon();
};

}  // namespace game
