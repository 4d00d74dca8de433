/*
 * Runs a controller's state machine, one current state and time per layer. Each Advance takes the
 * layers in order: a transition without exit time may fire first, then time moves through as many
 * exit-timed transitions as fit in the step, and the resulting state is posed. Events met on the
 * way are queued and sent after all layers are done. Parameter values, layers and bone bindings
 * are lists indexed in parallel with the controller's definition, so SetController rebuilds them
 * together.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"

namespace engine {

using PType = AnimatorControllerParameterType;

namespace {
// Lets the name accessors return a reference even when there is no state.
const std::string kEmpty;
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return state && (state->fullName == name || state->name == name);
}
const std::string& AnimatorStateInfo::fullName() const { return state ? state->fullName : kEmpty; }
const std::string& AnimatorStateInfo::shortName() const { return state ? state->name : kEmpty; }

Animator::Animator() {
    wantsUpdate_ = false;
    pending_.reserve(16);
    firing_.reserve(16);
}

Animator::~Animator() {
    if (registered_) AnimationSystem::Get().Remove(this);
}

void Animator::OnEnable() {
    // Enabling restarts every layer in its default state; parameter values are kept.
    ResetLayers();
    if (!registered_) AnimationSystem::Get().Add(this);
    registered_ = true;
}

void Animator::OnDisable() {
    if (registered_) AnimationSystem::Get().Remove(this);
    registered_ = false;
}

void Animator::SetController(std::shared_ptr<const RuntimeAnimatorController> controller) {
    // Parameters the new controller shares by name and type keep their values. A weapon swaps
    // controllers at every change, so the lists keep their storage.
    const std::shared_ptr<const RuntimeAnimatorController> previous = std::move(controller_);
    // Points into the old controller, which `previous` keeps alive until the values have been
    // carried over.
    const AnimatorDefinition* before = previous ? &previous->definition() : nullptr;
    oldValues_.assign(values_.begin(), values_.end());
    controller_ = std::move(controller);
    values_.clear();
    if (const AnimatorDefinition* d = def()) {
        for (const auto& p : d->parameters) {
            // Starts from the default and is overwritten only on a match of name and type, so an
            // Int that was third in the old list and is first in the new one keeps its value. A
            // trigger still waiting carries over as well.
            Value v{p.defaultFloat, p.defaultInt, p.defaultBool};
            if (before)
                for (size_t i = 0; i < before->parameters.size() && i < oldValues_.size(); ++i)
                    if (before->parameters[i].name == p.name && before->parameters[i].type == p.type) v = oldValues_[i];
            values_.push_back(v);
        }
    }
    BindBones();
    ResetLayers();
}

// Looks up the bone paths once per controller, so ApplyState need not search the hierarchy for
// them each frame. A path that isn't found still takes an entry, which keeps the list in step with
// the clip's tracks. Bones added under the object later are not picked up until the next
// SetController.
void Animator::BindBones() {
    const AnimatorDefinition* d = def();
    if (!d || !gameObject()) {
        bones_.clear();
        return;
    }
    if (bones_.size() < d->clips.size()) bones_.resize(d->clips.size());
    for (size_t c = 0; c < d->clips.size(); ++c) {
        std::vector<Ref<Transform>>& bound = bones_[c];
        bound.clear();
        if (const auto& clip = d->clips[c])
            for (const BoneTrack& t : clip->bones)
                bound.emplace_back(t.path.empty() ? transform() : transform()->Find(t.path));
    }
    // Lists past this controller's clips stay, empty, for the next one.
    for (size_t c = d->clips.size(); c < bones_.size(); ++c) bones_[c].clear();
}

void Animator::ResetLayers() {
    layers_.clear();
    // Events queued by the states just left must not reach receivers after a restart.
    pending_.clear();
    const AnimatorDefinition* d = def();
    if (!d) return;
    for (const auto& l : d->layers) layers_.push_back({l.defaultState, 0.0});
}

// An unknown name and a name of another type both give -1; setters then do nothing and getters
// return zero or false.
int Animator::Param(std::string_view name, PType type) const {
    const AnimatorDefinition* d = def();
    if (!d) return -1;
    int i = d->ParameterIndex(name);
    if (i < 0 || d->parameters[size_t(i)].type != type) return -1;
    return i;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Param(name, PType::Float); i >= 0) values_[size_t(i)].f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Param(name, PType::Int); i >= 0) values_[size_t(i)].i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Param(name, PType::Bool); i >= 0) values_[size_t(i)].b = value;
}
void Animator::SetTrigger(std::string_view name) {
    // Stays set until a transition that lists it as a condition is taken, or until ResetTrigger.
    if (int i = Param(name, PType::Trigger); i >= 0) values_[size_t(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(name, PType::Trigger); i >= 0) values_[size_t(i)].b = false;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Param(name, PType::Float);
    return i >= 0 ? values_[size_t(i)].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    int i = Param(name, PType::Int);
    return i >= 0 ? values_[size_t(i)].i : 0;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Param(name, PType::Bool);
    // Triggers share the bool slot, so a waiting trigger can be read by name here too.
    if (i < 0) i = Param(name, PType::Trigger);
    return i >= 0 && values_[size_t(i)].b;
}
bool Animator::HasParameter(std::string_view name) const { return def() && def()->ParameterIndex(name) >= 0; }

int Animator::layerCount() const { return def() ? int(def()->layers.size()) : 0; }

int Animator::GetLayerIndex(std::string_view name) const {
    const AnimatorDefinition* d = def();
    if (!d) return -1;
    for (size_t i = 0; i < d->layers.size(); ++i)
        if (d->layers[i].name == name) return int(i);
    return -1;
}

// A state without a clip counts as one second long, so its normalised time equals its seconds. The
// lower bound keeps divisions by the length valid for empty clips.
float Animator::StateLength(const AnimatorState& s) const {
    const AnimatorDefinition* d = def();
    if (s.clip < 0 || !d->clips[size_t(s.clip)]) return 1.0f;
    return std::max(d->clips[size_t(s.clip)]->length, 1e-4f);
}

bool Animator::StateLoops(const AnimatorState& s) const {
    // A negative `loop` leaves the choice to the clip; 0 and 1 override it.
    if (s.loop >= 0) return s.loop == 1;
    const AnimatorDefinition* d = def();
    return s.clip >= 0 && d->clips[size_t(s.clip)] && d->clips[size_t(s.clip)]->loop;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    const AnimatorDefinition* d = def();
    if (!d || layer < 0 || size_t(layer) >= layers_.size()) return info;
    const AnimatorState& s = d->layers[size_t(layer)].states[size_t(layers_[size_t(layer)].state)];
    info.state = &s;
    info.length = StateLength(s);
    // Not wrapped: a loop halfway through its third round gives 2.5, and a finished clip that does
    // not loop goes on past 1.
    info.normalizedTime = float(layers_[size_t(layer)].time / info.length);
    info.speed = s.speed;
    info.loop = StateLoops(s);
    return info;
}

// Jumps straight to a state, without testing conditions or using up triggers, and poses it at
// once. A negative `layer` searches them all and the first match wins; an unknown name changes
// nothing. A normalised time of 0.5 in a 2 s state starts it at 1 s.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const AnimatorDefinition* d = def();
    if (!d) return;
    for (size_t li = 0; li < d->layers.size(); ++li) {
        if (layer >= 0 && int(li) != layer) continue;
        const auto& states = d->layers[li].states;
        for (size_t si = 0; si < states.size(); ++si) {
            if (states[si].name != state && states[si].fullName != state) continue;
            layers_[li] = {int(si), double(normalizedTime) * StateLength(states[si])};
            ApplyState(int(li));
            return;
        }
    }
}

// All conditions must hold, so a transition without conditions passes. If and IfNot read the bool
// slot, which serves triggers as well; the other modes read a number.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[size_t(c.parameter)];
        PType type = def()->parameters[size_t(c.parameter)].type;
        float number = type == PType::Int ? float(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::If: ok = v.b; break;
            case AnimatorCondition::Mode::IfNot: ok = !v.b; break;
            case AnimatorCondition::Mode::Greater: ok = number > c.threshold; break;
            case AnimatorCondition::Mode::Less: ok = number < c.threshold; break;
            case AnimatorCondition::Mode::Equals:
                // Ints compare as ints, with the threshold's fraction cut off: 2.7 matches 2.
                ok = type == PType::Int ? v.i == int(c.threshold) : number == c.threshold;
                break;
            case AnimatorCondition::Mode::NotEqual:
                ok = type == PType::Int ? v.i != int(c.threshold) : number != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// The first transition out of the current state that may fire: without exit time, when its
// conditions hold now; with exit time, the one whose exit moment comes first in (from, to].
const AnimatorStateTransition* Animator::FindTransition(int li, bool exitTimed, double& crossing, double from,
                                                        double to) const {
    const AnimatorControllerLayer& layer = def()->layers[size_t(li)];
    int current = layers_[size_t(li)].state;
    const AnimatorState& s = layer.states[size_t(current)];
    double len = StateLength(s);
    bool loops = StateLoops(s);
    const AnimatorStateTransition* best = nullptr;
    for (const AnimatorStateTransition& t : layer.transitions) {
        if (t.from != current && t.from != AnimatorStateTransition::kAnyState) continue;
        // Without this, an any-state transition whose conditions stay true would restart its own
        // target at every update.
        if (t.from == AnimatorStateTransition::kAnyState && t.to == current && !t.canTransitionToSelf) continue;
        if (t.hasExitTime != exitTimed || !ConditionsHold(t)) continue;
        // Among transitions without exit time, list order is the priority.
        if (!exitTimed) return &t;
        double exit = double(t.exitTime) * len;
        double at;
        // Times are not wrapped, so the next exit moment must be searched for. With length 2 and
        // exit time 0.75 the moments are 1.5, 3.5, 5.5; from 3.6, k is ceil(1.05) = 2, which gives
        // 5.5.
        if (loops && t.exitTime < 1.0f) {
            // Every loop passes the exit time once.
            double k = std::ceil((from - exit) / len);
            if (k < 0) k = 0;
            at = exit + k * len;
            // A moment right at `from` belonged to the previous step, so the next round is taken.
            // At time 0 there was no previous step, and an exit time of 0 may fire at once.
            if (at <= from && from > 0) at += len;
        } else {
            // Once the exit moment is past, the transition stays open: if its conditions first
            // hold at 3 s in a 1 s clip, it fires right there.
            at = std::max(exit, from);
        }
        if (at > to) continue;
        // The earliest moment wins, and on a tie the transition listed first. `crossing` is
        // written only together with `best`, so it means nothing when null is returned.
        if (!best || at < crossing) {
            best = &t;
            crossing = at;
        }
    }
    return best;
}

void Animator::Enter(int li, const AnimatorStateTransition& t) {
    // Uses up just the triggers this transition tested; others stay set for later transitions.
    for (const AnimatorCondition& c : t.conditions)
        if (def()->parameters[size_t(c.parameter)].type == PType::Trigger) values_[size_t(c.parameter)].b = false;
    layers_[size_t(li)] = {t.to, 0.0};
}

// Moves one layer by `dt` seconds. Transitions without exit time are tried once, before time
// moves, so a state entered further down waits for the next update to have its own tried. With
// `dt` at 0 they still fire and the pose is still applied.
void Animator::UpdateLayer(int li, float dt) {
    LayerState& ls = layers_[size_t(li)];
    double crossing = 0;
    if (const AnimatorStateTransition* t = FindTransition(li, false, crossing, 0, 0)) Enter(li, *t);
    double remaining = dt;
    // Each pass runs up to an exit moment or to the end of the step. The cap of 16 stops a ring of
    // states whose exits take no time from looping forever.
    for (int guard = 0; guard < 16 && remaining > 0; ++guard) {
        const AnimatorState& s = def()->layers[size_t(li)].states[size_t(ls.state)];
        // A stopped state holds its time, yet transitions without exit time can still leave it.
        if (s.speed <= 0) break;
        double from = ls.time, to = ls.time + remaining * s.speed;
        const AnimatorStateTransition* t = FindTransition(li, true, crossing, from, to);
        double end = t ? crossing : to;
        // Events span [from, end). When a transition ends the pass, an event right at the exit
        // moment is included too, since this state will have no next pass to fire it.
        if (s.clip >= 0) {
            if (const auto& clip = def()->clips[size_t(s.clip)])
                clip->ForEachEventPassed(
                    from, end, StateLoops(s),
                    [&](const AnimationEvent& e) {
                        pending_.push_back({clip, &e});
                    },
                    t != nullptr);
        }
        ls.time = end;
        // Converts clip time back to real time: reaching an exit 0.04 s away at speed 2 costs 0.02
        // s, so 0.08 s of a 0.1 s step is left for the next state.
        remaining -= (end - from) / s.speed;
        if (!t) break;
        ApplyState(li);  // the leaving state's pose at its exit moment
        Enter(li, *t);
    }
    ApplyState(li);
}

// Poses the object for the layer's current state and time. Without a clip it touches nothing, so
// the last pose stays. Layers run in order, so a later one overwrites what an earlier one set on
// the same target.
void Animator::ApplyState(int li) {
    const AnimatorDefinition* d = def();
    const AnimatorState& s = d->layers[size_t(li)].states[size_t(layers_[size_t(li)].state)];
    if (s.clip < 0 || !d->clips[size_t(s.clip)]) return;
    const AnimationClip& clip = *d->clips[size_t(s.clip)];
    double t = layers_[size_t(li)].time;
    double len = std::max(double(clip.length), 1e-4);
    float local = float(StateLoops(s) ? std::fmod(t, len) : std::min(t, len));
    for (const FloatCurve& c : clip.curves) {
        float v = c.curve.Evaluate(local);
        if (c.path.empty()) {
            // A curve with no path that bears a parameter's name belongs to the parameter. It
            // overwrites a Float's value at each pose, does nothing for other types, and never
            // reaches an object property of the same name.
            int p = d->ParameterIndex(c.property);
            if (p >= 0) {
                if (d->parameters[size_t(p)].type == PType::Float) values_[size_t(p)].f = v;
                continue;
            }
        }
        if (const AnimatedProperty::Setter* set = AnimatedProperty::Find(c.property)) {
            Transform* target = c.path.empty() ? transform() : transform()->Find(c.path);
            if (target) (*set)(*target->gameObject(), v);
        }
    }
    const auto& bound = bones_[size_t(s.clip)];
    for (size_t i = 0; i < clip.bones.size() && i < bound.size(); ++i) {
        // Empty for a path that was not found or a bone that is gone; the track is then skipped.
        if (Transform* bone = bound[i].Get()) clip.bones[i].Apply(*bone, local);
    }
}

void Animator::Advance(float deltaTime) {
    if (!controller_ || !isActiveAndEnabled()) return;
    float dt = deltaTime * speed;
    // A negative speed freezes the animator instead of playing backwards.
    if (dt < 0) dt = 0;
    for (size_t li = 0; li < layers_.size(); ++li) UpdateLayer(int(li), dt);
    if (pending_.empty()) return;
    // Receivers run after the whole update; they may change parameters, controllers or
    // objects (a new controller or a restart clears pending_), so the list is taken first
    // and the object checked per call.
    firing_.swap(pending_);
    Ref<GameObject> self(gameObject());
    for (size_t i = 0; i < firing_.size(); ++i) {
        GameObject* go = self.Get();
        if (!go) break;
        // Copied out, so the call does not read the list while a receiver runs.
        Pending p = firing_[i];
        go->SendMessage(p.event->functionName, p.event->Argument());
    }
    firing_.clear();
}

}  // namespace engine
