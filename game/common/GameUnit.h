#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/common/GameUnitHealth.h"

namespace game {

// A fighting unit (the player or a monster): hit points, a shield that absorbs whole hits,
// an identity for damage reports and membership in the registry of live units.
class GameUnit : public engine::Behaviour {
public:
    enum class eDamageArea { VEHICLE = 0, HEAD = 1, BODY = 2, UNKNOWN = 3 };

    // Every unit whose component is enabled, in the order they were enabled. Holds no ownership.
    static std::vector<GameUnit*>& gameUnits;

    GameUnitHealth stat;
    GameUnitHealth shield;
    int unitId = 0;

    int health() const { return stat.health(); }
    int maxHealth() const { return stat.maxHealth(); }
    int shieldHealth() const { return shield.health(); }
    int shieldMaxHealth() const { return shield.maxHealth(); }
    const std::string& nickName() const { return _nickName; }
    void SetNickName(std::string name) { _nickName = std::move(name); }
    int GetUnitId() const { return unitId; }

    // Registers the unit; overrides call it.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // `weaponCode` names a weapon row, or is empty for kicks and monster attacks.
    virtual void SetRemoteDamage(std::string_view weaponCode, int damage, eDamageArea hitAreaType) = 0;
    virtual void SetRemoteRangeDamage(std::string_view weaponCode, int damage, eDamageArea hitAreaType) = 0;
    virtual void SetRangeDamage(std::string_view weaponCode, int damage, eDamageArea hitAreaType, float range) = 0;

    void SetupHealth(int curr, int max) { stat.SetupHealth(curr, max); }
    void SetupHealth(int val, bool resetCurrentHealth = true) { stat.SetupHealth(val, resetCurrentHealth); }
    void SetupShield(int val, bool resetCurrentHealth = true) { shield.SetupHealth(val, resetCurrentHealth); }
    void AddHealth(int val) { stat.AddHealth(val); }
    // A hit goes wholly to the shield while it has points; the excess over the shield is lost.
    void SetDamage(int val);
    bool isDead() const { return stat.isDead(); }
    void SetEventHealth(GameUnitHealth::EventHealthDelegate del) { stat.SetEventHealth(std::move(del)); }
    void AddEventsShield(GameUnitHealth::EventHealthDelegate del) { shield.AddEventHealth(std::move(del)); }
    void AddEventsShield(std::shared_ptr<const GameUnitHealth::EventHealthDelegate> listener) {
        shield.AddEventHealth(std::move(listener));
    }
    void SetEventHealthListener(std::shared_ptr<const GameUnitHealth::EventHealthDelegate> listener) {
        stat.SetEventHealthListener(std::move(listener));
    }
    void RemoveEventHealth(const std::shared_ptr<const GameUnitHealth::EventHealthDelegate>& listener) {
        stat.RemoveEventHealth(listener);
    }
    void RemoveEventShield(const std::shared_ptr<const GameUnitHealth::EventHealthDelegate>& listener) {
        shield.RemoveEventHealth(listener);
    }
    void ClearEventShield() { shield.ClearEventHealth(); }

private:
    void Unregister();
    std::string _nickName;
};

}  // namespace game
