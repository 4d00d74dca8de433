#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

// A component with the lifecycle: Awake, OnEnable, Start before its first update, Update,
// LateUpdate, FixedUpdate, OnDisable, OnDestroy. It runs while it is enabled and its object
// is active in the hierarchy.
//
// Execution order: every update pass (FixedUpdate, Update, LateUpdate) runs lower orders first;
// equal orders run in the order they began running. A type declares its own with
// `static constexpr int kExecutionOrder = n;` (0 when it does not); AddComponent reads it.
class Behaviour : public Component {
public:
    static constexpr int kExecutionOrder = 0;
    int executionOrder() const { return executionOrder_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const { return running_; }

    // Timed sequences owned by this behaviour; they end with it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls a receiver of this behaviour by name after `seconds` of game time.
    void Invoke(std::string_view method, float seconds);
    void InvokeRepeating(std::string_view method, float seconds, float repeatRate);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}

protected:
    // Behaviours without per-frame callbacks (colliders, renderers) stay off the update lists
    // by clearing this in their constructor; Start still runs once before the first frame.
    bool wantsUpdate_ = true;

private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;
    bool IsBehaviour() const override { return true; }
    void Refresh();  // recomputes running_ from enabled_ and the object's activity

    bool enabled_ = true;
    bool running_ = false;
    bool awoken_ = false;
    bool started_ = false;
    int listIndex_ = -1;  // slot in the engine's update or pending-start list
    bool inPending_ = false;
    bool inJoining_ = false;  // listIndex_ is a slot in the engine's list of late joiners
    int executionOrder_ = 0;
    bool forgotten_ = false;     // its destruction has begun: the engine keeps nothing of it
    uint32_t firstRoutine_ = 0;  // slot of its newest live routine, 0 = none
};

}  // namespace engine
