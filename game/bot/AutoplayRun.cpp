#include "game/bot/AutoplayRun.h"

#include <algorithm>
#include <map>

#include <fmt/core.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Random.h"
#include "engine/io/PlayerPrefs.h"
#include "game/battle/BattleManager.h"
#include "game/battle/PVEBattleManager.h"
#include "game/flow/GameInitializer.h"
#include "game/flow/MainMenu.h"
#include "game/flow/Stage.h"
#include "game/common/TorvaneSceneManager.h"
#include "game/hud/InGameUIBase.h"
#include "game/persistence/BalanceManager.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "game/units/Player.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CharacterWeaponData.h"

namespace game {

namespace {
constexpr int kFps = 60;
constexpr int kRetryAfterFrames = 3 * kFps;  // reading the result popup
constexpr int kExitWalkFrames = 60 * kFps;   // to reach the open exit
constexpr float kFallenBelow = -10.0f;       // metres under the floor
constexpr int kReadFrames = 30;              // a player reads a popup for half a second before answering
// From the end of a stage to the next one under way, through the menu and the lab at most.
constexpr int kBetweenFrames = 5 * 60 * kFps;
constexpr const char* kRetryButton = "RetryButton";    // the result popup's way to try again
constexpr const char* kMenuButton = "MainMenuButton";  // the result popup's way to the menu
constexpr const char* kLabButton = "ButtonLab";        // the menu's ways on
constexpr const char* kPlayButton = "ButtonPlay";
constexpr const char* kEndlessButton = "ButtonEndless";
constexpr const char* kExitButton = "ExitButton";  // the options popup's way out of a battle
// The run's own step, recorded like a button: the stage the player is held back from (one
// lost too often, which no stage button opens yet) is loaded as a tester would load it.
constexpr const char* kRunLoad = "run:load";

const std::string& SceneName() { return engine::SceneManager::GetActiveScene().name; }
bool Showing(const char* name) {
    const engine::GameObject* go = engine::GameObject::Find(name);
    return go && go->activeInHierarchy();
}
// The Gold and VornStone a player has: what the store holds and, while a run is on, what its
// battles have won (the game banks them on the way out, and the run's battle manager goes then).
bool RunOn() { return PVEBattleManager::instance() != nullptr; }
int64_t GoldInHand() { return UserInfo::instance().Gold() + (RunOn() ? BattleManager::totalGetGold : 0); }
int VornStoneInHand() {
    return UserInfo::instance().VornStone() + (RunOn() ? int(BattleManager::totalGetVornStone) : 0);
}

int64_t Earned(int64_t now, int64_t start) { return now >= start ? now - start : now; }
}  // namespace

// The stage in play and what has happened in it so far.
struct AutoplayRun::Tally {
    bool active = false;
    StageRecord record;
    int64_t startFrame = 0;
    int kills = 0, headShots = 0, kicks = 0;
    int health = -1, bullet = -1, attackPoints = 0;
    const CharacterWeaponData* weapon = nullptr;

    // While no stage is in play: waiting for `nextGrade` to get under way (by `nextFrame`), or,
    // the last stage played, going home: back to the menu, which banks the run, by `nextFrame`.
    enum class Next { WaitForStage, Home } next = Next::WaitForStage;
    int64_t nextFrame = 0;
    int nextGrade = 0;
    bool retry = false;  // the next stage is the one just lost
    bool stuck = false;  // the stage outlived its time: the player leaves it through the options
    std::map<int, int> deaths;
    int64_t endlessFrames = 0;  // endless play before the current attempt
    // A visit to the lab: the balances when the lab was entered.
    bool labSeen = false;
    int64_t labGold = 0;
    int labVornStone = 0;
    // What was in hand when the stage began; the stage's earnings (its clear reward comes on the
    // way out) are settled when the next stage begins or the lab is entered.
    int64_t inHandGold = 0;
    int inHandVornStone = 0;
    bool earningsOpen = false;
    void SettleEarnings(std::vector<StageRecord>& stages, int64_t gold, int vornStone) {
        if (!earningsOpen || stages.empty()) return;
        earningsOpen = false;
        stages.back().goldEarned = std::max<int64_t>(0, gold - inHandGold);
        stages.back().vornStoneEarned = std::max(0, vornStone - inHandVornStone);
    }
};

AutoplayRun::AutoplayRun(AutoplayConfig config) : config_(std::move(config)), tally_(std::make_unique<Tally>()) {
    sight_.monsters.reserve(64);
    sight_.items.reserve(64);
}

AutoplayRun::~AutoplayRun() { DateTimeText::SetNow(std::nullopt); }

int AutoplayRun::stagesPlanned() const {
    const RunSetup& r = config_.setup;
    if (r.fromStage == Stage::kEndlessGrade) return 1;
    return r.toStage - r.fromStage + 1 + (r.toStage == 100 && r.endlessMinutes > 0 ? 1 : 0);
}

bool AutoplayRun::Start(std::string& error) {
    if (!config_.replayPath.empty()) {
        if (!replay_.Read(config_.replayPath, error)) return false;
        replaying_ = true;
        config_.setup = replay_.setup;
    }
    if (std::string fault = config_.setup.Fault(); !fault.empty()) {
        error = fault;
        return false;
    }
    skill_ = *BotSkill::Named(config_.setup.skill);
    bot_ = std::make_unique<BotPlayer>(skill_, config_.setup.seed);
    clockStart_ = *RunSetup::ParseClock(config_.setup.clock);
    DateTimeText::SetNow(clockStart_);
    engine::Random::InitState(config_.setup.seed);
    if (!replaying_) {
        replay_ = {};
        replay_.build = BuildId();
        replay_.setup = config_.setup;
        // A run's frames are kept in one block; three hours before it grows.
        if (!config_.recordPath.empty()) replay_.frames.reserve(size_t(3 * 3600 * kFps));
    }
    tally_->record.skill = config_.setup.skill;
    // A new player has seen the menu before the first stage: the start balance is in hand
    // before anything is earned (and is not set over the first stage's Gold afterwards).
    MainMenu::GrantNewUserBalance();
    LoadStage(config_.setup.fromStage);
    return true;
}

void AutoplayRun::LoadStage(int grade) {
    ReleaseControls();
    loadedByRun_ = true;
    Stage::Setup(grade);
    TorvaneSceneManager::LoadSceneAsync("Main");
    WaitFor(grade, kExitWalkFrames);
}

void AutoplayRun::WaitFor(int grade, int frames) {
    Tally& t = *tally_;
    t.next = Tally::Next::WaitForStage;
    t.nextGrade = grade;
    t.nextFrame = frame_ + frames;
}

void AutoplayRun::BeforeStep() {
    if (done_) return;
    if (replaying_) {
        if (frame_ >= int64_t(replay_.frames.size())) {
            done_ = true;
            return;
        }
        ops_ = replay_.frames[size_t(frame_)];
    } else {
        sight_.wantOut = wantLab_ || tally_->next == Tally::Next::Home;
        sight_.Look();
        ops_ = bot_->Think(sight_, float(kDt));
        BotBetweenStages();
        if (!config_.recordPath.empty()) replay_.frames.push_back(ops_);
    }
    if (ops_.awaySeconds > 0) Away(ops_.awaySeconds);
    if (ops_.buttonName() == kRunLoad) {
        LoadStage(tally_->nextGrade);
        return;
    }
    if (device_)
        device_->Apply(ops_);
    else
        applier_.Apply(ops_);
}

void AutoplayRun::ReleaseControls() {
    if (device_)
        device_->Release();
    else
        applier_.Release();
}

// What the bot does on the popups and screens between battles, as a player taps through them:
// the result popup's retry or its way to the menu, the lab when it means to spend, and the
// menu's stage list (or endless button) for the stage it is on its way to.
void AutoplayRun::BotBetweenStages() {
    const Tally& t = *tally_;
    const std::string& scene = SceneName();
    if (scene == "Lab" && wantLab_ && !labDone_) {
        if (!inLab_) lab_.BeginVisit();
        inLab_ = true;
        ops_ = {};
        lab_.Think(ops_);
        return;
    }
    if (inLab_) {
        inLab_ = false;
        labDone_ = true;
    }
    if (t.active && !t.stuck) return;
    if (frame_ % kReadFrames != 0) return;
    if (const char* answer = MessageBoxAnswer()) {
        ops_.SetButton(answer);
        return;
    }
    if (t.active) {
        // A stage that outlived its time: the options popup's way back to the menu.
        if (Showing(kExitButton))
            ops_.SetButton(kExitButton);
        else
            ops_.back = true;
        return;
    }
    if (Showing(kMenuButton)) {
        // The result popup: the stage again, or the menu on the way to the lab, elsewhere or home.
        if (frame_ < t.nextFrame - kBetweenFrames + kRetryAfterFrames) return;
        const bool again = t.next == Tally::Next::WaitForStage && t.retry && !wantLab_ && Showing(kRetryButton);
        ops_.SetButton(again ? kRetryButton : kMenuButton);
        return;
    }
    if (t.next != Tally::Next::WaitForStage || scene != "MainMenu") return;
    const int open = SecurityPlayerPrefs::GetInt(PrefsKey::LastOpenStage, 1);
    if (wantLab_ && !labDone_) {
        ops_.SetButton(kLabButton);
    } else if (t.nextGrade == Stage::kEndlessGrade) {
        ops_.SetButton(kEndlessButton);
    } else if (t.nextGrade > open) {
        ops_.SetButton(kRunLoad);
    } else if (PlayerOpsApplier::StageButton(t.nextGrade)) {
        ops_.SetButton(fmt::format("stage:{}", t.nextGrade));
    } else {
        ops_.SetButton(kPlayButton);
    }
}

// The player puts the game down for a while: the app pauses, the date-time clock moves on, and
// the app resumes (the labs read their timers again then).
void AutoplayRun::Away(int seconds) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine) engine->BroadcastPause(true);
    awaySeconds_ += seconds;
    DateTimeText::SetNow(clockStart_ + std::chrono::seconds(frame_ / kFps + awaySeconds_));
    if (engine) engine->BroadcastPause(false);
}

void AutoplayRun::AfterStep() {
    if (done_) return;
    ++frame_;
    DateTimeText::SetNow(clockStart_ + std::chrono::seconds(frame_ / kFps + awaySeconds_));
    FollowStage();
    if (config_.maxFrames > 0 && frame_ >= config_.maxFrames) done_ = true;
    if (replaying_ && frame_ >= int64_t(replay_.frames.size())) done_ = true;
}

int64_t AutoplayRun::EndlessFrames() const { return int64_t(config_.setup.endlessMinutes * 60.0 * kFps); }

void AutoplayRun::BeginStage() {
    Tally& t = *tally_;
    if (config_.checkStore) CheckStore();
    t.SettleEarnings(stages_, GoldInHand(), VornStoneInHand());
    t.inHandGold = GoldInHand();
    t.inHandVornStone = VornStoneInHand();
    loadedByRun_ = false;
    wantLab_ = labDone_ = false;
    t.active = true;
    t.stuck = false;
    t.record = {};
    t.record.skill = config_.setup.skill;
    t.record.grade = Stage::nowStageGrade;
    t.startFrame = frame_;
    t.kills = BattleManager::killMonsterCount;
    t.headShots = BattleManager::headshotCount;
    t.kicks = BattleManager::kickshotCount;
    t.health = -1;
    t.bullet = -1;
    t.weapon = nullptr;
    PVEBattleManager* bm = PVEBattleManager::instance();
    InGameUIBase* hud = bm ? InGameUIBase::Of(bm->inGameUIBase.Get()) : nullptr;
    t.attackPoints = hud ? hud->attackPoints : 0;
}

void AutoplayRun::EndStage(StageRecord::Outcome outcome) {
    Tally& t = *tally_;
    t.active = false;
    StageRecord& r = t.record;
    r.outcome = outcome;
    r.gameSeconds = double(frame_ - t.startFrame) / kFps;
    r.kills = int(Earned(BattleManager::killMonsterCount, t.kills));
    r.headShots = int(Earned(BattleManager::headshotCount, t.headShots));
    r.kicks = int(Earned(BattleManager::kickshotCount, t.kicks));
    r.weapon = BalanceManager::instance().originWeaponCode;
    r.healthUpgrade = UserInfo::instance().upgradeHP;
    stages_.push_back(r);
    t.earningsOpen = true;  // its Gold and VornStone are settled later
    ReleaseControls();
}

void AutoplayRun::CheckStore() {
    // What the store holds must survive being written and read back.
    if (!engine::PlayerPrefs::Save())
        faults_.push_back(fmt::format("stage {}: the store was not saved", Stage::nowStageGrade));
    const int64_t gold = UserInfo::instance().Gold();
    const int vornStone = UserInfo::instance().VornStone();
    const int open = SecurityPlayerPrefs::GetInt(PrefsKey::LastOpenStage, 1);
    engine::PlayerPrefs::Reload();
    if (UserInfo::instance().Gold() != gold || UserInfo::instance().VornStone() != vornStone ||
        SecurityPlayerPrefs::GetInt(PrefsKey::LastOpenStage, 1) != open)
        faults_.push_back(fmt::format("stage {}: the store read back lost progress", Stage::nowStageGrade));
    // A stage reached through the game's own way on (the portal) is open in the store.
    if (!loadedByRun_ && Stage::nowStageGrade < Stage::kEndlessGrade && open < Stage::nowStageGrade)
        faults_.push_back(fmt::format("stage {}: reached through the portal, but the store opens only up to stage {}",
                                      Stage::nowStageGrade, open));
}

void AutoplayRun::FollowStage() {
    Tally& t = *tally_;
    PVEBattleManager* bm = PVEBattleManager::instance();
    const Player* player = GameInitializer::localPlayer.Get();

    if (!t.active) {
        FollowLab();
        if (t.next == Tally::Next::Home) {
            if (SceneName() == "MainMenu") {
                done_ = true;
            } else if (frame_ >= t.nextFrame) {
                faults_.push_back(
                    fmt::format("stage {}: not back at the menu {} s after the run's last stage ended "
                                "(in \"{}\"): its Gold is not saved",
                                t.record.grade, kBetweenFrames / kFps, SceneName()));
                done_ = true;
            }
        } else if (SceneName() == "Main" && bm && bm->onPlaying && !bm->activePortal && player && !player->isDead()) {
            BeginStage();
        } else if (frame_ >= t.nextFrame) {
            // The way on did not come: the game is stuck between stages. Said, and gone round.
            faults_.push_back(fmt::format("stage {}: not under way {} s after the last stage ended (in \"{}\")",
                                          t.nextGrade, (frame_ - t.nextFrame + kBetweenFrames) / kFps, SceneName()));
            LoadStage(t.nextGrade);
        }
        return;
    }

    // A stage in play: what the player feels and sees of it.
    if (player && player->maxHealth() > 0) {
        if (t.health >= 0 && player->health() < t.health) t.record.damageTaken += t.health - player->health();
        t.health = player->health();
    }
    if (const CharacterWeapon* weapon = GameInitializer::_characterWeapon.Get()) {
        // Rounds gone from the same weapon's magazine were fired.
        const CharacterWeaponData* current = weapon->GetCurrentWeapon();
        const int bullet = current ? current->bullet : 0;
        if (current == t.weapon && t.bullet > bullet) t.record.shots += t.bullet - bullet;
        t.weapon = current;
        t.bullet = bullet;
    }
    if (InGameUIBase* hud = bm ? InGameUIBase::Of(bm->inGameUIBase.Get()) : nullptr) {
        t.record.hits += std::max(0, hud->attackPoints - t.attackPoints);
        t.attackPoints = hud->attackPoints;
    }
    if (t.stuck) {
        // Leaving a stage that outlived its time: over once the menu shows.
        if (SceneName() == "MainMenu") {
            t.active = false;
            ReleaseControls();
        }
        return;
    }

    const int64_t played = frame_ - t.startFrame;
    const int g = t.record.grade;
    const bool endless = g == Stage::kEndlessGrade;
    // Off the floor in battle there is no dead zone to end the fall: the stage is lost as a
    // death would lose it, and the run says so.
    const bool fell = player && player->transform()->position().y < kFallenBelow;
    if (fell) {
        const glm::vec3 at = player->transform()->position();
        faults_.push_back(
            fmt::format("stage {}: the player fell off the arena at ({:.1f}, {:.1f}) {:.1f} s into "
                        "the battle and kept falling",
                        g, at.x, at.z, double(played) / kFps));
    }
    if (player && (player->isDead() || fell)) {
        EndStage(StageRecord::Outcome::Died);
        if (endless) {
            // The endless mode is played again until its minutes are used up.
            t.endlessFrames += played;
            if (t.endlessFrames < EndlessFrames())
                Next(Stage::kEndlessGrade, true);
            else
                GoHome();
        } else if (++t.deaths[g] < config_.triesPerStage) {
            Next(g, true);
        } else if (g < config_.setup.toStage) {
            Next(g + 1, false);  // lost too often: the run goes on past it
        } else {
            GoHome();
        }
        return;
    }
    if (endless) {
        if (t.endlessFrames + played >= EndlessFrames()) {
            EndStage(StageRecord::Outcome::Cleared);
            // The minutes are played: the player leaves through the options, as from a stage
            // that outlived its time.
            t.active = true;
            t.stuck = true;
            GoHome();
        }
        return;
    }
    if (bm && bm->activePortal) {
        // The clock ran out with the player standing: cleared. The bot now walks into an exit.
        EndStage(StageRecord::Outcome::Cleared);
        if (g < config_.setup.toStage)
            Next(g + 1, false);
        else if (g == 100 && config_.setup.endlessMinutes > 0)
            Next(Stage::kEndlessGrade, false);  // the final portal, then the menu's endless button
        else
            GoHome();  // through the exit out of the run, with the stage's clear reward
        return;
    }
    const int limit = Stage::nowStageRow ? Stage::nowStageRow->limit_time() : 0;
    if (played > int64_t((limit + config_.overtimeSeconds) * kFps)) {
        EndStage(StageRecord::Outcome::TimedOut);
        t.active = true;  // still on the field until the player has left it
        t.stuck = true;
        if (g < config_.setup.toStage)
            Next(g + 1, false);
        else
            GoHome();
    }
}

// Where the run goes after a stage; the bot decides there whether the lab comes first.
void AutoplayRun::Next(int grade, bool retry) {
    Tally& t = *tally_;
    WaitFor(grade, kBetweenFrames);
    t.retry = retry;
    if (!replaying_) wantLab_ = grade != Stage::kEndlessGrade && lab_.WantsVisit(GoldInHand());
}

void AutoplayRun::GoHome() {
    Tally& t = *tally_;
    WaitFor(0, kBetweenFrames);
    t.next = Tally::Next::Home;
    wantLab_ = false;
}

// Entering the lab and leaving it, as the balances show them.
void AutoplayRun::FollowLab() {
    Tally& t = *tally_;
    const bool inLab = SceneName() == "Lab";
    UserInfo& user = UserInfo::instance();
    if (inLab && !t.labSeen) {
        t.labSeen = true;
        t.labGold = user.Gold();
        t.labVornStone = user.VornStone();
        t.SettleEarnings(stages_, t.labGold, t.labVornStone);  // all of it banked by now
    } else if (!inLab && t.labSeen) {
        t.labSeen = false;
        if (!stages_.empty()) {
            stages_.back().goldSpent += std::max<int64_t>(0, t.labGold - user.Gold());
            stages_.back().vornStoneSpent += std::max(0, t.labVornStone - user.VornStone());
            if (!replaying_) stages_.back().labBought = lab_.bought();
        }
    }
}

bool AutoplayRun::Finish(std::string& error) {
    ReleaseControls();
    // Only what the store holds: a run cut short leaves its battle's Gold unsaved.
    tally_->SettleEarnings(stages_, UserInfo::instance().Gold(), UserInfo::instance().VornStone());
    if (replaying_ || config_.recordPath.empty()) return true;
    return replay_.Write(config_.recordPath, error);
}

}  // namespace game
