/*
 * Prints a battle's progress by comparing the game's state with what was seen on the call before.
 * Loads of "Main" come through a scene callback held from construction to destruction, while Frame
 * polls the battle manager, the monster manager and the result count. A state that comes and goes
 * between two calls of Frame leaves no line. The two Print methods touch none of the remembered
 * values.
 */
#include "app/FlowReport.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/battle/BattleManagerInfo.h"
#include "game/battle/InGameResultPopup.h"
#include "game/battle/MonsterManager.h"
#include "game/battle/PVEBattleManager.h"
#include "game/flow/GameInitializer.h"
#include "game/common/SplashControl.h"
#include "game/flow/Stage.h"
#include "game/units/Player.h"

namespace torvane::app {

namespace {

// The pointer belongs to the splash's own string, so use it at once and don't keep it. Without a
// splash the key is empty.
const char* MessageKey(game::PVEBattleManager& bm) {
    game::SplashControl* splash = bm.splash.Get();
    return splash ? splash->explainKey.c_str() : "";
}

const char* ResultName(game::InGameResultPopup::Type t) {
    switch (t) {
        case game::InGameResultPopup::Type::PortalOut: return "PortalOut";
        case game::InGameResultPopup::Type::AllStageClear: return "AllStageClear";
        default: return "PlayerDead";
    }
}

}  // namespace

FlowReport::FlowReport() {
    listener_ = engine::SceneManager::sceneLoaded().Add([](engine::Scene& scene, engine::LoadSceneMode) {
        if (scene.name != "Main") return;
        // A monster manager already there when "Main" loads is taken as left from the stage
        // before.
        const bool sameRun = static_cast<bool>(game::GameInitializer::monsterManager);
        fmt::print("[{:7.2f} s] stage {}: \"Main\" loaded, {}\n", engine::Time::time, game::Stage::nowStageGrade,
                   sameRun ? "next stage of the run" : "first stage of a run");
    });
}

FlowReport::~FlowReport() {
    if (listener_) engine::SceneManager::sceneLoaded().Remove(listener_);
}

void FlowReport::Frame() {
    game::PVEBattleManager* bm = game::PVEBattleManager::instance();
    if (bm) {
        if (bm->onPlaying && !playing_)
            fmt::print("[{:7.2f} s] stage {}: splash ended, battle on, message \"{}\"\n", engine::Time::time,
                       game::Stage::nowStageGrade, MessageKey(*bm));
        if (bm->activePortal && !exitsOpen_)
            fmt::print("[{:7.2f} s] stage {}: stage ended, exits open, message \"{}\"\n", engine::Time::time,
                       game::Stage::nowStageGrade, MessageKey(*bm));
        // Stored after both comparisons, so each message comes on the change from false to true
        // and can come again once the flag has dropped.
        playing_ = bm->onPlaying;
        exitsOpen_ = bm->activePortal;
    }
    if (const game::MonsterManager* monsters = game::GameInitializer::monsterManager.Get()) {
        const int onField = static_cast<int>(monsters->monsterObjectListInStage.size());
        // Times 12.02 and 12.98 both floor to 12 and share one line; 13.01 gives the next.
        const int second = static_cast<int>(std::floor(engine::Time::time));
        // An empty field does not use up its second: a monster that appears later in it is still
        // reported.
        if (onField > 0 && second != lastMonsterSecond_) {
            lastMonsterSecond_ = second;
            fmt::print("[{:7.2f} s] stage {}: monsters on the field {}, spawned {}, killed {}\n", engine::Time::time,
                       game::Stage::nowStageGrade, onField, monsters->spawnedCount, monsters->deadCount);
        }
    }
    if (game::InGameResultPopup::shownCount != results_) {
        // Taken over even when no popup is found, so a missed result is not looked for again on
        // later frames.
        results_ = game::InGameResultPopup::shownCount;
        if (auto* popup = engine::FindObjectOfType<game::InGameResultPopup>())
            fmt::print("[{:7.2f} s] stage {}: result {}\n", engine::Time::time, game::Stage::nowStageGrade,
                       ResultName(popup->type));
    }
}

void FlowReport::PrintCounters() const {
    using BM = game::BattleManager;
    fmt::print(
        "torvane: run counters: gold {}, VornStone {}, kills {} ({} in time, {} head shots, {} kicks), "
        "play time {} s\n",
        BM::totalGetGold, BM::totalGetVornStone, BM::killMonsterCount, BM::killMonsterCountInTime, BM::headshotCount,
        BM::kickshotCount, BM::totalPlayTime);
}

void FlowReport::PrintPlayerHealth() const {
    const game::Player* player = game::GameInitializer::localPlayer.Get();
    if (!player) {
        fmt::print("torvane: player: none\n");
        return;
    }
    if (player->maxHealth() <= 0) {
        // Made, but the run ended before the battle armed it: neither alive nor dead yet.
        fmt::print("torvane: player: not armed yet\n");
        return;
    }
    fmt::print("torvane: player health {} of {}{}\n", player->health(), player->maxHealth(),
               player->isDead() ? ", dead" : "");
}

}  // namespace torvane::app
