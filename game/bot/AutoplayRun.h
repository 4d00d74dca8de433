#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/bot/BotPlayer.h"
#include "game/bot/DeviceOpsApplier.h"
#include "game/bot/LabPolicy.h"
#include "game/bot/PlayerOpsApplier.h"
#include "game/bot/ReplayFile.h"
#include "game/bot/StageRecord.h"
#include "game/persistence/DateTimeText.h"

namespace game {

// What an autoplay or replay run is started with.
struct AutoplayConfig {
    RunSetup setup;  // a replay brings its own
    std::string recordPath, replayPath;
    bool checkStore = false;         // read the store back after every stage
    int64_t maxFrames = 0;           // stop after this many frames (0: when the stages are done)
    int triesPerStage = 3;           // deaths on one stage before the run goes on past it
    double overtimeSeconds = 120.0;  // past a stage's time before it counts as timed out
};

// One autoplay (or replay) run, frame by frame around the engine's step: before it, the bot
// looks and decides (or the replay hands over the recorded frame) and the operations go in
// through the player's controls; after it, the date-time clock follows the game time and the
// stage in play is followed to its end. Between stages the bot takes the game's own ways on as
// a player taps them (an exit, the result popup, the menu, the lab, the stage list); the run
// only watches, and loads a stage itself where no button leads to it (one lost too often, not
// open yet) or where the way on did not come. After the last stage the bot goes back to the
// menu the same way, so the run's Gold is saved before the run is done.
class AutoplayRun {
public:
    static constexpr double kDt = 1.0 / 60.0;

    explicit AutoplayRun(AutoplayConfig config);
    ~AutoplayRun();

    // Reads the replay (when one is asked for), sets the clock and loads the first stage;
    // false with the reason in `error`.
    bool Start(std::string& error);
    // Plays through a desktop device's events instead of touches from now on.
    void UseDevice(std::unique_ptr<DeviceOpsApplier> device) { device_ = std::move(device); }
    void BeforeStep();
    void AfterStep();
    bool done() const { return done_; }
    // Writes the recording when one was asked for; false with the reason in `error`.
    bool Finish(std::string& error);

    // Problems the run met (lost progress, a store that did not save); empty when sound.
    const std::vector<std::string>& faults() const { return faults_; }
    const std::vector<StageRecord>& stages() const { return stages_; }
    const AutoplayConfig& config() const { return config_; }
    int64_t frame() const { return frame_; }
    int stagesPlanned() const;
    bool replaying() const { return replaying_; }

private:
    struct Tally;
    void LoadStage(int grade);
    void BeginStage();
    void EndStage(StageRecord::Outcome outcome);
    void FollowStage();
    void CheckStore();
    void FollowLab();
    void WaitFor(int grade, int frames);
    void Next(int grade, bool retry);
    void GoHome();
    void BotBetweenStages();
    void Away(int seconds);
    void ReleaseControls();
    int64_t EndlessFrames() const;

    AutoplayConfig config_;
    BotSkill skill_;
    std::unique_ptr<BotPlayer> bot_;
    PlayerOpsApplier applier_;
    std::unique_ptr<DeviceOpsApplier> device_;  // null: touches
    BotSight sight_;
    LabPolicy lab_;
    ReplayFile replay_;
    bool replaying_ = false;
    PlayerOps ops_;
    DateTime clockStart_{};
    int64_t frame_ = 0;
    bool done_ = false;
    bool loadedByRun_ = false;  // the stage in play came by the run's own load, not the game's way on
    bool wantLab_ = false;      // the bot means to visit the lab before the next stage
    bool inLab_ = false;        // the bot's visit has begun in the lab scene
    bool labDone_ = false;      // and is over
    int64_t awaySeconds_ = 0;   // time spent away from the game, on the date-time clock

    std::unique_ptr<Tally> tally_;
    std::vector<StageRecord> stages_;
    std::vector<std::string> faults_;
};

}  // namespace game
