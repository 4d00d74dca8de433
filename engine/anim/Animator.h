#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

struct AnimatorStateInfo {
    const AnimatorState* state = nullptr;
    float normalizedTime = 0.0f;  // whole loops plus the fraction of the current one
    float length = 0.0f;          // seconds of the state's clip
    float speed = 1.0f;
    bool loop = false;

    // Matches the full name ("Layer.State") or the short name ("State").
    bool IsName(std::string_view name) const;
    const std::string& fullName() const;
    const std::string& shortName() const;
};

// Runs a state machine per layer over the controller's clips, after the frame's updates.
// Transitions switch at once (no blending). Clip curves named like a parameter drive it;
// bone tracks pose named descendants; events call receivers by name on this object's
// components, once per pass of their time however long the frame or fast the speed.
// Disabling the animator keeps its parameters; enabling it again restarts every layer at
// its default state.
class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    float speed = 1.0f;

    void SetController(std::shared_ptr<const RuntimeAnimatorController> controller);
    const std::shared_ptr<const RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
    bool HasController() const { return controller_ != nullptr; }

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    int layerCount() const;
    int GetLayerIndex(std::string_view name) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int /*layer*/) const { return false; }
    // Jumps to a state by short or full name; layer -1 searches every layer.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);

    // Advances by `deltaTime` seconds (times `speed`); the animation system calls it every frame.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        int state = 0;
        double time = 0.0;  // seconds into the state, scaled by its speed
    };
    struct Pending {
        std::shared_ptr<const AnimationClip> clip;
        const AnimationEvent* event;
    };
    const AnimatorDefinition* def() const { return controller_ ? &controller_->definition() : nullptr; }
    int Param(std::string_view name, AnimatorControllerParameterType type) const;
    void ResetLayers();
    void BindBones();
    void UpdateLayer(int layerIndex, float dt);
    const AnimatorStateTransition* FindTransition(int layerIndex, bool exitTimed, double& crossing, double from,
                                                  double to) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void Enter(int layerIndex, const AnimatorStateTransition& t);
    void ApplyState(int layerIndex);
    float StateLength(const AnimatorState& s) const;
    bool StateLoops(const AnimatorState& s) const;

    std::shared_ptr<const RuntimeAnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<Value> oldValues_;  // scratch for SetController
    std::vector<LayerState> layers_;
    std::vector<std::vector<Ref<Transform>>> bones_;  // per clip, per bone track
    std::vector<Pending> pending_;
    std::vector<Pending> firing_;  // the events being delivered
    bool registered_ = false;
};

}  // namespace engine
