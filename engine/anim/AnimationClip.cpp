/*
 * Holds clip data, the maths that turns bone keys into a pose, and the reader that builds a clip
 * from JSON. FromJson checks the shape of the data and reports trouble as a ContentError naming
 * the file and the clip. It also puts rotation keys and events in time order, which later lookups
 * count on. Clips put together in code must keep rotation keys sorted themselves and call
 * SortEvents after adding events.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/JsonInt.h"
#include "engine/core/Transform.h"
#include "engine/io/ContentError.h"

namespace engine {

// The tag `arg` alone decides which parameter is sent; the other fields are ignored even if
// filled. Text goes out as a view of the event's own string, with no copy made here.
MessageArg AnimationEvent::Argument() const {
    switch (arg) {
        case Arg::Int: return MessageArg(intParameter);
        case Arg::Float: return MessageArg(floatParameter);
        case Arg::String: return MessageArg(std::string_view(stringParameter));
        case Arg::None: break;
    }
    return {};
}

// Times before the first key or after the last hold that key's rotation, and a track without keys
// gives the identity (w comes first).
glm::quat BoneTrack::RotationAt(float time) const {
    if (rotations.empty()) return glm::quat(1, 0, 0, 0);
    if (time <= rotations.front().time) return rotations.front().value;
    if (time >= rotations.back().time) return rotations.back().value;
    // This finds the first key later than `time`. The two checks above guarantee that it exists
    // and has a key before it. With keys at 0, 1 and 3, time 2 gives b at 3 and a at 1, so the
    // blend is one half.
    auto it = std::upper_bound(rotations.begin(), rotations.end(), time,
                               [](float t, const RotationKey& k) { return t < k.time; });
    const RotationKey& b = *it;
    const RotationKey& a = *(it - 1);
    float span = b.time - a.time;
    return glm::slerp(a.value, b.value, span > 0 ? (time - a.time) / span : 1.0f);
}

// Channels without keys are left as they are, so a track may move y alone, or turn a bone without
// touching its position.
void BoneTrack::Apply(Transform& bone, float time) const {
    glm::vec3& p = bone.localPosition;
    if (!x.empty()) p.x = x.Evaluate(time);
    if (!y.empty()) p.y = y.Evaluate(time);
    if (!z.empty()) p.z = z.Evaluate(time);
    if (!rotations.empty()) bone.localRotation = RotationAt(time);
}

// The stable sort keeps events of equal time in the order they were added, which is then the order
// they are stored in.
void AnimationClip::SortEvents() {
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

namespace {
using nlohmann::json;

[[noreturn]] void Fail(const std::string& file, const std::string& clip, const std::string& what) {
    throw ContentError(file, "clip \"" + clip + "\": " + what);
}

// Keys are arrays [time, v1, v2, ...] with `width` values after the time.
std::vector<std::vector<float>> Keys(const json& j, size_t width, const std::string& file, const std::string& clip,
                                     const char* what) {
    if (!j.is_array()) Fail(file, clip, std::string(what) + " must be an array of keys");
    std::vector<std::vector<float>> out;
    for (const json& k : j) {
        // The row length counts the time too: a position key has width 3 and so needs four
        // numbers.
        if (!k.is_array() || k.size() != width + 1)
            Fail(file, clip, std::string(what) + " keys need a time and " + std::to_string(width) + " value(s)");
        std::vector<float> row;
        for (const json& v : k) {
            if (!v.is_number()) Fail(file, clip, std::string(what) + " keys must be numbers");
            row.push_back(v.get<float>());
        }
        out.push_back(std::move(row));
    }
    return out;
}
}  // namespace

// `name` is used when the JSON gives none, and it also labels the error messages, even if the JSON
// names the clip differently.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& j, const std::string& name, const std::string& file) {
    if (!j.is_object()) Fail(file, name, "must be an object");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = j.value("name", name);
    // Library errors inside this block, such as a missing required key or a wrong type, are caught
    // below and reported with file and clip name.
    try {
        clip->length = j.value("length", 1.0f);
        clip->loop = j.value("loop", false);
        // Written as a negated test so that NaN is refused as well. Zero is allowed.
        if (!(clip->length >= 0)) Fail(file, name, "length must not be negative");
        if (j.contains("curves")) {
            for (const json& c : j.at("curves")) {
                FloatCurve fc;
                // A curve without a path drives the object that plays the clip. Bone tracks must
                // state theirs, though it may be empty.
                fc.path = c.value("path", "");
                fc.property = c.at("property").get<std::string>();
                std::vector<Keyframe> keys;
                // With width 1, a row [0.5, 2] becomes a key of value 2 at time 0.5.
                for (auto& k : Keys(c.at("keys"), 1, file, name, "curve")) keys.push_back({k[0], k[1]});
                fc.curve = AnimationCurve(std::move(keys));
                clip->curves.push_back(std::move(fc));
            }
        }
        if (j.contains("bones")) {
            for (const json& b : j.at("bones")) {
                BoneTrack t;
                t.path = b.at("path").get<std::string>();
                if (b.contains("position")) {
                    std::vector<Keyframe> xs, ys, zs;
                    // One position row feeds three curves that share its time: [0.5, 1, 2, 3] puts
                    // 1 in x, 2 in y and 3 in z at 0.5.
                    for (auto& k : Keys(b.at("position"), 3, file, name, "position")) {
                        xs.push_back({k[0], k[1]});
                        ys.push_back({k[0], k[2]});
                        zs.push_back({k[0], k[3]});
                    }
                    t.x = AnimationCurve(std::move(xs));
                    t.y = AnimationCurve(std::move(ys));
                    t.z = AnimationCurve(std::move(zs));
                }
                if (b.contains("rotation")) {
                    // The file gives Euler angles, which are turned into quaternions once here, so
                    // that playback blends by slerp between keys.
                    for (auto& k : Keys(b.at("rotation"), 3, file, name, "rotation"))
                        t.rotations.push_back({k[0], Quaternion::Euler(k[1], k[2], k[3])});
                    // RotationAt searches by halves and takes front and back as the time limits,
                    // so unsorted keys would give wrong poses.
                    std::stable_sort(t.rotations.begin(), t.rotations.end(),
                                     [](const BoneTrack::RotationKey& a, const BoneTrack::RotationKey& b) {
                                         return a.time < b.time;
                                     });
                }
                clip->bones.push_back(std::move(t));
            }
        }
        if (j.contains("events")) {
            for (const json& e : j.at("events")) {
                AnimationEvent ev;
                ev.time = e.at("time").get<float>();
                ev.functionName = e.at("function").get<std::string>();
                if (ev.functionName.empty()) Fail(file, name, "an event needs a function name");
                // An event carries one argument at most. If several are given, int wins over float
                // and float over string; with none, `arg` is left as it was constructed.
                if (e.contains("int")) {
                    ev.arg = AnimationEvent::Arg::Int;
                    ev.intParameter = JsonInt(e.at("int"), file, "clip \"" + name + "\": an event's \"int\"");
                } else if (e.contains("float")) {
                    ev.arg = AnimationEvent::Arg::Float;
                    ev.floatParameter = e.at("float").get<float>();
                } else if (e.contains("string")) {
                    ev.arg = AnimationEvent::Arg::String;
                    ev.stringParameter = e.at("string").get<std::string>();
                }
                clip->events.push_back(std::move(ev));
            }
            // Sorted once after the whole list is read, so the file may give events in any order.
            clip->SortEvents();
        }
    } catch (const json::exception& e) {
        Fail(file, name, e.what());
    }
    return clip;
}

}  // namespace engine
