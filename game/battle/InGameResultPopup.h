#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace game {

class PVEBattleManager;
class SelectStage;

// The screen that ends a run ("Study_Prefabs/InGameResultPopup"): the run's statistics, the
// additional VornStone reward, the rating request and the ways out.
class InGameResultPopup : public engine::Behaviour {
public:
    enum class Type { PlayerDead = 0, PortalOut = 1, AllStageClear = 2 };

    static constexpr int kNeverRate = 100000;  // "DisplayRatePopup" once the request is done with

    static int& shownCount;  // popups set up since start, for tools following a run

    // The widgets of the template (any may be missing).
    engine::GameObject *diedLabel = nullptr, *allStageClearLabel = nullptr, *portalOutClearLabel = nullptr,
                       *diedBackground = nullptr, *normalBackground = nullptr, *selectBackground = nullptr,
                       *monsterCount = nullptr, *monsterEpoint = nullptr, *UIPanel = nullptr;
    engine::UILabel *labelTotalGetGold = nullptr, *labelTotalGetVornStone = nullptr, *labelKillMonsterCount = nullptr,
                    *labelKillMonsterEpoint = nullptr, *labelHeadshotCount = nullptr, *labelKickshotCount = nullptr,
                    *labelTotalPlayTime = nullptr, *labelAdditionalReward = nullptr;
    engine::GameObject *retryButton = nullptr, *tweetButton = nullptr, *nextButton = nullptr,
                       *selectStageButton = nullptr, *EndFade = nullptr;
    engine::Ref<PVEBattleManager> battleManager;
    engine::Ref<engine::GameObject> stageList;  // "Popup SelectStageInStage", made at the first StageSelect

    Type type = Type::PlayerDead;
    bool isSetup = false;
    int additionalReward = 0;  // the VornStone paid at setup

    InGameResultPopup() { wantsUpdate_ = false; }

    // Creates the popup from its template and sets it up; none when the template is missing.
    static InGameResultPopup* Show(Type type);

    void Setup(int type);
    void SetResultData(Type type);
    void DisplayRatePopup();

    void Retry();
    void StageSelect();
    void GoMainMenu();
    void GoEnding();
    void Tweet();

    // The additional VornStone of a run: K kills in time, H headshots, S kicks, T seconds played,
    // G the grade, E the endless score.
    static int AdditionalReward(Type type, int K, int H, int S, int T, int G, int E);
    // "hh:mm:ss" of a number of seconds.
    static std::string PlayTimeText(int seconds);

    const engine::MessageTable* Messages() const override;

private:
    void EndThisPlay();
    // The headings, backgrounds and buttons of the popup's type.
    void ShowType();
    // Back from the stage list: the popup as it was before.
    void CloseStageSelect();
};

}  // namespace game
