#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// A platform module that runs at fixed points of the frame (physics, animation, audio, render).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(float /*dt*/) {}  // after every FixedUpdate pass
    virtual void PostUpdate() {}             // after Update and routines, before LateUpdate
    virtual void PostLateUpdate() {}         // after LateUpdate (drawing)
    virtual void EndFrame() {}               // after end-of-frame destruction
};

// Owns the scenes and runs the frame loop:
//   scene load, Start, fixed steps (FixedUpdate + systems), Update, Invoke, routines,
//   systems' PostUpdate, LateUpdate, systems' PostLateUpdate, end-of-frame destruction.
class Engine {
public:
    explicit Engine(Clock& clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current_; }
    // Tells engines apart even when a new one takes the address of an old one.
    uint64_t serial() const { return serial_; }

    // One frame; the frame time is what the clock advanced since the last frame.
    void Step();
    void AddSystem(EngineSystem* s) { systems_.push_back(s); }
    void RemoveSystem(EngineSystem* s);

    RoutineScheduler& routines() { return routines_; }
    Clock& clock() { return clock_; }
    double gameTime() const { return gameTime_; }
    double realTime() const { return clock_.Now() - startReal_; }
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // While a build is open, Awake/OnEnable of new objects wait until the outermost build
    // closes, so templates can set every value first.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    void AbandonBuild();  // ends a build without waking its objects (the build failed)
    bool building() const { return buildDepth_ > 0; }

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return persistent_; }
    template <class F>
    void ForEachRoot(F&& f) {
        for (GameObject* g : persistent_.roots) f(g);
        for (GameObject* g : active_->roots) f(g);
    }
    size_t runningBehaviours() const;

    // Used by objects and behaviours.
    void QueueDestroy(Object* o, float delay);
    void AddRunning(Behaviour* b);
    void RemoveRunning(Behaviour* b);
    void NoteBuilt(GameObject* go);
    void AddInvoke(Behaviour* b, const MessageTable::Entry* e, float delay, float repeat);
    void CancelInvokes(Behaviour* b, std::string_view name);  // "" = all
    bool IsInvoking(const Behaviour* b, std::string_view name) const;
    void ForgetBehaviour(Behaviour* b);
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    // Scene manager.
    void RegisterScene(std::string name, SceneManager::Builder b);
    bool HasScene(std::string_view name) const;
    std::shared_ptr<AsyncOperation> RequestLoad(std::string_view name);
    Signal<Scene&, LoadSceneMode>& sceneLoaded() { return sceneLoaded_; }

private:
    void ProcessStarts();
    void RunList(void (Behaviour::*fn)());
    void InsertRunning(Behaviour* b);
    void Compact();
    void RunInvokes();
    void DestroyQueued();
    void LoadPendingScene();
    void DestroyRoots(std::vector<GameObject*>& roots);
    template <class F>
    void ForEachSystem(F&& f);

    static inline Engine* current_ = nullptr;
    static inline uint64_t serials_ = 0;
    uint64_t serial_ = ++serials_;
    Clock& clock_;
    double startReal_ = 0, lastReal_ = 0;
    double gameTime_ = 0, fixedTime_ = 0, unscaledTime_ = 0;
    bool quitRequested_ = false;

    // Sorted by execution order (orders_ holds each slot's, holes included), stable within an order.
    std::vector<Behaviour*> updateList_;
    std::vector<int> orders_;
    // Started during a pass with an order below the list's last: placing them would shift the
    // slots being walked, so they take their place once the pass ends.
    std::vector<Behaviour*> joining_;
    std::vector<Behaviour*> pendingStart_;
    size_t holes_ = 0;  // removed since the last compaction
    int iterating_ = 0;

    struct InvokeEntry {
        Behaviour* owner;
        const MessageTable::Entry* entry;
        double due;
        float repeat;
        bool alive;
    };
    std::vector<InvokeEntry> invokes_;

    struct Delayed {
        Ref<Object> target;
        double due;
    };
    std::vector<Delayed> delayed_;
    // Handles, not pointers: a scene load may destroy a queued object before the frame ends.
    std::vector<Ref<Object>> destroyQueue_, destroyBatch_;

    int buildDepth_ = 0;
    std::vector<GameObject*> built_;

    RoutineScheduler routines_;
    std::vector<EngineSystem*> systems_;

    std::map<std::string, SceneManager::Builder, std::less<>> sceneBuilders_;
    std::vector<std::string> sceneOrder_;
    Scene defaultScene_;
    Scene persistent_;
    std::unique_ptr<Scene> loaded_;
    Scene* active_ = &defaultScene_;
    std::string pendingScene_;
    std::shared_ptr<AsyncOperation> pendingOp_;
    Signal<Scene&, LoadSceneMode> sceneLoaded_;
};

// RAII form of BeginBuild/EndBuild. An error thrown by Awake at the end of the build (broken
// content met there) reaches the caller; a build left by an error wakes nothing.
class BuildScope {
public:
    BuildScope() {
        if (auto* e = Engine::Current()) e->BeginBuild();
    }
    ~BuildScope() noexcept(false) {
        Engine* e = Engine::Current();
        if (!e) return;
        if (std::uncaught_exceptions() > unwinding_)
            e->AbandonBuild();
        else
            e->EndBuild();
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    int unwinding_ = std::uncaught_exceptions();
};

template <class T>
T* FindObjectOfType(bool includeInactive) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    T* found = nullptr;
    e->ForEachRoot([&](GameObject* g) {
        if (!found) found = g->GetComponentInChildren<T>(includeInactive);
    });
    return found;
}

}  // namespace engine
