/*
 * Lends out projectile copies from stacks kept by template name. Awake fills the stacks with
 * inactive copies, GetThrowWeapon takes the top one, and PushThrowWeapon puts it back under the
 * object's own name. Spawn sets that name to the template's, and changing it would send the copy
 * to another stack.
 */
#include "game/units/ThrowWeaponPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "game/units/MonsterThrowWeapon.h"

namespace game {

void ThrowWeaponPool::Awake() {
    instance_ = this;
    for (const auto& prefab : engine::Resources::LoadAll<engine::Prefab>(FOLDER)) {
        if (!prefab) continue;
        // Room for the bursts that outrun the prepared copies, so pushing them back later
        // does not grow the stack during play.
        throwWeaponDic[prefab->name()].reserve(PREPARED_COUNT * 2);
        for (int i = 0; i < PREPARED_COUNT; ++i)
            if (MonsterThrowWeapon* tw = CreatThrowWeapon(*prefab)) tw->gameObject()->SetActive(false);
    }
}

void ThrowWeaponPool::OnDestroy() {
    // The map holds plain pointers, so this forgets the copies without destroying them.
    throwWeaponDic.clear();
    // A pool that woke later may have taken the pointer already; then it stays.
    if (instance_ == this) instance_ = nullptr;
}

MonsterThrowWeapon* ThrowWeaponPool::Spawn(const engine::Prefab& prefab) {
    engine::GameObject* go = prefab.Instantiate(transform());
    go->name = prefab.name();
    auto* tw = go->GetComponent<MonsterThrowWeapon>();
    if (!tw) engine::Object::Destroy(go);  // not a projectile template: nothing to hand out
    return tw;
}

MonsterThrowWeapon* ThrowWeaponPool::CreatThrowWeapon(const engine::Prefab& prefab) {
    MonsterThrowWeapon* tw = Spawn(prefab);
    if (tw) throwWeaponDic[prefab.name()].push_back(tw);
    return tw;
}

MonsterThrowWeapon* ThrowWeaponPool::GetThrowWeapon(const engine::Prefab& prefab) {
    auto it = throwWeaponDic.find(prefab.name());
    if (it != throwWeaponDic.end() && !it->second.empty()) {
        MonsterThrowWeapon* tw = it->second.back();
        it->second.pop_back();
        return tw;
    }
    // With 20 prepared and 25 taken at once, five come from here, and the stack holds 25 when all
    // are back.
    return Spawn(prefab);
}

// Push a copy once per take: after a second push two callers could get it.
void ThrowWeaponPool::PushThrowWeapon(MonsterThrowWeapon* tw) {
    if (!tw) return;
    const std::string& name = tw->gameObject()->name;
    auto it = throwWeaponDic.find(name);
    if (it == throwWeaponDic.end()) it = throwWeaponDic.emplace(name, std::vector<MonsterThrowWeapon*>()).first;
    it->second.push_back(tw);
}

}  // namespace game
