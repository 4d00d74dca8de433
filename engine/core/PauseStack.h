#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class PauseToken;

// The one owner of Time::timeScale. Anything that freezes the game (a popup, the options, an
// offer waiting for an answer) holds a pause request; time stands still while any request
// stands and otherwise runs at the slow-motion factor (1 unless slow motion bends it). Requests
// are released by their token, in any order, and a token that goes away releases its own, so an
// owner that is destroyed while it holds one cannot leave the game frozen.
class PauseStack {
public:
    // `owner` says who paused, for logs and tests.
    [[nodiscard]] static PauseToken Request(std::string_view owner);
    static bool paused() { return !requests_.empty(); }
    static size_t count() { return requests_.size(); }
    static const std::string& owner(size_t i) { return requests_[i].owner; }  // oldest first

    // The scale while nothing pauses; slow motion sets it every frame it runs.
    static void SetSlowMotion(float factor);
    static float slowMotion() { return slowMotion_; }

    // Leaving the battle: every request is dropped (their tokens release nothing more) and time
    // runs at normal speed.
    static void ReleaseAll();
    // A fresh engine: no requests, normal speed.
    static void Reset() { ReleaseAll(); }

private:
    friend class PauseToken;
    static void Release(uint64_t id);
    static bool Holds(uint64_t id);
    static void Apply();

    struct Entry {
        uint64_t id;
        std::string owner;
    };
    static inline std::vector<Entry> requests_;
    static inline float slowMotion_ = 1.0f;
    static inline uint64_t lastId_ = 0;  // never reused, so a stale token cannot release a newer request
};

// One pause request; releasing it (or destroying it) lets time run again once no other request
// stands. Move-only.
class PauseToken {
public:
    PauseToken() = default;
    PauseToken(PauseToken&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    PauseToken& operator=(PauseToken&& o) noexcept {
        if (this != &o) {
            Release();
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    PauseToken(const PauseToken&) = delete;
    PauseToken& operator=(const PauseToken&) = delete;
    ~PauseToken() { Release(); }

    void Release() {
        if (id_) PauseStack::Release(std::exchange(id_, 0));
    }
    bool held() const { return id_ && PauseStack::Holds(id_); }

private:
    friend class PauseStack;
    explicit PauseToken(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

}  // namespace engine
