#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::If;
    int parameter = -1;  // index into the parameters
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index in the layer, or any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;             // normalised time of the source state
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::string fullName;  // "Layer.State"
    int clip = -1;         // index into the controller's clips
    float speed = 1.0f;
    int loop = -1;  // -1: the clip's own setting, 0 / 1: forced
};

struct AnimatorControllerLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorStateTransition> transitions;  // in priority order
};

// The state machine data every animator with this controller runs.
struct AnimatorDefinition {
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;
    std::vector<std::shared_ptr<const AnimationClip>> clips;  // the clips states play, by index

    int ParameterIndex(std::string_view name) const;
    int ClipIndex(std::string_view name) const;
};

// What an animator runs: a controller, or an override of one.
class RuntimeAnimatorController {
public:
    virtual ~RuntimeAnimatorController() = default;
    std::string name;
    const AnimatorDefinition& definition() const { return *definition_; }
    const std::vector<std::shared_ptr<const AnimationClip>>& animationClips() const { return definition_->clips; }

protected:
    std::shared_ptr<AnimatorDefinition> definition_ = std::make_shared<AnimatorDefinition>();
};

// A controller read from JSON:
//   { "type": "AnimatorController",
//     "parameters": [ { "name": "Move", "type": "float", "default": 0 }, ... ],
//     "clips": { "Idle": { clip }, "Walk": "path/of/a/clip/resource" },
//     "layers": [ { "name": "Base", "defaultState": "Idle",
//                   "states": [ { "name": "Idle", "clip": "Idle", "speed": 1, "loop": true } ],
//                   "transitions": [ { "from": "Idle" | "Any", "to": "Walk", "exitTime": 0.9,
//                                      "conditions": [ { "parameter": "Move", "mode": "greater",
//                                                        "threshold": 0.1 } ] } ] } ] }
// Condition modes: "if" / "trigger", "ifNot", "greater", "less", "equals", "notEqual".
class AnimatorController : public RuntimeAnimatorController {
public:
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, const std::string& file);
    // Reads the JSON text resource at `path` (content/<path>.json); null when missing,
    // ContentError when malformed.
    static std::shared_ptr<AnimatorController> Load(std::string_view path);

    // Builds in code (templates, tests).
    int AddParameter(std::string name, AnimatorControllerParameterType type);
    int AddClip(std::shared_ptr<const AnimationClip> clip);
    AnimatorDefinition& edit() { return *definition_; }
};

// The states and transitions of another controller with some of its clips replaced by name:
//   { "type": "AnimatorOverrideController", "controller": "path/of/base",
//     "clips": { "Attack": { clip } or "path/of/clip" } }
class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    explicit AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base);

    // Replaces the clip named `original` in the base; false when the base has none by that name.
    bool SetClip(std::string_view original, const std::shared_ptr<const AnimationClip>& clip);
    const RuntimeAnimatorController* baseController() const { return base_.get(); }

    static std::shared_ptr<AnimatorOverrideController> FromJson(const nlohmann::json& j, const std::string& file);
    static std::shared_ptr<AnimatorOverrideController> Load(std::string_view path);

private:
    std::shared_ptr<const RuntimeAnimatorController> base_;
    std::vector<std::string> originalNames_;  // clip names of the base, by index
};

// Registers every animation JSON file below `folder` of the content directory with the
// resource registry (controllers and overrides as RuntimeAnimatorController, overrides also
// as AnimatorOverrideController, clips as AnimationClip), under its path without extension.
// Files of the settings folder are not animation files. A file that is not JSON, or whose
// "type" is not a string, throws ContentError naming it once every well-formed file is registered.
void RegisterAnimationFolder(std::string_view folder);
// Reads the animation file at `resourcePath` completely, clips and base controller included;
// ContentError naming the file when it is broken or its "type" is no animation kind.
void CheckAnimationFile(std::string_view resourcePath);
std::shared_ptr<const AnimationClip> LoadAnimationClip(std::string_view path);

}  // namespace engine
