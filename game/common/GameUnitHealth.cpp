#include "game/common/GameUnitHealth.h"

#include <algorithm>

namespace game {

void GameUnitHealth::SetHealth(int h) {
    if (h < 0 || h > _maxHealth) return;
    _health = h;
    // A listener may change the listeners while being told: hold the one running.
    for (size_t i = 0; i < _eventHealth.size(); ++i) {
        std::shared_ptr<const EventHealthDelegate> listener = _eventHealth[i];
        (*listener)(h, _maxHealth);
    }
}

void GameUnitHealth::SetupHealth(int curr, int max) {
    _maxHealth = max;
    SetHealth(curr);
}

void GameUnitHealth::SetupHealth(int val, bool resetCurrentHealth) {
    _maxHealth = val;
    if (resetCurrentHealth) SetHealth(val);
}

void GameUnitHealth::AddHealth(int val) {
    if (val <= 0) return;
    // 64-bit sum: a huge heal must not wrap around below the maximum.
    SetHealth(static_cast<int>(std::min<long long>(static_cast<long long>(_health) + val, _maxHealth)));
}

void GameUnitHealth::SetDamage(int val) {
    if (val <= 0) return;
    SetHealth(std::max(_health - val, 0));
}

void GameUnitHealth::SetEventHealth(EventHealthDelegate del) {
    _eventHealth.clear();
    AddEventHealth(std::move(del));
}

void GameUnitHealth::SetEventHealthListener(std::shared_ptr<const EventHealthDelegate> listener) {
    _eventHealth.clear();
    AddEventHealth(std::move(listener));
}

void GameUnitHealth::RemoveEventHealth(const std::shared_ptr<const EventHealthDelegate>& listener) {
    std::erase(_eventHealth, listener);
}

void GameUnitHealth::AddEventHealth(EventHealthDelegate del) {
    if (!del) return;
    AddEventHealth(std::make_shared<const EventHealthDelegate>(std::move(del)));
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a count more on the shared_ptr; callers move theirs in
void GameUnitHealth::AddEventHealth(std::shared_ptr<const EventHealthDelegate> listener) {
    if (!listener || !*listener) return;
    _eventHealth.push_back(listener);
    (*listener)(_health, _maxHealth);
}

}  // namespace game
