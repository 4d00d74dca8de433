#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/persistence/DateTimeText.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
class UITweener;
}  // namespace engine

namespace game {

// The hub scene "MainMenu": the intro on the first visit after start-up, the new-player
// balance, the twice-daily lucky boxes, the currencies and equipped weapon, and the ways on to
// the stage list, the endless mode, the lab, the credits, the videos and the lucky-box opener.
class MainMenu : public engine::Behaviour {
public:
    static constexpr int kMenuFrameRate = 30;
    static constexpr int kNewUserVornStone = 1000;
    static constexpr int64_t kNewUserGold = 100000;
    static constexpr int kNewUserGranted = 999999;

    static bool& sEndSplash;  // the intro has been shown since start-up

    // The new player's start balance, once per profile (the first visit after start-up gives it).
    static void GrantNewUserBalance();

    engine::GameObject *introLogo = nullptr, *buttonParents = nullptr, *mainMenu = nullptr, *player3rd = nullptr,
                       *selectStagePopup = nullptr;
    engine::UIButton* endlessButton = nullptr;
    engine::UILabel *goldlabel = nullptr, *vornStoneLabel = nullptr, *luckyBoxLabel = nullptr;
    engine::UITweener* startTween1 = nullptr;
    engine::UISprite* spriteWeapon = nullptr;
    engine::UILabel *labelWeapon = nullptr, *labelWeaponRating = nullptr;

    bool isSetup = false;  // Setup has run in this scene

    MainMenu() { wantsUpdate_ = false; }

    void Start() override;

    void Setup();
    void ReadLocalData();
    void RefreshContents();
    void RefreshGold();
    void LuckyboxProcess();

    void ShowSelectStage();
    void CloseSelectStage();
    void GoLab();
    void GoEndlessMode();
    void ShowCredit();
    void CloseCredit();
    void ShowMoreGame();
    void ViewTuto();
    void ViewAdsForGold();
    void ViewAds();
    void OpenLuckyBox();
    void ExitGame();

    // The gold label's text: separators below a million, then thousands ("0K"), then millions ("0M").
    static std::string GoldText(int64_t gold);
    // The next free lucky boxes after `now`: 11:00 or 23:00 UTC.
    static DateTime NextBoxTime(DateTime now);
    // Boxes due at `now` for a schedule that fell due at `due`: one, and one more per 12 hours.
    static int DueBoxes(DateTime due, DateTime now);
    // Stops the menu music (it plays on through the menu and the lab, not into a battle or the credits).
    static void DestroyMenuMusic();
    // The highest unlocked stage as stored, read as the nearest valid value (1..101).
    static int StoredLastOpenStage();

    const engine::MessageTable* Messages() const override;

private:
    void ScheduleNextBoxes();
    engine::GameObject* CreateLuckyBoxPopup();
};

}  // namespace game
