/*
 * Generates the first-person weapon animations in code and the state machine that plays them.
 * MakeClips produces the same ten clip names for any weapon, with timings and offsets taken from
 * that weapon's WeaponFolder. WeaponViewController builds one shared controller around the clips
 * of the first folder, and WeaponOverride wraps it for a given weapon by replacing its clips name
 * by name. The clips also steer the game: their events fire shots, change weapons and load rounds,
 * and their curves write animator parameters. Clip names, event function names and parameter names
 * are therefore contracts that have to agree wherever they are used.
 */
#include "content/weapons/WeaponClips.h"

#include <map>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/weapons/WeaponModels.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace content::weapons {

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimationEvent;
using engine::BoneTrack;
using Clips = std::map<std::string, std::shared_ptr<AnimationClip>>;

// Weapons point along +Z, so a positive angle tips the muzzle down, as in the lowered pose at 40
// degrees, and a negative one kicks it up.
glm::quat Pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }
glm::quat Roll(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

// A bone moved through positions at times (rotation keys optional).
void Move(AnimationClip& clip, const char* bone, std::initializer_list<std::pair<float, glm::vec3>> keys,
          std::initializer_list<std::pair<float, glm::quat>> turns = {}) {
    BoneTrack t;
    t.path = bone;
    std::vector<engine::Keyframe> x, y, z;
    for (auto& [time, p] : keys) {
        x.push_back({time, p.x});
        y.push_back({time, p.y});
        z.push_back({time, p.z});
    }
    t.x = AnimationCurve(x);
    t.y = AnimationCurve(y);
    t.z = AnimationCurve(z);
    for (auto& [time, q] : turns) t.rotations.push_back({time, q});
    // Tracks are appended without looking for an earlier one on the same bone, so Stim holds two
    // for the left hand: the rest pose first, the moving one after it.
    clip.bones.push_back(std::move(t));
}

// Adds a curve that drives an animator parameter while the clip plays; the name has to be one
// WeaponViewController adds as a Float.
void Param(AnimationClip& clip, const char* name, AnimationCurve curve) {
    clip.curves.push_back({"", name, std::move(curve)});
}

void Call(AnimationClip& clip, float time, const char* function) {
    AnimationEvent e;
    e.time = time;
    e.functionName = function;
    clip.events.push_back(std::move(e));
}

// Same as above, but the function is called with a string argument, such as the sound to play.
void Call(AnimationClip& clip, float time, const char* function, const char* text) {
    AnimationEvent e;
    e.time = time;
    e.functionName = function;
    e.arg = AnimationEvent::Arg::String;
    e.stringParameter = text;
    clip.events.push_back(std::move(e));
}

std::shared_ptr<AnimationClip> NewClip(const WeaponFolder& w, const char* name, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;  // the name overrides replace it by
    clip->length = length;
    clip->loop = loop;
    (void)w;
    return clip;
}

// The right hand holds the grip, or is the other fist.
glm::vec3 HandR(const WeaponFolder& w) { return w.shape == Shape::Fists ? glm::vec3(0.04f, 0.02f, 0.02f) : kHandRRest; }

// The family's hands and attachment points, held by every base-layer clip so a drawn weapon
// never shows the last one's pose.
void RestPose(AnimationClip& clip, const WeaponFolder& w) {
    Move(clip, kHandL, {{0.0f, w.handL}});
    Move(clip, kHandR, {{0.0f, HandR(w)}});
    Move(clip, "Rig/Weapon/Muzzle", {{0.0f, w.muzzle}});
    Move(clip, "Rig/Weapon/Ejection", {{0.0f, glm::vec3(0.035f, 0.03f, 0.08f)}});
}

// Each shape must yield the full set of names. The controller looks its clips up by them, and a
// name left out for one weapon would leave the first folder's clip playing there.
Clips MakeClips(const WeaponFolder& w) {
    Clips c;
    // The lowered pose that Draw rises from, Holster sinks to and Stim dips through.
    const glm::vec3 down = kRigRest + glm::vec3(0.0f, -0.3f, -0.05f);

    if (w.shape == Shape::Launcher) {
        // The skill weapon is drawn to fire once: up on the shoulder, the rocket leaves, and the
        // main weapon comes back.
        auto draw = c["Draw"] = NewClip(w, "Draw", 1.0f, false);
        RestPose(*draw, w);
        Move(*draw, kRig, {{0.0f, down}, {0.35f, kRigRest}}, {{0.0f, Pitch(40.0f)}, {0.35f, Pitch(0.0f)}});
        // The two equal keys at 0 and 0.5 hold the launcher still until the rocket leaves; it is
        // thrown back within 0.02 s and has settled by 0.9.
        Move(*draw, kWeaponBone,
             {{0.0f, glm::vec3(0.0f)},
              {0.5f, glm::vec3(0.0f)},
              {0.52f, glm::vec3(0, 0, -w.kickBack)},
              {0.9f, glm::vec3(0.0f)}},
             {{0.0f, Pitch(0.0f)}, {0.5f, Pitch(0.0f)}, {0.52f, Pitch(-6.0f)}, {0.9f, Pitch(0.0f)}});
        // The base-layer clips hold this at 1 in Idle and Aim and at 0 in Draw, Holster, Kick and
        // Stim, so it tells a ready weapon from a busy one.
        Param(*draw, "AttackNear", AnimationCurve::Constant(0.0f));
        Call(*draw, 0.0f, "PlaySound", "deploy");
        Call(*draw, 0.5f, "WeaponFire", "Rocket");
        // Set before the end of the 1 s clip, so it is reached before the exit to idle.
        Call(*draw, 0.95f, "weaponReturn");
    } else {
        auto draw = c["Draw"] = NewClip(w, "Draw", 0.45f, false);
        RestPose(*draw, w);
        Move(*draw, kRig, {{0.0f, down}, {0.45f, kRigRest}}, {{0.0f, Pitch(40.0f)}, {0.45f, Pitch(0.0f)}});
        Param(*draw, "AttackNear", AnimationCurve::Constant(0.0f));
        Call(*draw, 0.0f, "PlaySound", "deploy");
    }

    auto idle = c["Idle"] = NewClip(w, "Idle", 2.0f, true);
    RestPose(*idle, w);
    // The first and last keys are equal, so the slow bob loops without a jump.
    Move(*idle, kRig, {{0.0f, kRigRest}, {1.0f, kRigRest + glm::vec3(0, -0.004f, 0)}, {2.0f, kRigRest}},
         {{0.0f, Pitch(0.0f)}});
    Param(*idle, "AttackNear", AnimationCurve::Constant(1.0f));

    auto aim = c["Aim"] = NewClip(w, "Aim", 1.0f, true);
    RestPose(*aim, w);
    Move(*aim, kRig, {{0.0f, glm::vec3(0.0f, -0.11f, 0.22f)}}, {{0.0f, Pitch(0.0f)}});
    Param(*aim, "AttackNear", AnimationCurve::Constant(1.0f));

    auto holster = c["Holster"] = NewClip(w, "Holster", 0.3f, false);
    RestPose(*holster, w);
    // Ends lowered and pitched by 40 degrees, exactly where Draw begins, so the old weapon's exit
    // joins the new one's entry.
    Move(*holster, kRig, {{0.0f, kRigRest}, {0.3f, down}}, {{0.0f, Pitch(0.0f)}, {0.3f, Pitch(40.0f)}});
    Param(*holster, "AttackNear", AnimationCurve::Constant(0.0f));
    Call(*holster, 0.27f, "weaponChange");  // the old weapon is out of sight

    auto kick = c["Kick"] = NewClip(w, "Kick", 0.5f, false);
    RestPose(*kick, w);
    Move(*kick, kRig, {{0.0f, kRigRest}, {0.15f, kRigRest + glm::vec3(-0.12f, -0.18f, 0)}, {0.5f, kRigRest}},
         {{0.0f, Pitch(0.0f)}, {0.15f, Roll(25.0f)}, {0.5f, Pitch(0.0f)}});
    Param(*kick, "AttackNear", AnimationCurve::Constant(0.0f));

    // The stim pack: the weapon dips out of the way while the other hand jabs the shot home.
    auto stim = c["Stim"] = NewClip(w, "Stim", 0.8f, false);
    RestPose(*stim, w);
    // The weapon stays down from 0.25 to 0.55 s, and the jab reaches its furthest point inside
    // that window, at 0.4 s, where the SkillStim event sits.
    Move(*stim, kRig, {{0.0f, kRigRest}, {0.25f, down}, {0.55f, down}, {0.8f, kRigRest}},
         {{0.0f, Pitch(0.0f)}, {0.25f, Roll(-20.0f)}, {0.55f, Roll(-20.0f)}, {0.8f, Pitch(0.0f)}});
    Move(*stim, kHandL,
         {{0.0f, w.handL},
          {0.3f, w.handL + glm::vec3(-0.05f, -0.1f, -0.15f)},
          {0.4f, w.handL + glm::vec3(-0.05f, -0.16f, -0.2f)},
          {0.7f, w.handL}});
    Param(*stim, "AttackNear", AnimationCurve::Constant(0.0f));
    Call(*stim, 0.4f, "SkillStim");

    // The resting clip of the second layer. It has no bone tracks, so it adds no pose of its own
    // while the base layer plays; it just keeps the reload parameters up to date for this weapon.
    auto empty = c["Empty"] = NewClip(w, "Empty", 1.0f, true);
    Param(*empty, "Reloading", AnimationCurve::Constant(0.0f));
    Param(*empty, "LongReload", AnimationCurve::Constant(w.longReload ? 1.0f : 0.0f));

    const float f = w.fireLength;
    auto fire = c["Fire"] = NewClip(w, "Fire", f, false);
    Param(*fire, "Reloading", AnimationCurve::Constant(0.0f));
    if (w.shape == Shape::Fists) {
        // A straight right: the blow lands a third of the way in.
        const glm::vec3 fist = HandR(w);
        // The fist is furthest out at 30% of the clip, the same moment the blow and its sound are
        // triggered. Change one and the others must follow.
        Move(*fire, kHandR, {{0.0f, fist}, {f * 0.3f, fist + glm::vec3(-0.1f, 0.08f, 0.35f)}, {f, fist}});
        Call(*fire, f * 0.3f, "WeaponFire", "");
        Call(*fire, f * 0.3f, "PlaySound", "fire");
    } else {
        // The first key is already fully kicked back, because the shot goes off at time 0; the
        // rest of the clip is recovery. A shot that restarts the clip snaps back again.
        Move(*fire, kWeaponBone, {{0.0f, glm::vec3(0, 0, -w.kickBack)}, {f, glm::vec3(0.0f)}},
             {{0.0f, Pitch(-4.0f)}, {f, Pitch(0.0f)}});
        Call(*fire, 0.0f, "WeaponFire", w.shape == Shape::Launcher ? "Rocket" : "");
        // Pump and bolt weapons eject here, between boltOut and boltIn, so `ejects` is tested just
        // for the others and a shell does not leave twice.
        if (w.shape == Shape::Shotgun || w.shape == Shape::Sniper) {
            // Pump or bolt after the shot; the shell leaves with it.
            Move(*fire, kHandL, {{0.0f, w.handL}, {f * 0.35f, w.handL + glm::vec3(0, 0, -0.1f)}, {f * 0.7f, w.handL}});
            Call(*fire, f * 0.3f, "PlaySound", "boltOut");
            Call(*fire, f * 0.4f, "WeaponBulletOut");
            Call(*fire, f * 0.65f, "PlaySound", "boltIn");
        } else if (w.ejects) {
            Call(*fire, 0.01f, "WeaponBulletOut");
        }
        if (w.shape == Shape::Launcher) Call(*fire, f * 0.95f, "weaponReturn");  // the skill weapon is done
    }

    // Both lengths are made for each weapon. The long one differs in its duration and, except for
    // the shotgun, in two extra bolt sounds around the magazine change.
    for (const bool longOne : {false, true}) {
        const float r = longOne ? w.reloadLongLength : w.reloadLength;
        auto reload = c[longOne ? "ReloadLong" : "Reload"] = NewClip(w, longOne ? "ReloadLong" : "Reload", r, false);
        // Stays at 1 for 97% of the clip and reaches 0 at its end: in a 2 s reload it starts to
        // fall at 1.94 s. Empty and Fire hold it at 0, so a reload cut short is cleared as well.
        Param(*reload, "Reloading", AnimationCurve({{0.0f, 1.0f}, {r * 0.97f, 1.0f}, {r, 0.0f}}));
        const glm::vec3 magazine = w.handL + glm::vec3(0.02f, -0.18f, -0.12f);
        // The hand waits at the magazine from 30% to 60%, and the clipIn sound marks the moment it
        // starts back.
        Move(*reload, kHandL, {{0.0f, w.handL}, {r * 0.3f, magazine}, {r * 0.6f, magazine}, {r * 0.8f, w.handL}});
        Move(*reload, kWeaponBone, {{0.0f, glm::vec3(0.0f)}},
             {{0.0f, Roll(0.0f)}, {r * 0.25f, Roll(-22.0f)}, {r * 0.8f, Roll(-22.0f)}, {r, Roll(0.0f)}});
        if (w.shape == Shape::Shotgun) {
            // Four shells at 20, 35, 50 and 65% of the clip, all before the rounds count at 80%.
            // The number is fixed and does not follow the rounds missing.
            for (int i = 0; i < 4; ++i) Call(*reload, r * (0.2f + 0.15f * float(i)), "PlaySound", "bulletIn");
        } else {
            if (longOne) Call(*reload, r * 0.1f, "PlaySound", "boltOut");
            Call(*reload, r * 0.25f, "PlaySound", "clipOut");
            Call(*reload, r * 0.6f, "PlaySound", "clipIn");
        }
        // An attack can take the layer out of the reload at any time; if it does so before this
        // point, the clip is left before the rounds are in.
        Call(*reload, r * 0.8f, "Reload");  // the rounds enter the magazine
        if (longOne || w.shape == Shape::Shotgun) Call(*reload, r * 0.88f, "PlaySound", "boltIn");
    }
    // Calls append in the order they are written, so sorting once at the end spares the code above
    // from adding events in time order.
    for (auto& [name, clip] : c) clip->SortEvents();
    return c;
}

using Type = engine::AnimatorControllerParameterType;
using Mode = engine::AnimatorCondition::Mode;

// Short helpers for wiring transitions. Parameters are found by name through the map, and `at`
// throws for a name that was not added, so a misspelt one fails while the controller is being
// built.
struct Builder {
    engine::AnimatorController& ctl;
    std::map<std::string, int> params;

    int P(const char* name) const { return params.at(name); }
    // The returned reference points into the layer's transition list, so finish with it before
    // adding another transition to that layer.
    engine::AnimatorStateTransition& Go(engine::AnimatorControllerLayer& layer, int from, int to) {
        layer.transitions.push_back({});
        auto& t = layer.transitions.back();
        t.from = from;
        t.to = to;
        return t;
    }
    void When(engine::AnimatorStateTransition& t, const char* param, Mode mode, float threshold = 0.0f) {
        t.conditions.push_back({mode, P(param), threshold});
    }
};

}  // namespace

std::shared_ptr<const engine::AnimatorController> WeaponViewController() {
    // Built once on first use. It is shared as const because every weapon's override refers to it.
    static std::shared_ptr<const engine::AnimatorController> shared = [] {
        auto ctl = std::make_shared<engine::AnimatorController>();
        ctl->name = "WeaponView";
        Builder b{*ctl, {}};
        for (const char* t : {"ReqAttack", "ReqReload", "ReqChange", "Reset", "ReqSkillStim", "ReqKick"})
            b.params[t] = ctl->AddParameter(t, Type::Trigger);
        for (const char* f : {"StateAim", "Reloading", "AttackNear", "camDirectionX", "camDirectionY", "LongReload"})
            b.params[f] = ctl->AddParameter(f, Type::Float);
        // The first folder merely supplies default clips, so the folder list must not be empty.
        Clips clips = MakeClips(Folders()[0]);
        std::map<std::string, int> clipIndex;
        for (auto& [name, clip] : clips) clipIndex[name] = ctl->AddClip(clip);

        auto& def = ctl->edit();
        // Returns the new state's index, which is what transitions refer to. The layer's name must
        // be set beforehand, as it becomes part of the full state name, for example
        // "@WeaponDummy.Draw".
        auto state = [&](engine::AnimatorControllerLayer& layer, const char* name, const char* clip) {
            layer.states.push_back({name, layer.name + "." + name, clipIndex.at(clip)});
            return int(layer.states.size()) - 1;
        };
        constexpr int any = engine::AnimatorStateTransition::kAnyState;

        def.layers.push_back({});
        auto& base = def.layers.back();
        base.name = "@WeaponDummy";
        const int draw = state(base, "Draw", "Draw"), idle = state(base, "MainIdle", "Idle"),
                  aimed = state(base, "Aim", "Aim"), out = state(base, "ChangeOut", "Holster"),
                  kicking = state(base, "Kick", "Kick"), stimming = state(base, "SkillStim", "Stim");
        base.defaultState = draw;
        // A reset is taken from any state, and allowing a transition to itself lets it restart
        // Draw halfway through.
        auto& reset = b.Go(base, any, draw);
        b.When(reset, "Reset", Mode::If);
        reset.canTransitionToSelf = true;
        auto& drawn = b.Go(base, draw, idle);
        drawn.hasExitTime = true;
        // Changing, kicking and the stim pack start just from idle or aiming, so they cannot break
        // into a draw or into each other.
        for (int from : {idle, aimed}) {
            b.When(b.Go(base, from, out), "ReqChange", Mode::If);
            b.When(b.Go(base, from, kicking), "ReqKick", Mode::If);
            b.When(b.Go(base, from, stimming), "ReqSkillStim", Mode::If);
        }
        // The tests are strict both ways, so a value of exactly 0.5 leaves the state as it is.
        b.When(b.Go(base, idle, aimed), "StateAim", Mode::Greater, 0.5f);
        b.When(b.Go(base, aimed, idle), "StateAim", Mode::Less, 0.5f);
        // Holster always plays out before Draw starts, so its weaponChange event at 0.27 s of 0.3
        // comes first.
        b.Go(base, out, draw).hasExitTime = true;
        // Kick and stim go back to idle even when they began from aiming; if StateAim is still
        // above 0.5, idle then leads on to Aim.
        b.Go(base, kicking, idle).hasExitTime = true;
        b.Go(base, stimming, idle).hasExitTime = true;

        // Adding a layer can move the ones already stored, so `base` must not be used past this
        // point.
        def.layers.push_back({});
        auto& action = def.layers.back();
        action.name = "Attack&Reload";
        const int rest = state(action, "Empty", "Empty"), firing = state(action, "Fire", "Fire"),
                  reloading = state(action, "Reload", "Reload"), longReload = state(action, "ReloadLong", "ReloadLong");
        action.defaultState = rest;
        // Attacks are accepted from any state of this layer, so a shot interrupts a reload, and a
        // shot during Fire starts it over.
        auto& shot = b.Go(action, any, firing);
        b.When(shot, "ReqAttack", Mode::If);
        shot.canTransitionToSelf = true;
        b.Go(action, firing, rest).hasExitTime = true;
        // Listed before the plain reload on purpose: both match when LongReload is 1, and the
        // plain one does not test it. The parameter is current here because both start from the
        // state where Empty writes it.
        auto& toLong = b.Go(action, rest, longReload);
        b.When(toLong, "ReqReload", Mode::If);
        b.When(toLong, "LongReload", Mode::Greater, 0.5f);
        b.When(b.Go(action, rest, reloading), "ReqReload", Mode::If);
        b.Go(action, reloading, rest).hasExitTime = true;
        b.Go(action, longReload, rest).hasExitTime = true;
        return std::shared_ptr<const engine::AnimatorController>(ctl);
    }();
    return shared;
}

// Makes a fresh set of clips and a new override object on each call; the states and transitions
// stay those of the shared controller.
std::shared_ptr<engine::RuntimeAnimatorController> WeaponOverride(const WeaponFolder& w) {
    auto override = std::make_shared<engine::AnimatorOverrideController>(WeaponViewController());
    override->name = std::string(w.folderName);
    for (auto& [name, clip] : MakeClips(w)) override->SetClip(name, clip);
    return override;
}

}  // namespace content::weapons
