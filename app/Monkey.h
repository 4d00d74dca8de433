#pragma once
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

namespace torvane::app {

// Seeded random input into the real window: clicks (mostly at visible buttons), drags, wheel
// turns, the game's keys and a virtual gamepad's buttons and sticks, as SDL events on fixed
// 1/60 s frames. The same seed gives the same run.
class Monkey {
public:
    // Actions that leave the fingerprint as it was, one after another, before a run counts as
    // locked. Most random actions on a live screen change something within a few dozen.
    static constexpr int kLockActions = 300;
    // Actions on one screen after which the back key comes up more often.
    static constexpr int kBoredActions = 40;

    explicit Monkey(uint32_t seed);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Plugs the virtual gamepad in (after the window opened its gamepad support).
    void AttachGamepad();
    // Before each frame: starts the next action when the last one has played out, and pushes
    // this frame's part of it. False once `actions` actions have been made.
    bool Frame(int actions);
    // After each frame: whether the last finished action changed the game's fingerprint.
    void AfterFrame();

    bool locked() const { return unchanged_ >= kLockActions; }
    int actionsDone() const { return done_; }
    const std::vector<std::string>& log() const { return log_; }
    const std::map<std::string, int>& screens() const { return screens_; }
    int quitQuestionsDeclined() const { return declined_; }

private:
    struct Scheduled {
        int frame = 0;
        enum class Kind { Event, PadButton, PadAxis } kind = Kind::Event;
        SDL_Event event{};
        int index = 0, value = 0;
    };
    void Next();
    void Click(float x, float y, const std::string& what);
    void Drag(float x0, float y0, float x1, float y1, int frames);
    void Key(SDL_Keycode key, int hold);
    void Mouse(int frame, Uint32 type, float x, float y, int dx = 0, int dy = 0, Uint8 button = SDL_BUTTON_LEFT);
    bool PointForbidden(float x, float y) const;
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    float UniformF(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    std::mt19937 rng_;
    std::vector<Scheduled> plan_;
    int frameInAction_ = 0, actionFrames_ = 0;
    int done_ = 0, unchanged_ = 0, declined_ = 0, sameScreen_ = 0;
    std::string lastScreen_;
    bool started_ = false;
    uint64_t before_ = 0;
    std::vector<std::string> log_;
    std::map<std::string, int> screens_;  // actions started on each screen
    SDL_Joystick* pad_ = nullptr;
    int padIndex_ = -1;
    float forbid_[4] = {0, 0, 0, 0};  // window rectangle of the quit question's yes, when asked
};

}  // namespace torvane::app
