#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace game {

// One pool of points (hit points or shield) with listeners told of every accepted change.
class GameUnitHealth {
public:
    using EventHealthDelegate = std::function<void(int health, int maxHealth)>;

    int health() const { return _health; }
    int maxHealth() const { return _maxHealth; }

    // The only writer of the points: values outside [0, max] are ignored without notice.
    void SetHealth(int h);
    void SetupHealth(int curr, int max);
    // Without the reset nobody is told and the points are not clamped to the new maximum.
    void SetupHealth(int val, bool resetCurrentHealth = true);
    void AddHealth(int val);
    void SetDamage(int val);
    void ResetHealthToMax() { SetHealth(_maxHealth); }
    bool isDead() const { return _health <= 0; }

    // Replaces every listener; a set listener hears the current values at once.
    void SetEventHealth(EventHealthDelegate del);
    // Adds a listener and tells it alone the current values.
    void AddEventHealth(EventHealthDelegate del);
    // The same with a listener the caller keeps, so adding it again allocates nothing.
    void AddEventHealth(std::shared_ptr<const EventHealthDelegate> listener);
    // The same with a listener the caller keeps, to take off again with RemoveEventHealth; no
    // allocation when the list has room.
    void SetEventHealthListener(std::shared_ptr<const EventHealthDelegate> listener);
    void RemoveEventHealth(const std::shared_ptr<const EventHealthDelegate>& listener);
    void ClearEventHealth() { _eventHealth.clear(); }
    void ReserveEventHealth(size_t n) { _eventHealth.reserve(n); }

private:
    // Shared so that a listener may replace the listeners while it is being told.
    std::vector<std::shared_ptr<const EventHealthDelegate>> _eventHealth;
    int _health = 0;
    int _maxHealth = 0;
};

}  // namespace game
