#include "engine/core/Routine.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

// ---- frame pool: size classes of 64 bytes; blocks are kept for reuse, never returned ----
namespace {
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB frames; larger ones use the heap
// A class runs dry in a chunk at a time: a battle's routines of one kind (a monster's freeze,
// its hit flash) reach their most at once over the first spawn cycles, not one frame each.
constexpr std::size_t kChunkBytes = 16 * 1024;
constexpr std::size_t kMinChunkBlocks = 4;
struct FreeBlock {
    FreeBlock* next;
};
std::array<FreeBlock*, kClasses> g_free{};

void Refill(std::size_t c) {
    const std::size_t block = c * kClass;
    const std::size_t count = std::max(kMinChunkBlocks, kChunkBytes / block);
    auto* chunk = static_cast<unsigned char*>(::operator new(block* count));
    for (std::size_t i = count; i-- > 0;) {
        auto* b = reinterpret_cast<FreeBlock*>(chunk + i * block);
        b->next = g_free[c - 1];
        g_free[c - 1] = b;
    }
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = (size + kClass - 1) / kClass;
    if (c == 0 || c > kClasses) return ::operator new(size);
    if (!g_free[c - 1]) Refill(c);
    FreeBlock* b = g_free[c - 1];
    g_free[c - 1] = b->next;
    return b;
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
    std::size_t c = (size + kClass - 1) / kClass;
    if (c == 0 || c > kClasses) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    b->next = g_free[c - 1];
    g_free[c - 1] = b;
}

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double value, std::function<bool()>* cond, RoutineHandle on) {
    auto& p = h.promise();
    if (!p.scheduler) {
        log::Error("a routine waited before it was started with StartRoutine");
        return;
    }
    p.scheduler->SetWait(p.slot, kind, value, cond, on);
}
}  // namespace detail

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    auto& pp = parent.promise();
    RoutineScheduler* s = pp.scheduler;
    if (!s) return false;
    uint32_t slot = pp.slot;
    RoutineHandle ch = s->Start(s->OwnerOf(slot), Routine(child), slot);
    child = {};
    // The child's first step may have stopped the parent: suspend, so it ends here.
    if (s->IsKilled(slot)) return true;
    if (!s->IsRunning(ch)) return false;  // finished at once: carry on without suspending
    s->SetWait(pp.slot, WaitKind::Routine, 0, nullptr, ch);
    return true;
}

bool WaitForRoutine::await_ready() const {
    Engine* e = Engine::Current();
    return !e || !e->routines().IsRunning(handle);
}

// ---- scheduler ----
RoutineScheduler::RoutineScheduler() {
    slots_.resize(1);
    slots_.reserve(256);
    order_.reserve(256);
    free_.reserve(256);
}

RoutineScheduler::~RoutineScheduler() {
    for (uint32_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].alive && slots_[i].h) slots_[i].h.destroy();
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine, uint32_t parentSlot) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.h = h;
    s.owner = owner;
    s.generation = nextGeneration_++;
    if (nextGeneration_ == 0) nextGeneration_ = 1;
    s.child = {};
    s.prevOwned = 0;
    s.nextOwned = 0;
    s.linked = owner != nullptr;
    if (owner) {
        s.nextOwned = owner->firstRoutine_;
        if (s.nextOwned) slots_[s.nextOwned].prevOwned = slot;
        owner->firstRoutine_ = slot;
    }
    if (parentSlot) slots_[parentSlot].child = {slot, s.generation};
    s.kind = WaitKind::None;
    s.cond = nullptr;
    s.on = {};
    s.alive = true;
    s.running = false;
    s.killed = false;
    h.promise().scheduler = this;
    h.promise().slot = slot;
    RoutineHandle handle{slot, s.generation};
    order_.push_back(handle);
    ++active_;
    Resume(slot);  // the first step runs inside the call that starts it
    return handle;
}

void RoutineScheduler::Resume(uint32_t slot) {
    Slot* s = &slots_[slot];
    s->kind = WaitKind::None;
    s->running = true;
    Routine::Handle h = s->h;
    h.resume();
    s = &slots_[slot];  // the routine may have started others and grown the table
    s->running = false;
    std::exception_ptr err = h.promise().error;
    if (h.done() || s->killed || err) {
        Free(slot);
        if (err) std::rethrow_exception(err);
    }
}

void RoutineScheduler::Unlink(uint32_t slot) {
    Slot& s = slots_[slot];
    if (!s.linked) return;
    s.linked = false;
    if (s.prevOwned)
        slots_[s.prevOwned].nextOwned = s.nextOwned;
    else
        s.owner->firstRoutine_ = s.nextOwned;
    if (s.nextOwned) slots_[s.nextOwned].prevOwned = s.prevOwned;
    s.prevOwned = s.nextOwned = 0;
}

void RoutineScheduler::Free(uint32_t slot) {
    Slot& s = slots_[slot];
    if (!s.alive) return;
    Unlink(slot);
    s.alive = false;
    Routine::Handle h = s.h;
    s.h = {};
    s.cond = nullptr;
    RoutineHandle child = std::exchange(s.child, {});
    --active_;
    free_.push_back(slot);
    // The child awaited by this routine ends with it.
    Stop(child);
    if (h) h.destroy();
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (!h || h.slot >= slots_.size()) return;
    Slot& s = slots_[h.slot];
    if (!s.alive || s.generation != h.generation) return;
    if (s.running) {
        s.killed = true;  // ends when it next suspends
        return;
    }
    Free(h.slot);
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    if (!owner) return;
    // A running routine is only marked here and freed when it suspends; it leaves the owner's
    // list at once all the same, so the loop ends and the owner may go before it suspends.
    while (uint32_t i = owner->firstRoutine_) {
        Stop({i, slots_[i].generation});
        Unlink(i);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    if (!h || h.slot >= slots_.size()) return false;
    const Slot& s = slots_[h.slot];
    return s.alive && s.generation == h.generation && !s.killed;
}

void RoutineScheduler::SetWait(uint32_t slot, WaitKind kind, double value, std::function<bool()>* cond,
                               RoutineHandle on) {
    Slot& s = slots_[slot];
    s.kind = kind;
    s.frame = frame_;
    s.on = on;
    switch (kind) {
        case WaitKind::GameSeconds: s.until = gameTime_ + value; break;
        case WaitKind::RealSeconds: s.until = realTime_ + value; break;
        case WaitKind::Condition: s.cond = std::move(*cond); break;
        default: break;
    }
}

bool RoutineScheduler::Ready(const Slot& s) const {
    switch (s.kind) {
        case WaitKind::None: return false;
        case WaitKind::NextFrame: return frame_ > s.frame;
        case WaitKind::GameSeconds: return frame_ > s.frame && gameTime_ >= s.until - 1e-9;
        case WaitKind::RealSeconds: return frame_ > s.frame && realTime_ >= s.until - 1e-9;
        case WaitKind::Condition: return frame_ > s.frame && (!s.cond || s.cond());
        case WaitKind::Routine: return !IsRunning(s.on);
    }
    return false;
}

void RoutineScheduler::SetClock(int frame, double gameTime, double realTime) {
    frame_ = frame;
    gameTime_ = gameTime;
    realTime_ = realTime;
}

void RoutineScheduler::Tick() {
    size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineHandle h = order_[i];
        Slot& s = slots_[h.slot];
        if (!s.alive || s.generation != h.generation || s.running) continue;
        if (Ready(s)) Resume(h.slot);
    }
    // Drop ended routines from the order, keeping start order.
    size_t w = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        RoutineHandle h = order_[i];
        if (IsRunning(h)) order_[w++] = h;
    }
    order_.resize(w);
}


}  // namespace engine
