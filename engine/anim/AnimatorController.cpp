/*
 * Turns animation JSON into the state machine data that animators run, and gives overrides their
 * own copy of that data with some clips swapped. Loading goes from a resource path to parsed JSON
 * to a definition in which names have become indices: states point at clips, conditions at
 * parameters and transitions at states. Because each name is resolved when it is read, parameters
 * and clips have to be in the definition before the layers. A missing resource comes back as null,
 * while malformed content throws a ContentError naming the file. Folder registration looks only at
 * the kind of each file and leaves the full parse to the loaders it registers.
 */
#include "engine/anim/AnimatorController.h"

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/anim/JsonInt.h"
#include "engine/io/ContentError.h"
#include "engine/io/ContentFiles.h"
#include "engine/io/ContentPaths.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {
using nlohmann::json;

// Sets `file` before anything can fail, so callers can name the file in their own errors. A
// missing resource gives a null JSON value, which the Load functions pass on as a null pointer; a
// file whose whole text is the JSON literal null looks the same to them.
json ParseResource(std::string_view path, std::string& file) {
    file = std::string(path) + ".json";
    auto text = Resources::Load<TextAsset>(path);
    if (!text) return json();
    try {
        return json::parse(text->text);
    } catch (const json::exception& e) {
        throw ContentError(file, std::string("not valid JSON: ") + e.what());
    }
}

// A clip entry: an inline object or the path of a clip resource.
std::shared_ptr<const AnimationClip> ClipEntry(const json& j, const std::string& name, const std::string& file) {
    if (j.is_string()) {
        // A string is a resource path, so the clip keeps the name it was loaded with; `name` only
        // serves the error message here. FromJson of the controller renames such a clip afterwards
        // if its key differs.
        auto clip = LoadAnimationClip(j.get<std::string>());
        if (!clip) throw ContentError(file, "clip \"" + name + "\": no clip resource \"" + j.get<std::string>() + "\"");
        return clip;
    }
    return AnimationClip::FromJson(j, name, file);
}

AnimatorCondition::Mode ModeOf(const std::string& m, const std::string& file) {
    if (m == "if" || m == "trigger" || m == "true") return AnimatorCondition::Mode::If;
    if (m == "ifNot" || m == "false") return AnimatorCondition::Mode::IfNot;
    if (m == "greater") return AnimatorCondition::Mode::Greater;
    if (m == "less") return AnimatorCondition::Mode::Less;
    if (m == "equals") return AnimatorCondition::Mode::Equals;
    if (m == "notEqual") return AnimatorCondition::Mode::NotEqual;
    throw ContentError(file, "unknown condition mode \"" + m + "\"");
}

AnimatorControllerParameterType TypeOf(const std::string& t, const std::string& file) {
    if (t == "float") return AnimatorControllerParameterType::Float;
    if (t == "int") return AnimatorControllerParameterType::Int;
    if (t == "bool") return AnimatorControllerParameterType::Bool;
    if (t == "trigger") return AnimatorControllerParameterType::Trigger;
    throw ContentError(file, "unknown parameter type \"" + t + "\"");
}

// Searches only the given layer, so transitions cannot cross layers. With duplicate names the
// first state wins.
int StateIndex(const AnimatorControllerLayer& layer, const std::string& name, const std::string& file) {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return int(i);
    throw ContentError(file, "layer \"" + layer.name + "\" has no state \"" + name + "\"");
}

// Needs the parameters and clips of `d` filled in already, since states and conditions look them
// up by name. JSON exceptions from missing keys or wrong types are left to the caller, which adds
// the file name.
void ParseLayers(AnimatorDefinition& d, const json& layers, const std::string& file) {
    for (const json& lj : layers) {
        AnimatorControllerLayer layer;
        // The number is the count of layers already stored: of three unnamed layers, the first
        // becomes "Base Layer", the second "Layer1" and the third "Layer2".
        layer.name = lj.value("name", d.layers.empty() ? "Base Layer" : "Layer" + std::to_string(d.layers.size()));
        for (const json& sj : lj.at("states")) {
            AnimatorState s;
            s.name = sj.at("name").get<std::string>();
            s.fullName = layer.name + "." + s.name;
            s.speed = sj.value("speed", 1.0f);
            // Only an explicit "loop" overrides the clip; without the key the state keeps -1 and
            // follows the clip's own setting.
            if (sj.contains("loop")) s.loop = sj.at("loop").get<bool>() ? 1 : 0;
            // A state may have no clip, in which case its index stays -1. A clip that is named but
            // unknown is an error.
            if (sj.contains("clip")) {
                std::string clip = sj.at("clip").get<std::string>();
                s.clip = d.ClipIndex(clip);
                if (s.clip < 0)
                    throw ContentError(file, "state \"" + s.name + "\" plays unknown clip \"" + clip + "\"");
            }
            layer.states.push_back(std::move(s));
        }
        if (layer.states.empty()) throw ContentError(file, "layer \"" + layer.name + "\" has no states");
        // Resolved after all states are read, so the default may be any of them; without the key
        // it is the first, which the check above guarantees to exist.
        layer.defaultState = lj.contains("defaultState") ? StateIndex(layer, lj.at("defaultState"), file) : 0;
        if (lj.contains("transitions")) {
            for (const json& tj : lj.at("transitions")) {
                AnimatorStateTransition t;
                // A transition without "from" leaves from any state. "Any" is reserved here: a
                // state with that name can be a target but not a single source.
                std::string from = tj.value("from", "Any");
                t.from = from == "Any" ? AnimatorStateTransition::kAnyState : StateIndex(layer, from, file);
                t.to = StateIndex(layer, tj.at("to").get<std::string>(), file);
                if (tj.contains("exitTime")) {
                    t.hasExitTime = true;
                    t.exitTime = tj.at("exitTime").get<float>();
                }
                t.canTransitionToSelf = tj.value("canTransitionToSelf", false);
                if (tj.contains("conditions")) {
                    for (const json& cj : tj.at("conditions")) {
                        AnimatorCondition c;
                        std::string p = cj.at("parameter").get<std::string>();
                        c.parameter = d.ParameterIndex(p);
                        if (c.parameter < 0) throw ContentError(file, "condition on unknown parameter \"" + p + "\"");
                        c.mode = ModeOf(cj.value("mode", "if"), file);
                        // Mode falls back to "if" and threshold to 0, so a condition can be as
                        // short as { "parameter": "Jump" }.
                        c.threshold = cj.value("threshold", 0.0f);
                        t.conditions.push_back(c);
                    }
                }
                // With neither a condition nor an exit time, nothing would say when the transition
                // is due, so it is rejected while the file name is at hand.
                if (t.conditions.empty() && !t.hasExitTime)
                    throw ContentError(file, "a transition to \"" + tj.at("to").get<std::string>() +
                                                 "\" needs conditions or an exit time");
                layer.transitions.push_back(std::move(t));
            }
        }
        d.layers.push_back(std::move(layer));
    }
}
}  // namespace

int AnimatorDefinition::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

// Null entries are skipped but still count, so the result is a true index into `clips`.
int AnimatorDefinition::ClipIndex(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i] && clips[i]->name == name) return int(i);
    return -1;
}

// Returns the index that conditions store in `parameter`. It stays valid as long as parameters are
// only appended.
int AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    definition_->parameters.push_back(std::move(p));
    return int(definition_->parameters.size()) - 1;
}

int AnimatorController::AddClip(std::shared_ptr<const AnimationClip> clip) {
    definition_->clips.push_back(std::move(clip));
    return int(definition_->clips.size()) - 1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j, const std::string& file) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorDefinition& d = *c->definition_;
    try {
        if (!j.is_object()) throw ContentError(file, "a controller must be a JSON object");
        // Without a "name" the file stem is used: "anim/Hero.json" gives "Hero". Load replaces
        // either one with the last part of its path.
        c->name = j.value("name", std::filesystem::path(file).stem().string());
        if (j.contains("parameters")) {
            for (const json& pj : j.at("parameters")) {
                AnimatorControllerParameter p;
                p.name = pj.at("name").get<std::string>();
                p.type = TypeOf(pj.value("type", "float"), file);
                if (pj.contains("default")) {
                    const json& v = pj.at("default");
                    if (v.is_boolean())
                        p.defaultBool = v.get<bool>();
                    else if (p.type == AnimatorControllerParameterType::Int)
                        p.defaultInt = JsonInt(v, file, "the default of \"" + p.name + "\"");
                    else if (p.type == AnimatorControllerParameterType::Bool)
                        p.defaultBool = v.get<float>() != 0;
                    else
                        p.defaultFloat = v.get<float>();
                }
                // Checked before the push, otherwise the parameter would find itself. Lookups
                // return the first match, so a second one of the same name could never be reached
                // by name.
                if (d.ParameterIndex(p.name) >= 0) throw ContentError(file, "parameter \"" + p.name + "\" twice");
                d.parameters.push_back(std::move(p));
            }
        }
        if (j.contains("clips"))
            for (auto& [name, cj] : j.at("clips").items()) {
                auto clip = ClipEntry(cj, name, file);
                // States find clips by the key used here, not by the clip's own name. With "Walk":
                // "clips/HeroWalk" the loaded clip may be called "HeroWalk", and ClipIndex("Walk")
                // would miss it. The rename goes on a copy because the loaded clip may be shared
                // with other users.
                if (clip->name != name) {
                    auto renamed = std::make_shared<AnimationClip>(*clip);
                    renamed->name = name;
                    clip = renamed;
                }
                d.clips.push_back(clip);
            }
        if (!j.contains("layers")) throw ContentError(file, "a controller needs \"layers\"");
        ParseLayers(d, j.at("layers"), file);
    } catch (const json::exception& e) {
        // Missing keys and wrong types met anywhere above, ParseLayers included, end up here and
        // gain the file name.
        throw ContentError(file, e.what());
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view path) {
    std::string file;
    json j = ParseResource(path, file);
    if (j.is_null()) return nullptr;
    auto c = FromJson(j, file);
    // For "anim/Hero" this takes "Hero". With no slash, find_last_of returns npos, and npos + 1
    // wraps to 0, so the whole path is the name.
    c->name = std::string(path.substr(path.find_last_of('/') + 1));
    return c;
}

// Copies the base definition, so swapping clips here leaves the base untouched; the clips
// themselves stay shared. Later edits to the base's layers or parameters do not reach this copy. A
// null base leaves an empty definition, for which SetClip finds nothing.
AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base)
    : base_(std::move(base)) {
    if (!base_) return;
    name = base_->name;
    *definition_ = base_->definition();
    // A null clip gets an entry too, keeping these names aligned with the clip indices. If the
    // base is itself an override, the names are those of the clips it holds now, replacements
    // included.
    for (auto& c : definition_->clips) originalNames_.push_back(c ? c->name : std::string());
}

// Matches the remembered names rather than those of the current clips, so a clip can be replaced
// repeatedly under the same name. Every slot with that name changes, and since states refer to
// clips by index, they need no update.
bool AnimatorOverrideController::SetClip(std::string_view original, const std::shared_ptr<const AnimationClip>& clip) {
    bool found = false;
    for (size_t i = 0; i < originalNames_.size(); ++i) {
        if (originalNames_[i] != original) continue;
        // An empty override puts the base clip back.
        definition_->clips[i] = clip ? clip : base_->definition().clips[i];
        found = true;
    }
    return found;
}

std::shared_ptr<AnimatorOverrideController> AnimatorOverrideController::FromJson(const json& j,
                                                                                 const std::string& file) {
    // Overrides of overrides are read one inside the other; a chain that comes back to itself
    // would never end.
    static int depth = 0;
    // Counts the calls in progress. The destructor also runs when an exception leaves the
    // function, so a failed load does not leave the count raised.
    struct Nested {
        Nested() { ++depth; }
        ~Nested() { --depth; }
    } nested;
    // The outermost call sees depth 1, so eight nested overrides pass and the ninth throws.
    if (depth > 8) throw ContentError(file, "the chain of base controllers is too long (does it come back to itself?)");
    try {
        std::string basePath = j.at("controller").get<std::string>();
        std::shared_ptr<const RuntimeAnimatorController> base = Resources::Load<RuntimeAnimatorController>(basePath);
        // When the registry yields nothing, the base is read directly as a plain controller
        // without a look at its "type". A base that is itself an override therefore has to come
        // through the registry.
        if (!base) base = AnimatorController::Load(basePath);
        if (!base) throw ContentError(file, "no base controller \"" + basePath + "\"");
        auto o = std::make_shared<AnimatorOverrideController>(base);
        // Replaces the base's name, which the constructor copied.
        o->name = std::filesystem::path(file).stem().string();
        if (j.contains("clips"))
            for (auto& [name, cj] : j.at("clips").items())
                if (!o->SetClip(name, ClipEntry(cj, name, file)))
                    throw ContentError(file, "the base controller has no clip \"" + name + "\"");
        return o;
    } catch (const json::exception& e) {
        throw ContentError(file, e.what());
    }
}

std::shared_ptr<AnimatorOverrideController> AnimatorOverrideController::Load(std::string_view path) {
    std::string file;
    json j = ParseResource(path, file);
    if (j.is_null()) return nullptr;
    return FromJson(j, file);
}

namespace {
enum class FileKind { Other, Controller, Override, Clip };

// What an animation file holds, by its "type"; text that is not JSON, or a "type" that is not
// a string, is broken content.
FileKind KindOf(const std::string& path, std::string& file) {
    json j = ParseResource(path, file);
    // A missing resource parses to null and so counts as Other, as does JSON without a "type".
    if (!j.is_object()) return FileKind::Other;
    auto type = j.find("type");
    if (type == j.end()) return FileKind::Other;
    if (!type->is_string()) throw ContentError(file, "\"type\" must be a string, not " + type->dump());
    const std::string& t = type->get_ref<const std::string&>();
    if (t == "AnimatorController") return FileKind::Controller;
    if (t == "AnimatorOverrideController") return FileKind::Override;
    if (t == "AnimationClip") return FileKind::Clip;
    return FileKind::Other;
}

std::shared_ptr<AnimationClip> LoadClipFile(const std::string& path) {
    std::string file;
    json j = ParseResource(path, file);
    return j.is_null() ? nullptr : AnimationClip::FromJson(j, path.substr(path.find_last_of('/') + 1), file);
}
}  // namespace

// The registry goes first; reading the file directly covers clips that were never registered.
std::shared_ptr<const AnimationClip> LoadAnimationClip(std::string_view path) {
    if (auto c = Resources::Load<AnimationClip>(path)) return c;
    return LoadClipFile(std::string(path));
}

// Each file is parsed here just to learn its kind, so a well-formed file with, say, an unknown
// clip in a state registers normally and throws only when its loader runs.
void RegisterAnimationFolder(std::string_view folder) {
    std::optional<ContentError> broken;
    ForEachContentFile(folder, ".json", [&broken](const std::string& path, const std::filesystem::path&) {
        if (IsSettingsFile(path)) return;
        std::string file;
        FileKind kind = FileKind::Other;
        try {
            kind = KindOf(path, file);
        } catch (const ContentError& e) {
            // Keeps the first error and moves on to the next file, so one broken file does not
            // stop the others from registering.
            if (!broken) broken = e;
            return;
        }
        switch (kind) {
            case FileKind::Controller:
                // The loader captures `path` by value because it can run after this callback's
                // reference is gone.
                Resources::Register<RuntimeAnimatorController>(path, [path] { return AnimatorController::Load(path); });
                break;
            case FileKind::Override:
                // AnimatorOverrideController::FromJson looks up its base under this type, so this
                // entry is what lets one override build on another.
                Resources::Register<RuntimeAnimatorController>(path, [path] {
                    return AnimatorOverrideController::Load(path);
                });
                Resources::Register<AnimatorOverrideController>(path, [path] {
                    return AnimatorOverrideController::Load(path);
                });
                break;
            case FileKind::Clip: Resources::Register<AnimationClip>(path, [path] { return LoadClipFile(path); }); break;
            case FileKind::Other: break;
        }
    });
    // Every well-formed file is registered before the first broken one is reported.
    if (broken) throw *broken;
}

// Loads the file for its errors alone and drops the result. A missing file has kind Other, so it
// is reported with the "type" message.
void CheckAnimationFile(std::string_view resourcePath) {
    const std::string path(resourcePath);
    std::string file;
    switch (KindOf(path, file)) {
        case FileKind::Controller: AnimatorController::Load(path); break;
        case FileKind::Override: AnimatorOverrideController::Load(path); break;
        case FileKind::Clip: LoadClipFile(path); break;
        case FileKind::Other:
            throw ContentError(file,
                               "\"type\" must be \"AnimatorController\", \"AnimatorOverrideController\" or "
                               "\"AnimationClip\"");
    }
}

}  // namespace engine
