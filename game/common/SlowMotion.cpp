/*
 * Drives the global time scale, physics step and sound pitch from one animated number. A clip
 * started by Play changes timeScale, Update pushes it out through Apply, and the clip's end event
 * applies it a last time and disables the component. Pause and Resume work beside this through a
 * pause token, and OnDestroy puts the globals back.
 */
#include "game/common/SlowMotion.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "game/common/SceneSoundManager.h"

namespace game {

SlowMotion* SlowMotion::instance() {
    if (instance_) return instance_;
    auto* go = engine::GameObject::Create("_SlowMotion");
    auto* sm = go->AddComponent<SlowMotion>();
    sm->SetEnabled(false);
    return sm;
}

void SlowMotion::Awake() {
    // A static initializer runs once per process, so later instances do not register the property
    // again.
    static const bool animatable = [] {
        engine::AnimatedProperty::Register<SlowMotion>("SlowMotion.timeScale", &SlowMotion::timeScale);
        return true;
    }();
    (void)animatable;
    instance_ = this;
    // Every scaled physics step is computed from this value, so it must be read while the step is
    // still unscaled.
    defaultFixedDeltaTime = engine::Time::fixedDeltaTime;
    ani = GetComponent<engine::Animation>();
    animationNameList.clear();
    if (ani)
        for (auto& c : ani->clips()) animationNameList.push_back(c->name);
}

const engine::MessageTable* SlowMotion::Messages() const {
    static const auto table = engine::MessageTable::Of<SlowMotion>({{"EndSlowMotion", &SlowMotion::EndSlowMotion}});
    return &table;
}

void SlowMotion::Play(int index) {
    if (!isPauseAvailable) return;
    SetEnabled(true);
    if (ani && index >= 0 && index < int(animationNameList.size())) {
        ani->Stop();
        ani->Play(animationNameList[size_t(index)]);
    }
}

void SlowMotion::Play() {
    if (!isPauseAvailable) return;
    SetEnabled(true);
    if (ani) {
        ani->Stop();
        ani->Play();
    }
}

void SlowMotion::Pause() {
    // With pausing unavailable no pause is requested; the slow-motion factor just returns to 1.
    if (isPauseAvailable)
        pause_ = engine::PauseStack::Request("SlowMotion");
    else
        engine::PauseStack::SetSlowMotion(1.0f);
    SetEnabled(false);
}

void SlowMotion::Resume() {
    SetEnabled(true);
    pause_.Release();
    engine::PauseStack::SetSlowMotion(1.0f);
    engine::Time::fixedDeltaTime = defaultFixedDeltaTime;
}

void SlowMotion::EndSlowMotion() {
    // Applies timeScale as it stands, so the clip must have brought it to 1 for time to end up
    // normal.
    Apply();
    SetEnabled(false);
}

void SlowMotion::Update() {
    Apply();
    if (engine::Input::GetKeyDown(engine::Key::KeypadMinus)) Play();
}

void SlowMotion::Apply() {
    engine::PauseStack::SetSlowMotion(timeScale);
    // The physics step shrinks with time: at timeScale 0.3 a default of 0.02 becomes 0.006.
    engine::Time::fixedDeltaTime = timeScale * defaultFixedDeltaTime;
    // instance() searches the scene when none is cached, so it is not called before a sound
    // manager has awoken.
    if (SceneSoundManager::isReady)
        if (SceneSoundManager* sound = SceneSoundManager::instance()) sound->SetEffectPitch(timeScale);
}

void SlowMotion::OnDestroy() {
    pause_.Release();
    engine::PauseStack::SetSlowMotion(1.0f);
    engine::Time::fixedDeltaTime = defaultFixedDeltaTime;
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace game
