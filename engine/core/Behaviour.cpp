/*
 * Reduces the enabled flag, the object's activity and pending destruction to one state, running_,
 * and calls the lifecycle hooks when it changes. Routines and timed calls are passed on to the
 * current engine, which does the scheduling; without an engine those requests do nothing.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Refresh();
}

void Behaviour::Refresh() {
    Engine* e = Engine::Current();
    if (!e || !gameObject_) return;
    // While objects are being built, only the object is noted; EndBuild calls Refresh again once
    // its values are set.
    if (e->building()) {
        e->NoteBuilt(gameObject_);
        return;
    }
    bool active = gameObject_->activeInHierarchy() && !gameObject_->IsDestroyPending() && !IsDestroyPending();
    if (active && !awoken_) {
        awoken_ = true;
        Awake();
        // Awake may have deactivated or destroyed the object, so the earlier answer no longer
        // holds.
        active = gameObject_->activeInHierarchy() && !gameObject_->IsDestroyPending() && !IsDestroyPending();
    }
    bool want = active && enabled_;
    if (want == running_) return;
    // Set before the hooks, so a SetEnabled call inside OnEnable or OnDisable compares against the
    // new state.
    running_ = want;
    if (want) {
        e->AddRunning(this);
        OnEnable();
    } else {
        e->RemoveRunning(this);
        e->routines().StopAll(this);
        OnDisable();
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    Engine* e = Engine::Current();
    if (!e) return {};
    if (!running_) {
        log::Warning("routine not started: behaviour on \"{}\" is inactive", gameObject_ ? gameObject_->name : "");
        return {};
    }
    return e->routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle h) {
    if (Engine* e = Engine::Current()) e->routines().Stop(h);
}

void Behaviour::StopAllRoutines() {
    if (Engine* e = Engine::Current()) e->routines().StopAll(this);
}

// A repeat of 0 makes RunInvokes drop the entry after one call.
void Behaviour::Invoke(std::string_view method, float seconds) { InvokeRepeating(method, seconds, 0.0f); }

void Behaviour::InvokeRepeating(std::string_view method, float seconds, float repeatRate) {
    Engine* e = Engine::Current();
    // Called from another OnDestroy once this one is gone (a child calling its parent's):
    // the engine has let go of it, so an invoke would outlive it.
    if (!e || forgotten_) return;
    const MessageTable* t = Messages();
    const MessageTable::Entry* entry = t ? t->Find(method) : nullptr;
    if (!entry) {
        log::Error("Invoke: no receiver \"{}\" on \"{}\"", method, gameObject_ ? gameObject_->name : "");
        return;
    }
    e->AddInvoke(this, entry, seconds, repeatRate);
}

void Behaviour::CancelInvoke(std::string_view method) {
    if (Engine* e = Engine::Current()) e->CancelInvokes(this, method);
}
// An empty name matches each of this behaviour's invokes.
void Behaviour::CancelInvoke() { CancelInvoke(""); }

bool Behaviour::IsInvoking(std::string_view method) const {
    Engine* e = Engine::Current();
    return e && e->IsInvoking(this, method);
}

}  // namespace engine
