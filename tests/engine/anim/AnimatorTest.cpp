/*
 * Drives the animation system frame by frame and checks state changes, event delivery, curve
 * sampling, controller swaps and the playing of single clips without a controller. The fixture
 * puts an Animator and a Receiver on one object and loads the "anim/Weapon" controller from the
 * test data; later tests build clips and controllers in code. Events reach a component by name
 * through its message table and are logged as strings, so a test can compare both order and count.
 * The last tests let event handlers destroy, disable or swap animators while the frame is still
 * being processed.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/io/ContentError.h"
#include "engine/io/ContentPaths.h"
#include "engine/io/Resources.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Animator;
using engine::GameObject;

// Receives the weapon clips' events and records them with the frame they arrived in.
class Receiver : public engine::Behaviour {
public:
    // Entries are in order of arrival: the method name, followed by a colon and the argument for
    // methods that take one, as in "Step:1".
    std::vector<std::string> calls;
    void WeaponFire(std::string_view type) { calls.push_back("WeaponFire:" + std::string(type)); }
    void Reload() { calls.push_back("Reload"); }
    void PlaySound(std::string_view name) { calls.push_back("PlaySound:" + std::string(name)); }
    void weaponChange() { calls.push_back("weaponChange"); }
    void Step(int foot) { calls.push_back("Step:" + std::to_string(foot)); }
    int Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
    const engine::MessageTable* Messages() const override {
        // The table is static, so it is built on the first call and shared by all instances. Its
        // keys must match the function names written in the clips' events.
        static const auto table = engine::MessageTable::Of<Receiver>({
            {"WeaponFire", &Receiver::WeaponFire},
            {"Reload", &Receiver::Reload},
            {"PlaySound", &Receiver::PlaySound},
            {"weaponChange", &Receiver::weaponChange},
            {"Step", &Receiver::Step},
        });
        return &table;
    }
};

class AnimatorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Time::maximumDeltaTime = 1.0f;  // long frames stay long
        // The order matters: the content directory must point at the test data before the folder
        // is registered, and the folder must be registered before the controller is loaded by its
        // path.
        engine::SetContentDirectory(std::string(TORVANE_SOURCE_DIR) + "/tests/data");
        engine::RegisterAnimationFolder("anim");
        go = GameObject::Create("view");
        animator = go->AddComponent<Animator>();
        receiver = go->AddComponent<Receiver>();
        animator->SetController(engine::Resources::Load<engine::RuntimeAnimatorController>("anim/Weapon"));
    }
    // Returns the name with its prefix, as in "@WeaponDummy.MainIdle"; IsName also accepts the
    // bare "MainIdle".
    std::string State(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).fullName(); }

    GameObject* go = nullptr;
    Animator* animator = nullptr;
    Receiver* receiver = nullptr;
};

TEST_F(AnimatorTest, TransitionsOnConditionsAndStateNames) {
    ASSERT_TRUE(animator->HasController());
    // No frame has run yet: the default state of each layer is entered as soon as the controller
    // is set.
    EXPECT_EQ(State(0), "@WeaponDummy.MainIdle");
    EXPECT_EQ(State(1), "Attack&Reload.Empty");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("MainIdle"));

    // The cases build on one another, each starting with the state and parameters the one before
    // left. The second leaves ReqAttack set because no transition used it, so the third must clear
    // it before going back to idle, where it would start an attack.
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* expect;
    } cases[] = {
        {"float above threshold", [&] { animator->SetFloat("StateAim", 1.0f); }, "@WeaponDummy.Aim"},
        {"bool true blocks the ifNot transition",
         [&] {
             animator->SetBool("Aiming", true);
             animator->SetTrigger("ReqAttack");
         },
         "@WeaponDummy.Aim"},
        {"float below threshold",
         [&] {
             animator->ResetTrigger("ReqAttack");
             animator->SetFloat("StateAim", 0.0f);
         },
         "@WeaponDummy.MainIdle"},
        {"trigger", [&] { animator->SetTrigger("ReqAttack"); }, "@WeaponDummy.Attack"},
        {"int equals from any state", [&] { animator->SetInteger("Slot", 2); }, "@WeaponDummy.ChangeOut"},
    };
    for (auto& c : cases) {
        c.act();
        Step();
        EXPECT_EQ(State(0), c.expect) << c.what;
    }
    // The trigger was consumed by the transition that used it.
    EXPECT_FALSE(animator->GetBool("ReqAttack"));
    // Exit time waits for the condition; then the state runs out and returns.
    RunFor(1.0);
    // Slot is still 2 here, and that holds the state for the whole second; setting it to 0 below
    // releases it.
    EXPECT_EQ(State(0), "@WeaponDummy.ChangeOut");
    animator->SetInteger("Slot", 0);
    Step();
    EXPECT_EQ(State(0), "@WeaponDummy.MainIdle");
    // Slot stayed at 2 during the wait, so entering ChangeOut again through the any-state
    // transition would show up here as a second call.
    EXPECT_EQ(receiver->Count("weaponChange"), 1);
}

TEST_F(AnimatorTest, NormalisedTimeAndExitTimeAcrossALongFrame) {
    animator->SetTrigger("ReqReload");
    Step(0.2);
    auto info = animator->GetCurrentAnimatorStateInfo(1);
    EXPECT_TRUE(info.IsName("Attack&Reload.Reload"));
    // The transition is taken at the start of the frame, so the whole 0.2 s counts towards the
    // reload: 0.2 / 0.8 = 0.25.
    EXPECT_NEAR(info.normalizedTime, 0.25f, 1e-4f);
    EXPECT_NEAR(info.length, 0.8f, 1e-6f);
    // 0.2 + 0.5 = 0.7: still reloading, two sounds and the reload passed in order.
    Step(0.5);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"PlaySound:clipOut", "PlaySound:clipIn", "Reload"}));
    EXPECT_FLOAT_EQ(animator->GetFloat("Reloading"), 1.0f);
    // The next long frame ends the reload at 0.8 and spends the rest in the empty state.
    Step(0.3);
    info = animator->GetCurrentAnimatorStateInfo(1);
    EXPECT_TRUE(info.IsName("Empty"));
    // 0.7 + 0.3 = 1.0 s passes the reload's end by 0.2 s. That remainder reads as 0.2 because the
    // empty state is measured as one second long.
    EXPECT_NEAR(info.normalizedTime, 0.2f, 1e-3f);
    EXPECT_EQ(receiver->calls.size(), 3u);
}

TEST_F(AnimatorTest, CurvesDriveParametersWhileTheirStatePlays) {
    Step();
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackNear"), 1.0f);
    animator->SetTrigger("ReqAttack");
    Step(0.1);
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackNear"), 0.0f);
    Step(0.25);  // 0.35 into the 0.4 s attack
    EXPECT_NEAR(animator->GetFloat("AttackNear"), 0.5f, 1e-3f);
    Step(0.1);  // back in idle
    EXPECT_EQ(State(), "@WeaponDummy.MainIdle");
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackNear"), 1.0f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassUnderSpeedChangesAndLongFrames) {
    auto* legs = GameObject::Create("legs");
    // The rig's tracks find their transforms by name below the animator, so these object names and
    // their nesting must match the test data.
    auto* hips = GameObject::Create("Hips", legs->transform());
    auto* leg = GameObject::Create("Leg", hips->transform());
    auto* a = legs->AddComponent<Animator>();
    auto* r = legs->AddComponent<Receiver>();
    a->SetController(engine::Resources::Load<engine::RuntimeAnimatorController>("anim/Rig"));

    // Frames of varying length and speed; the walk loops every second with steps at 0 and 0.5.
    struct Frame {
        double dt;
        float speed;
    } frames[] = {{0.1, 1}, {0.5, 1}, {0.5, 1}, {0.05, 3}, {0.5, 0}, {0.5, 2}, {0.02, 1}, {0.5, 0.5}, {0.33, 1}};
    // Played time is frame time multiplied by speed, which comes to 2.85 s here. The frame at
    // speed 0 adds nothing, and the 0.5 s frame at speed 2 covers a whole loop, so it has to
    // deliver both steps.
    double played = 0;
    for (auto& f : frames) {
        a->speed = f.speed;
        Step(f.dt);
        played += f.dt * f.speed;
    }
    // Steps at every half second passed, each once: times 0, 0.5, ..., below `played`.
    int expected = int(std::floor(played / 0.5)) + 1;
    ASSERT_EQ(int(r->calls.size()), expected) << played;
    // Even entries fall on whole seconds and odd ones on the half seconds, so a lost or doubled
    // step would shift the alternation.
    for (size_t i = 0; i < r->calls.size(); ++i) EXPECT_EQ(r->calls[i], i % 2 == 0 ? "Step:1" : "Step:2") << i;

    // Bone keys and the parameter curve follow the play head.
    double local = std::fmod(played, 1.0);
    // The play head stands at 2.85 mod 1 = 0.85. The leg is then at height 0.85 and turned by 76.5
    // degrees, and Move, which rises to 1 at 0.5 and falls back, is 2 - 1.7 = 0.3.
    EXPECT_NEAR(leg->transform()->localPosition.y, float(local), 1e-3f);
    EXPECT_NEAR(engine::Quaternion::ToEuler(leg->transform()->localRotation).x, float(90 * local), 0.1f);
    float move = local < 0.5 ? float(local * 2) : float(2 - local * 2);
    EXPECT_NEAR(a->GetFloat("Move"), move, 1e-3f);
}

TEST_F(AnimatorTest, OverrideControllersReplaceClipsByName) {
    auto over = engine::Resources::Load<engine::AnimatorOverrideController>("anim/Shotgun1st");
    ASSERT_TRUE(over);
    animator->SetController(over);
    EXPECT_EQ(State(), "@WeaponDummy.MainIdle");
    animator->SetTrigger("ReqAttack");
    Step(0.1);
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"WeaponFire:Shotgun"});
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).length, 0.8f, 1e-6f);
    // That makes 0.6 s, past the base clip's 0.4 s but inside the override's 0.8 s. Still being in
    // Attack shows that the exit follows the length of the replacing clip.
    Step(0.5);
    EXPECT_EQ(State(), "@WeaponDummy.Attack");  // the longer clip still plays

    // Swapping back at run time keeps shared parameter values and restarts the layers.
    animator->SetFloat("StateAim", 0.25f);
    animator->SetController(engine::Resources::Load<engine::RuntimeAnimatorController>("anim/Weapon"));
    EXPECT_EQ(State(), "@WeaponDummy.MainIdle");
    EXPECT_FLOAT_EQ(animator->GetFloat("StateAim"), 0.25f);
    animator->SetTrigger("ReqAttack");
    Step(0.15);
    EXPECT_EQ(receiver->calls.back(), "WeaponFire:");
}

TEST_F(AnimatorTest, SpeedZeroFreezesAndDisablingRestarts) {
    animator->SetTrigger("ReqReload");
    Step(0.1);
    animator->speed = 0;
    Step(0.5, 4);
    // 0.1 / 0.8 = 0.125: the four frames at speed 0 moved nothing and delivered no events.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.125f, 1e-4f);
    EXPECT_TRUE(receiver->calls.empty());
    animator->speed = 1;
    animator->SetEnabled(false);
    Step(0.5, 2);
    animator->SetEnabled(true);
    // Enabling enters the default state at once, before a frame runs, so an interrupted reload is
    // dropped rather than resumed.
    EXPECT_EQ(State(1), "Attack&Reload.Empty");
}

TEST_F(AnimatorTest, BrokenControllersNameTheirFile) {
    auto parse = [](const char* text) {
        return engine::AnimatorController::FromJson(nlohmann::json::parse(text), "x.json");
    };
    // Each text breaks one rule, in this order: a layer without states, a state with an unknown
    // clip, an unknown parameter type, a transition to a missing state, a transition with neither
    // condition nor exit time, an event without a function name, and a curve key without a value.
    const char* broken[] = {
        R"({"layers": [{"states": []}]})",
        R"({"layers": [{"states": [{"name": "A", "clip": "Missing"}]}]})",
        R"({"parameters": [{"name": "p", "type": "vector"}], "layers": [{"states": [{"name": "A"}]}]})",
        R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"to": "B", "exitTime": 1}]}]})",
        R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"to": "A"}]}]})",
        R"({"clips": {"c": {"length": 1, "events": [{"time": 0}]}}, "layers": [{"states": [{"name": "A"}]}]})",
        R"({"clips": {"c": {"curves": [{"property": "p", "keys": [[0]]}]}}, "layers": [{"states": [{"name": "A"}]}]})",
    };
    for (const char* text : broken) {
        try {
            parse(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const engine::ContentError& e) {
            // The file name is the one handed to FromJson, so the error must carry it along from
            // the caller.
            EXPECT_EQ(e.file(), "x.json") << text;
        }
    }
    EXPECT_THROW(engine::AnimatorOverrideController::Load("anim/BadOverride"), engine::ContentError);
    // A path that was not registered gives null, whereas a broken file throws.
    EXPECT_EQ(engine::Resources::Load<engine::RuntimeAnimatorController>("anim/Missing"), nullptr);
}

// Registration names a file that is not JSON or whose "type" is no string, once every
// well-formed file is registered; the settings folder holds no animation files.
TEST_F(AnimatorTest, RegistrationNamesABrokenFileAfterRegisteringTheRest) {
    engine::SetContentDirectory(std::string(TORVANE_SOURCE_DIR) + "/tests/data/jsoncontent");
    engine::Resources::Clear();
    try {
        engine::RegisterAnimationFolder("");
        ADD_FAILURE() << "no ContentError";
    } catch (const engine::ContentError& e) {
        // Either broken file may be the one named, so the test does not depend on the order in
        // which the folder is read.
        EXPECT_TRUE(e.file() == "Anim/TypeZero.json" || e.file() == "Anim/Unclosed.json") << e.what();
    }
    auto door = engine::Resources::Load<engine::RuntimeAnimatorController>("Anim/Door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->definition().parameters[1].defaultInt, 2);
    ASSERT_TRUE(engine::Resources::Load<engine::AnimationClip>("Anim/DoorOpen"));
    EXPECT_EQ(engine::Resources::Load<engine::AnimationClip>("Anim/DoorOpen")->events[0].intParameter, 3);

    const std::string folder = (dataDir->path() / "content").string();
    std::filesystem::create_directories(folder + "/config");
    // A "type" that is no string counts as broken elsewhere, but must be ignored under config.
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before registration reads them.
    std::ofstream(folder + "/config/input.json") << R"({"type": 0})";
    std::ofstream(folder + "/Idle.json") << R"({"type": "AnimationClip", "length": 2})";
    engine::SetContentDirectory(folder);
    engine::RegisterAnimationFolder("");
    EXPECT_TRUE(engine::Resources::Load<engine::AnimationClip>("Idle"));
}

// A component with an animated float field, like a slow-motion controller.
class TimeScaler : public engine::Behaviour {
public:
    float timeScale = 1.0f;
};

TEST_F(AnimatorTest, LegacyAnimationPlaysNamedClipsOnFields) {
    // Curves refer to the field by this string, so it has to be registered before a clip that uses
    // it is played.
    engine::AnimatedProperty::Register<TimeScaler>("TimeScaler.timeScale", &TimeScaler::timeScale);
    // Builds a one-second clip whose scale falls from 1 to `low` at 0.5 s and climbs back. An
    // empty path means the object that holds the player, while "Cover" names its child. With `low`
    // at 0.2, the scale at 0.25 s is (1 + 0.2) / 2 = 0.6 and the cover's height is 0.5.
    auto make = [](const char* name, float low) {
        auto c = std::make_shared<engine::AnimationClip>();
        c->name = name;
        c->length = 1.0f;
        c->curves.push_back({"", "TimeScaler.timeScale", engine::AnimationCurve({{0, 1}, {0.5f, low}, {1, 1}})});
        c->curves.push_back({"Cover", "localPosition.y", engine::AnimationCurve::Linear(0, 0, 1, 2)});
        // The last two keys lie only 0.01 s apart, so the cover goes off almost at a step, between
        // 0.4 and 0.41 s.
        c->curves.push_back({"Cover", "active", engine::AnimationCurve({{0, 1}, {0.4f, 1}, {0.41f, 0}})});
        return c;
    };
    auto* host = GameObject::Create("_SlowMotion");
    auto* cover = GameObject::Create("Cover", host->transform());
    auto* scaler = host->AddComponent<TimeScaler>();
    auto* anim = host->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->AddClip(make("Default", 0.5f));
    anim->AddClip(make("Explosion", 0.2f));
    anim->AddClip(make("Death", 0.1f));
    EXPECT_EQ(anim->GetClipCount(), 3);
    EXPECT_FALSE(anim->isPlaying());

    EXPECT_TRUE(anim->Play("Explosion"));
    Step(0.25);
    EXPECT_TRUE(anim->IsPlaying("Explosion"));
    EXPECT_NEAR(scaler->timeScale, 0.6f, 1e-4f);
    EXPECT_NEAR(cover->transform()->localPosition.y, 0.5f, 1e-4f);
    EXPECT_TRUE(cover->activeSelf());
    Step(0.25);
    EXPECT_NEAR(scaler->timeScale, 0.2f, 1e-4f);
    EXPECT_FALSE(cover->activeSelf());
    Step(0.6);  // runs out: stops holding the last values
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(scaler->timeScale, 1.0f);

    EXPECT_FALSE(anim->Play("Nothing"));
    // Without a name, Play picks "Default", the first clip added. The scale of 0.5 at half time
    // tells it apart from the other two, which would be at 0.2 and 0.1.
    EXPECT_TRUE(anim->Play());
    Step(0.5);
    EXPECT_NEAR(scaler->timeScale, 0.5f, 1e-4f);
    anim->Stop();
    Step(0.25);
    // Had the clip gone on for this 0.25 s, the scale would have climbed back to 0.75.
    EXPECT_NEAR(scaler->timeScale, 0.5f, 1e-4f);
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace

namespace {

// Counts the death clip's events.
class DeathReceiver : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    void Hide() { calls.push_back("Hide"); }
    void Begin() { calls.push_back("Begin"); }
    const engine::MessageTable* Messages() const override {
        static const auto table = engine::MessageTable::Of<DeathReceiver>({
            {"Hide", &DeathReceiver::Hide},
            {"Begin", &DeathReceiver::Begin},
        });
        return &table;
    }
};

// Builds a "Die" state of 0.5 s with events at its start and its very end, and a transition to
// "Idle" at exit time 1.0, the same moment as the last event. `loop` decides whether the Die clip
// repeats.
std::shared_ptr<engine::AnimatorController> LeavingAtTheEnd(bool loop) {
    auto c = std::make_shared<engine::AnimatorController>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Die";
    clip->length = 0.5f;
    clip->loop = loop;
    for (auto [time, name] : {std::pair{0.0f, "Begin"}, std::pair{0.5f, "Hide"}}) {
        engine::AnimationEvent e;
        e.time = time;
        e.functionName = name;
        clip->events.push_back(e);
    }
    auto idle = std::make_shared<engine::AnimationClip>();
    idle->name = "Idle";
    idle->loop = true;
    c->AddClip(clip);
    c->AddClip(idle);
    engine::AnimatorControllerLayer layer;
    layer.name = "Base";
    for (int i = 0; i < 2; ++i) {
        engine::AnimatorState s;
        s.name = i == 0 ? "Die" : "Idle";
        s.fullName = "Base." + s.name;
        // The number is the clip's place in the order of the AddClip calls, so "Die" must be added
        // before "Idle". The transition's `from` and `to` index layer.states in the same way.
        s.clip = i;
        layer.states.push_back(s);
    }
    engine::AnimatorStateTransition out;
    out.from = 0;
    out.to = 1;
    out.hasExitTime = true;
    out.exitTime = 1.0f;
    layer.transitions.push_back(out);
    c->edit().layers.push_back(layer);
    return c;
}

}  // namespace

TEST_F(AnimatorTest, EventsAtTheVeryEndFireWhenAnExitTimeLeavesThere) {
    // For a looping clip the end is also the start of the next pass, so both kinds are run and
    // must deliver the same events.
    for (bool loop : {false, true}) {
        auto* host = GameObject::Create("monster");
        auto* a = host->AddComponent<Animator>();
        auto* r = host->AddComponent<DeathReceiver>();
        a->SetController(LeavingAtTheEnd(loop));
        Step(0.3);
        Step(0.3);  // leaves at 0.5, the moment of the last event
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullName(), "Base.Idle") << loop;
        // The event at the clip's start belongs to the next loop, which never begins.
        EXPECT_EQ(r->calls, (std::vector<std::string>{"Begin", "Hide"})) << loop;
        Step(0.5, 3);
        EXPECT_EQ(r->calls.size(), 2u) << loop;
    }
}

TEST_F(AnimatorTest, LegacyClipThatHidesItsOwnObjectStopsCleanly) {
    auto* effect = GameObject::Create("muzzleLight");
    auto* bulb = GameObject::Create("Bulb", effect->transform());
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Flash";
    clip->length = 0.2f;
    clip->curves.push_back({"", "active", engine::AnimationCurve({{0, 1}, {0.1f, 1}, {0.11f, 0}})});
    // The bone track gives the same clip something to write on a child of the object that its
    // other curve switches off.
    engine::BoneTrack track;
    track.path = "Bulb";
    track.y = engine::AnimationCurve::Linear(0, 0, 0.2f, 1);
    clip->bones.push_back(track);
    auto* anim = effect->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->AddClip(clip);
    ASSERT_TRUE(anim->Play());
    Step(0.15);  // the curve switches the object off in the middle of sampling
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_FALSE(anim->isPlaying());
    (void)bulb;
    // The player must be usable again after the interruption. playAutomatically is off, so
    // playback needs the explicit call to Play.
    effect->SetActive(true);
    ASSERT_TRUE(anim->Play());
    EXPECT_TRUE(anim->isPlaying());
}

namespace {

// Swaps its animator's controller from an event, as a weapon change does.
class SwapReceiver : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    // Must be set before the event arrives, as weaponChange passes it on unchecked.
    std::shared_ptr<const engine::RuntimeAnimatorController> next;
    // Replaces the controller whose event is being delivered, then switches the animator off and
    // on, which restarts its layers, while later events of the same frame are still waiting.
    void weaponChange() {
        calls.push_back("weaponChange");
        GetComponent<Animator>()->SetController(next);
        GetComponent<Animator>()->SetEnabled(false);
        GetComponent<Animator>()->SetEnabled(true);
    }
    void PlaySound(std::string_view name) { calls.push_back("PlaySound:" + std::string(name)); }
    const engine::MessageTable* Messages() const override {
        static const auto table = engine::MessageTable::Of<SwapReceiver>({
            {"weaponChange", &SwapReceiver::weaponChange},
            {"PlaySound", &SwapReceiver::PlaySound},
        });
        return &table;
    }
};

}  // namespace

TEST_F(AnimatorTest, EventsOfAFrameAllArriveWhenAReceiverSwapsTheController) {
    auto c = std::make_shared<engine::AnimatorController>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Change";
    clip->length = 0.5f;
    // Two events share the time 0.1 and must keep their listed order. All three fall within the
    // single 0.3 s frame below, so the swap in the first happens before the other two are
    // delivered.
    for (auto [time, name, arg] : {std::tuple{0.1f, "weaponChange", ""}, std::tuple{0.1f, "PlaySound", "deploy"},
                                   std::tuple{0.2f, "PlaySound", "boltIn"}}) {
        engine::AnimationEvent e;
        e.time = time;
        e.functionName = name;
        // Only events with text are marked as string events; weaponChange takes no argument and
        // keeps the event's default kind.
        if (*arg) {
            e.arg = engine::AnimationEvent::Arg::String;
            e.stringParameter = arg;
        }
        clip->events.push_back(e);
    }
    c->AddClip(clip);
    engine::AnimatorControllerLayer layer;
    layer.name = "Base";
    engine::AnimatorState s;
    s.name = "Change";
    s.fullName = "Base.Change";
    s.clip = 0;
    layer.states.push_back(s);
    c->edit().layers.push_back(layer);

    auto* view = GameObject::Create("weaponView");
    auto* a = view->AddComponent<Animator>();
    auto* r = view->AddComponent<SwapReceiver>();
    r->next = engine::Resources::Load<engine::RuntimeAnimatorController>("anim/Weapon");
    a->SetController(c);
    Step(0.3);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"weaponChange", "PlaySound:deploy", "PlaySound:boltIn"}));
    // The sounds still came from the old clip, yet the animator already stands in the new
    // controller's default state.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullName(), "@WeaponDummy.MainIdle");
}

namespace {

// Wrecks other animators from its own events.
class AnimWrecker : public engine::Behaviour {
public:
    // Shared by all instances and filled by the test; it must not be empty when Hide runs, because
    // its size is the divisor below. The handles give null once their object is gone.
    static inline std::vector<engine::Ref<GameObject>> all;
    static inline int calls = 0;
    int mode = 0;
    // Each call picks a target by arithmetic, so a run can be repeated: mode 0 on the first call
    // gives index (0 * 7 + 1) % 30 = 1. The target may be the caller itself. `mode` advances only
    // when a target is found, cycling through the five actions, while `calls` always advances and
    // so moves the next pick along.
    void Hide() {
        ++calls;
        GameObject* other = all[size_t(mode * 7 + calls) % all.size()].Get();
        if (!other) return;
        switch (mode++ % 5) {
            case 0: engine::Object::Destroy(other); break;
            case 1: other->SetActive(!other->activeSelf()); break;
            case 2:
                if (auto* a = other->GetComponent<Animator>()) a->SetEnabled(!a->enabled());
                break;
            case 3:
                GetComponent<Animator>()->SetEnabled(false);
                GetComponent<Animator>()->SetEnabled(true);
                break;
            case 4:
                if (auto* a = GetComponent<engine::Animation>()) a->Play();
                break;
        }
    }
    const engine::MessageTable* Messages() const override {
        static const auto table = engine::MessageTable::Of<AnimWrecker>({{"Hide", &AnimWrecker::Hide}});
        return &table;
    }
};

}  // namespace

TEST_F(AnimatorTest, EventsThatWreckOtherAnimatorsAreSafe) {
    auto controller = LeavingAtTheEnd(true);
    // The clip is copied so that it can be edited without touching the controller's own, which the
    // animators share. Odd rigs get both kinds of player, and so a second possible source of Hide
    // events.
    auto clip = std::make_shared<engine::AnimationClip>(*controller->definition().clips[0]);
    clip->loop = true;
    AnimWrecker::all.clear();
    for (int i = 0; i < 30; ++i) {
        auto* g = GameObject::Create("rig");
        g->AddComponent<Animator>()->SetController(controller);
        if (i % 2) g->AddComponent<engine::Animation>()->AddClip(clip);
        // Starting `mode` at i makes neighbouring rigs begin with different actions, so the five
        // kinds of interference mix within a frame.
        g->AddComponent<AnimWrecker>()->mode = i;
        AnimWrecker::all.push_back(g);
    }
    for (int i = 0; i < 60; ++i) Step(0.1);
    // More calls than there are rigs means that events went on arriving after the first round of
    // damage.
    EXPECT_GT(AnimWrecker::calls, 30);
    // The list is static and would otherwise keep its handles after the test's objects are gone.
    AnimWrecker::all.clear();
}

namespace {

// Hands the view over to the next weapon from its own event.
class HandOver : public engine::Behaviour {
public:
    GameObject* next = nullptr;
    // Switching itself off first leaves no active animator for a moment, which is the case the
    // test below needs. `next` must be set beforehand.
    void Hide() {
        gameObject()->SetActive(false);
        next->SetActive(true);
    }
    // The shared clip also sends Begin, which has no entry here; only Hide is handled.
    const engine::MessageTable* Messages() const override {
        static const auto table = engine::MessageTable::Of<HandOver>({{"Hide", &HandOver::Hide}});
        return &table;
    }
};

}  // namespace

TEST_F(AnimatorTest, AnAnimatorWokenByAnEventStartsWithTheNextFrame) {
    // The only animator hands over to a new one: the animation system leaves the frame loop
    // and joins it again inside its own pass.
    engine::Object::Destroy(go);
    Step();
    auto controller = LeavingAtTheEnd(false);
    auto* first = GameObject::Create("first");
    first->AddComponent<Animator>()->SetController(controller);
    auto* second = GameObject::Create("second");
    auto* a = second->AddComponent<Animator>();
    a->SetController(controller);
    second->SetActive(false);
    first->AddComponent<HandOver>()->next = second;
    Step(0.3);
    Step(0.3);  // the first one's end event wakes the second
    ASSERT_TRUE(second->activeSelf());
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullName(), "Base.Die");
    // The waking frame ran 0.1 s past the event at 0.5 s, and none of that time may go to the
    // second animator. The next 0.1 s frame then brings it to 0.1 / 0.5 = 0.2.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-4f);
    Step(0.1);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f / 0.5f, 1e-4f);
}
