#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Prefab;
}

namespace game {

class MonsterThrowWeapon;

// Stacks of monster projectiles, one per template name, filled when the battle scene loads.
class ThrowWeaponPool : public engine::Behaviour {
public:
    static constexpr const char* FOLDER = "Effects/ThrowWeapon";
    static constexpr int PREPARED_COUNT = 20;

    static ThrowWeaponPool* instance() { return instance_; }

    std::map<std::string, std::vector<MonsterThrowWeapon*>, std::less<>> throwWeaponDic;

    ThrowWeaponPool() { wantsUpdate_ = false; }

    // Creates one copy under the pool and stacks it.
    MonsterThrowWeapon* CreatThrowWeapon(const engine::Prefab& prefab);
    // From the stack; a new copy that is not stacked when the stack is empty.
    MonsterThrowWeapon* GetThrowWeapon(const engine::Prefab& prefab);
    void PushThrowWeapon(MonsterThrowWeapon* tw);

    void Awake() override;
    void OnDestroy() override;

private:
    MonsterThrowWeapon* Spawn(const engine::Prefab& prefab);
    static inline ThrowWeaponPool* instance_ = nullptr;
};

}  // namespace game
