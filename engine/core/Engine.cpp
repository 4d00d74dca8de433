/*
 * Runs the frame loop: Step turns clock time into game time, loads a requested scene, then calls
 * behaviours, timers, routines and systems in a fixed order and destroys queued objects near the
 * end. Behaviours wait in pendingStart_ for their Start, then move to updateList_, or to joining_
 * when a pass is under way. Callbacks may add or remove others mid-walk, so removal leaves null
 * slots that Compact closes later. The SceneManager functions at the end forward to the current
 * engine.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PauseStack.h"

namespace engine {

Engine::Engine(Clock& clock) : clock_(clock) {
    if (current_) log::Warning("a second engine replaces the running one");
    current_ = this;
    Time::Reset();
    PauseStack::Reset();
    detail::ResetApplicationState();
    startReal_ = lastReal_ = clock_.Now();
    defaultScene_.name = "";
    defaultScene_.isLoaded = true;
    persistent_.name = "DontDestroyOnLoad";
    persistent_.isLoaded = true;
    updateList_.reserve(4096);
    orders_.reserve(4096);
    joining_.reserve(64);
    pendingStart_.reserve(1024);
    invokes_.reserve(256);
    delayed_.reserve(256);
    destroyQueue_.reserve(256);
    destroyBatch_.reserve(256);
}

Engine::~Engine() {
    DestroyRoots(active_->roots);
    DestroyRoots(persistent_.roots);
    if (active_ != &defaultScene_) DestroyRoots(defaultScene_.roots);
    // Cleared only after the roots are gone, because their teardown reaches ForgetBehaviour
    // through Engine::Current(). A newer engine that has taken over stays current.
    if (current_ == this) current_ = nullptr;
}

// Systems may come and go inside another system's hook (a trigger callback that disables the
// last animator): removal leaves a hole that the next frame closes, and a system added during a
// pass joins with the next one, so nothing runs twice in one pass.
void Engine::RemoveSystem(EngineSystem* s) {
    std::replace(systems_.begin(), systems_.end(), s, static_cast<EngineSystem*>(nullptr));
}

template <class F>
void Engine::ForEachSystem(F&& f) {
    for (size_t i = 0, n = systems_.size(); i < n; ++i)
        if (EngineSystem* s = systems_[i]) f(s);
}

// DestroyNow takes the object out of this list itself, which is what ends the loop; roots added by
// an OnDestroy go too.
void Engine::DestroyRoots(std::vector<GameObject*>& roots) {
    while (!roots.empty()) roots.back()->DestroyNow();
}

void Engine::Step() {
    double now = clock_.Now();
    double unscaled = std::max(0.0, now - lastReal_);
    lastReal_ = now;
    // Only game time is capped and scaled: after a 2 s stall with a maximum of 0.1 and a time
    // scale of 0.5, dt is 0.05 while unscaled stays 2.
    double dt = std::min(unscaled, double(Time::maximumDeltaTime)) * Time::timeScale;

    ++Time::frameCount;
    unscaledTime_ += unscaled;
    gameTime_ += dt;
    Time::unscaledDeltaTime = float(unscaled);
    Time::deltaTime = float(dt);
    Time::smoothDeltaTime =
        Time::frameCount == 1 ? float(dt) : Time::smoothDeltaTime + (float(dt) - Time::smoothDeltaTime) * 0.2f;
    Time::time = float(gameTime_);
    Time::unscaledTime = float(unscaledTime_);
    Time::realtimeSinceStartup = float(now - startReal_);
    routines_.SetClock(Time::frameCount, gameTime_, now - startReal_);

    // Loads before any list is walked, so no pass loses its objects midway. The time a load takes
    // counts towards the next frame's delta, since now was read before it.
    LoadPendingScene();
    ProcessStarts();

    // Fixed steps catch game time up; the step length is read every step, so a change applies at once.
    int steps = 0;
    // The tolerance absorbs float steps such as 0.1f, which sit a hair above their decimal value.
    while (Time::fixedDeltaTime > 0 && fixedTime_ + Time::fixedDeltaTime <= gameTime_ + 1e-6 && steps < 50) {
        // With a step of 0.02, fixedTime_ at 0 and gameTime_ at 0.05, two steps run and leave
        // fixedTime_ at 0.04; the remaining 0.01 carries over to the next frame.
        float fdt = Time::fixedDeltaTime;
        fixedTime_ += fdt;
        Time::fixedTime = float(fixedTime_);
        Time::deltaTime = fdt;
        RunList(&Behaviour::FixedUpdate);
        ForEachSystem([fdt](EngineSystem* s) { s->FixedStep(fdt); });
        ++steps;
    }
    if (steps == 50) fixedTime_ = gameTime_;  // never spiral
    Time::deltaTime = float(dt);

    // A second pass, so behaviours that a FixedUpdate enabled get their Start before this frame's
    // Update.
    ProcessStarts();
    RunList(&Behaviour::Update);
    RunInvokes();
    routines_.Tick();
    ForEachSystem([](EngineSystem* s) { s->PostUpdate(); });
    RunList(&Behaviour::LateUpdate);
    ForEachSystem([](EngineSystem* s) { s->PostLateUpdate(); });
    DestroyQueued();
    ForEachSystem([](EngineSystem* s) { s->EndFrame(); });
    std::erase(systems_, nullptr);
}

void Engine::ProcessStarts() {
    // Start may enable more behaviours; they start in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i];
        if (!b) continue;
        pendingStart_[i] = nullptr;
        b->inPending_ = false;
        b->listIndex_ = -1;
        b->started_ = true;
        // Joins the update list before Start, so that a Start that disables its own behaviour has
        // a slot for RemoveRunning to clear. Inserted afterwards, it would go on being updated.
        if (b->wantsUpdate_) InsertRunning(b);
        b->Start();
    }
    pendingStart_.clear();
}

void Engine::RunList(void (Behaviour::*fn)()) {
    // While iterating_ is above zero, InsertRunning parks lower orders and Compact does nothing,
    // so slots keep their indexes for the whole walk.
    ++iterating_;
    size_t n = updateList_.size();  // behaviours enabled during the pass wait for the next one
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = updateList_[i]) (b->*fn)();
    --iterating_;
    Compact();
}

void Engine::Compact() {
    if (iterating_ || (!holes_ && joining_.empty())) return;
    if (holes_) {
        size_t w = 0;
        for (size_t i = 0; i < updateList_.size(); ++i) {
            if (Behaviour* b = updateList_[i]) {
                b->listIndex_ = int(w);
                orders_[w] = orders_[i];
                updateList_[w++] = b;
            }
        }
        updateList_.resize(w);
        orders_.resize(w);
        holes_ = 0;
    }
    // iterating_ is zero by now, so InsertRunning places each one directly and cannot push onto
    // joining_ while it is being walked.
    for (Behaviour* b : joining_) {
        if (!b) continue;
        b->inJoining_ = false;
        b->listIndex_ = -1;
        InsertRunning(b);
    }
    joining_.clear();
}

size_t Engine::runningBehaviours() const {
    const auto joining = std::count_if(joining_.begin(), joining_.end(), [](Behaviour* b) { return b != nullptr; });
    return updateList_.size() - holes_ + size_t(joining);
}

// Appending is the common case (most types keep order 0) and is safe mid-pass: the pass only walks
// the slots it began with. A lower order goes in place, which moves the slots after it.
void Engine::InsertRunning(Behaviour* b) {
    const int order = b->executionOrder_;
    // orders_ keeps a hole's order too, so back() and the search below stay valid with removed
    // behaviours still in the list.
    if (orders_.empty() || order >= orders_.back()) {
        b->listIndex_ = int(updateList_.size());
        updateList_.push_back(b);
        orders_.push_back(order);
        return;
    }
    if (iterating_) {
        b->inJoining_ = true;
        b->listIndex_ = int(joining_.size());
        joining_.push_back(b);
        return;
    }
    // upper_bound lands after equal orders, so first come stays first: with orders 0, 0, 5 a new 0
    // goes in at index 2 and the 5 moves to 3.
    const size_t at = size_t(std::upper_bound(orders_.begin(), orders_.end(), order) - orders_.begin());
    updateList_.insert(updateList_.begin() + std::ptrdiff_t(at), b);
    orders_.insert(orders_.begin() + std::ptrdiff_t(at), order);
    for (size_t i = at; i < updateList_.size(); ++i)
        if (Behaviour* m = updateList_[i]) m->listIndex_ = int(i);
}

void Engine::AddRunning(Behaviour* b) {
    if (b->listIndex_ >= 0) return;
    if (b->started_ && !b->wantsUpdate_) return;  // started once; no per-frame callbacks
    if (!b->started_) {
        b->inPending_ = true;
        b->listIndex_ = int(pendingStart_.size());
        pendingStart_.push_back(b);
    } else {
        InsertRunning(b);
    }
}

// listIndex_ serves all three lists, and the two flags say which one it points into. Slots are
// nulled, not erased, as the list may be in mid-walk and the other indexes must hold.
void Engine::RemoveRunning(Behaviour* b) {
    if (b->listIndex_ < 0) return;
    if (b->inPending_) {
        pendingStart_[b->listIndex_] = nullptr;
        b->inPending_ = false;
    } else if (b->inJoining_) {
        joining_[b->listIndex_] = nullptr;
        b->inJoining_ = false;
    } else {
        // The hole closes after the next pass: closing it here would walk the whole list for
        // every unit a pool or a scene load lets go of.
        updateList_[b->listIndex_] = nullptr;
        ++holes_;
    }
    b->listIndex_ = -1;
}

void Engine::NoteBuilt(GameObject* go) {
    if (go->inBuildList_) return;
    go->inBuildList_ = true;
    built_.push_back(go);
}

void Engine::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Awake and OnEnable in creation order, once every value of the new objects is set.
    std::vector<Ref<GameObject>> objects;
    objects.reserve(built_.size());
    for (GameObject* g : built_) {
        g->inBuildList_ = false;
        objects.emplace_back(g);
    }
    built_.clear();
    for (auto& r : objects) {
        GameObject* g = r.Get();
        if (!g) continue;
        for (size_t i = 0; i < g->components_.size(); ++i)
            if (g->components_[i]->IsBehaviour()) static_cast<Behaviour*>(g->components_[i].get())->Refresh();
    }
}

void Engine::AbandonBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    for (GameObject* g : built_) g->inBuildList_ = false;
    built_.clear();
}

void Engine::QueueDestroy(Object* o, float delay) {
    if (o->destroyPending_) return;
    // A delayed request leaves destroyPending_ unset, so an immediate one can still overtake it;
    // the Ref then reads empty when the delay runs out. Delays follow game time and stand still at
    // a time scale of 0.
    if (delay > 0) {
        delayed_.push_back({Ref<Object>(o), gameTime_ + delay});
        return;
    }
    o->destroyPending_ = true;
    destroyQueue_.emplace_back(o);  // the queue checks liveness: a parent destroyed first takes its children along
}

void Engine::DestroyQueued() {
    for (size_t i = 0; i < delayed_.size();) {
        if (gameTime_ >= delayed_[i].due) {
            if (Object* o = delayed_[i].target.Get()) QueueDestroy(o, 0);
            // Fills the gap with the last entry and leaves i where it is, so the moved entry is
            // checked next.
            delayed_[i] = std::move(delayed_.back());
            delayed_.pop_back();
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        destroyBatch_.swap(destroyQueue_);  // both keep their capacity
        for (auto& r : destroyBatch_)
            if (Object* o = r.Get()) o->DestroyNow();
        destroyBatch_.clear();
    }
}

void Engine::AddInvoke(Behaviour* b, const MessageTable::Entry* e, float delay, float repeat) {
    invokes_.push_back({b, e, gameTime_ + std::max(0.0f, delay), repeat, true});
}

// Marks entries instead of erasing them, since a receiver may cancel from inside RunInvokes; the
// sweep at its end removes them.
void Engine::CancelInvokes(Behaviour* b, std::string_view name) {
    for (auto& i : invokes_)
        if (i.owner == b && (name.empty() || i.entry->name == name)) i.alive = false;
}

bool Engine::IsInvoking(const Behaviour* b, std::string_view name) const {
    for (auto& i : invokes_)
        if (i.alive && i.owner == b && (name.empty() || i.entry->name == name)) return true;
    return false;
}

void Engine::RunInvokes() {
    size_t n = invokes_.size();
    for (size_t k = 0; k < n; ++k) {
        if (!invokes_[k].alive || invokes_[k].due > gameTime_ + 1e-9) continue;
        // A copy, because the call may add an invoke and make the vector reallocate.
        InvokeEntry inv = invokes_[k];
        // Advancing from due, not from the current time, keeps the rhythm: due at 1.0 with a
        // repeat of 0.5 and run at 1.1, the next call is due at 1.5. A one-shot is dead before its
        // call, so IsInvoking no longer reports it and the receiver can schedule it anew.
        if (inv.repeat > 0)
            invokes_[k].due += inv.repeat;
        else
            invokes_[k].alive = false;
        inv.entry->call(*inv.owner, MessageArg{});
    }
    std::erase_if(invokes_, [](const InvokeEntry& i) { return !i.alive; });
}

// Invokes and update slots hold raw pointers to the behaviour, so this has to run before it is
// freed; NotifyDestroy and DestroyComponent see to that.
void Engine::ForgetBehaviour(Behaviour* b) {
    b->forgotten_ = true;
    CancelInvokes(b, "");
    routines_.StopAll(b);
    RemoveRunning(b);
}

// Collects first and calls afterwards through handles, because a receiver may create or destroy
// roots, which ForEachRoot could not survive mid-walk.
void Engine::BroadcastPause(bool paused) {
    std::vector<Behaviour*> all;
    ForEachRoot([&](GameObject* g) { g->GetComponentsInChildren<Behaviour>(all); });
    std::vector<Ref<Behaviour>> refs(all.begin(), all.end());
    for (auto& r : refs)
        if (Behaviour* b = r.Get(); b && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
}

void Engine::BroadcastQuit() {
    std::vector<Behaviour*> all;
    ForEachRoot([&](GameObject* g) { g->GetComponentsInChildren<Behaviour>(all); });
    std::vector<Ref<Behaviour>> refs(all.begin(), all.end());
    for (auto& r : refs)
        if (Behaviour* b = r.Get(); b && b->isActiveAndEnabled()) b->OnApplicationQuit();
}

// ---- scenes ----
void Engine::RegisterScene(std::string name, SceneManager::Builder b) {
    // The first registration fixes the scene's place in sceneOrder_, and with it the buildIndex;
    // registering the name again only replaces the builder.
    if (!sceneBuilders_.count(name)) sceneOrder_.push_back(name);
    sceneBuilders_[std::move(name)] = std::move(b);
}

bool Engine::HasScene(std::string_view name) const { return sceneBuilders_.find(name) != sceneBuilders_.end(); }

std::shared_ptr<AsyncOperation> Engine::RequestLoad(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        log::Error("scene \"{}\" is not registered", name);
        op->isDone = true;
        return op;
    }
    if (pendingOp_) pendingOp_->isDone = true;  // a newer request replaces an unfinished one
    pendingScene_ = std::string(name);
    pendingOp_ = op;
    return op;
}

void Engine::LoadPendingScene() {
    if (!pendingOp_) return;
    // The request is moved out first, so a load asked for by a callback or the builder counts as a
    // new one for the next frame.
    std::string name = std::move(pendingScene_);
    auto op = std::move(pendingOp_);
    pendingScene_.clear();
    pendingOp_.reset();

    DestroyRoots(active_->roots);
    if (active_ != &defaultScene_) DestroyRoots(defaultScene_.roots);
    auto next = std::make_unique<Scene>();
    next->name = name;
    next->buildIndex = int(std::find(sceneOrder_.begin(), sceneOrder_.end(), name) - sceneOrder_.begin());
    loaded_ = std::move(next);
    active_ = loaded_.get();
    {
        // Closing the scope wakes the new objects, with active_ already pointing at the new scene;
        // isLoaded and the sceneLoaded_ signal follow only after that.
        BuildScope scope;
        auto it = sceneBuilders_.find(name);
        it->second();
    }
    active_->isLoaded = true;
    op->progress = 1.0f;
    op->isDone = true;
    sceneLoaded_(*active_, LoadSceneMode::Single);
}

// ---- static front ends ----
void SceneManager::Register(std::string name, Builder builder) {
    if (Engine* e = Engine::Current()) e->RegisterScene(std::move(name), std::move(builder));
}
bool SceneManager::IsRegistered(std::string_view name) {
    Engine* e = Engine::Current();
    return e && e->HasScene(name);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    Engine* e = Engine::Current();
    if (!e) return std::make_shared<AsyncOperation>();
    return e->RequestLoad(name);
}
Scene& SceneManager::GetActiveScene() { return Engine::Current()->activeScene(); }
Signal<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return Engine::Current()->sceneLoaded(); }

bool SceneManager::BroadcastMessage(std::string_view message, const MessageArg& arg) {
    Engine* e = Engine::Current();
    if (!e) return false;
    // Receivers may create or destroy roots as they answer.
    std::vector<Ref<GameObject>> roots;
    e->ForEachRoot([&](GameObject* g) { roots.emplace_back(g); });
    bool received = false;
    for (auto& r : roots)
        if (GameObject* g = r.Get()) received |= g->BroadcastMessage(message, arg);
    return received;
}

void DontDestroyOnLoad(GameObject* go) {
    Engine* e = Engine::Current();
    if (!e || !go) return;
    if (go->transform()->parent()) {
        log::Warning("DontDestroyOnLoad only works for root objects (\"{}\")", go->name);
        return;
    }
    Scene* s = go->scene();
    if (s == &e->persistentScene()) return;
    // Only the root's entry moves between lists. Objects below it look their scene up through the
    // root, so they follow without being touched.
    if (s) std::erase(s->roots, go);
    go->scene_ = &e->persistentScene();
    e->persistentScene().roots.push_back(go);
}

}  // namespace engine
