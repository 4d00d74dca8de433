#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;
class RoutineScheduler;

// Identifies a started routine; stays valid (and reads as finished) after the routine ends.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 = no routine
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

enum class WaitKind : uint8_t { None, NextFrame, GameSeconds, RealSeconds, Condition, Routine };

// A timed sequence: a coroutine returning Routine, started by a behaviour with StartRoutine.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint32_t slot = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // Frames come from a pool so starting routines in steady play does not reach the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }

    // `co_await SomeRoutine();` runs it as a child of the current routine and waits for its end.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    Handle h_;
};

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double value, std::function<bool()>* cond, RoutineHandle on);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame, 0, nullptr, {}); }
    void await_resume() const noexcept {}
};

// Seconds of game time: scaled, frozen while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::GameSeconds, seconds, nullptr, {}); }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::RealSeconds, seconds, nullptr, {}); }
    void await_resume() const noexcept {}
};

// Resumes on the first frame (checked after Update) where the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WaitKind::Condition, 0, &condition, {}); }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition([c = std::move(c)] { return !c(); }) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WaitKind::Condition, 0, &condition, {}); }
    void await_resume() const noexcept {}
};

// `co_await handle;` waits for a routine started elsewhere to end.
struct WaitForRoutine {
    RoutineHandle handle;
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Routine, 0, nullptr, handle); }
    void await_resume() const noexcept {}
};
inline WaitForRoutine operator co_await(RoutineHandle h) { return WaitForRoutine{h}; }

}  // namespace engine
