#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Message.h"

namespace engine {

class Transform;

// A call by name at a time of the clip, to the receivers of the animated object's components.
struct AnimationEvent {
    enum class Arg { None, Int, Float, String };
    float time = 0.0f;
    std::string functionName;
    Arg arg = Arg::None;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;

    MessageArg Argument() const;
};

// A float driven over the clip: an animator parameter of that name while the clip plays in
// a state, or else a property of an object below the animated one ("localPosition.x",
// "localScale.y", "localEulerAngles.z", or a registered "Component.field").
struct FloatCurve {
    std::string path;  // "" = the animated object itself
    std::string property;
    AnimationCurve curve;
};

// Position and rotation keys of a named descendant (procedural rigs).
struct BoneTrack {
    struct RotationKey {
        float time;
        glm::quat value;
    };
    std::string path;
    AnimationCurve x, y, z;              // local position; empty = untouched
    std::vector<RotationKey> rotations;  // sorted by time; empty = untouched

    bool HasPosition() const { return !x.empty() || !y.empty() || !z.empty(); }
    glm::quat RotationAt(float time) const;
    void Apply(Transform& bone, float time) const;  // poses the keyed channels only
};

class AnimationClip {
public:
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<FloatCurve> curves;
    std::vector<BoneTrack> bones;
    std::vector<AnimationEvent> events;  // sorted by time

    void SortEvents();

    // Calls fire(event) for every event whose time the play head passes going from `from`
    // to `to` (seconds since the clip started, never wrapped): each event once per pass, at
    // its time in [from, to). Looping playback repeats the events every length. A pass that
    // ends for good at `to` (the state is left there) also fires the events at `to` itself,
    // except those that would open a loop that never starts.
    template <class F>
    void ForEachEventPassed(double from, double to, bool looping, F&& fire, bool passEnds = false) const;

    // Reads a clip from its JSON form; throws ContentError naming `file` when malformed.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, const std::string& name,
                                                   const std::string& file);
};

template <class F>
void AnimationClip::ForEachEventPassed(double from, double to, bool looping, F&& fire, bool passEnds) const {
    if (events.empty() || !(to > from)) return;
    // The exit moment is computed from a normalised time, so it may sit a rounding off the key.
    const double end = to + 1e-6;
    if (!looping || length <= 0) {
        for (const AnimationEvent& e : events)
            if (e.time >= from && (e.time < to || (passEnds && e.time <= end))) fire(e);
        return;
    }
    double len = length;
    long first = long(from / len);
    long last = long(to / len);
    for (long k = first; k <= last; ++k) {
        double base = double(k) * len;
        for (const AnimationEvent& e : events) {
            double t = base + std::min(double(e.time), len);
            if (t >= from && (t < to || (passEnds && t <= end && e.time > 0))) fire(e);
        }
    }
}

}  // namespace engine
