#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {
class UILabel;
}

namespace game {

// The lab scene's balances: keeps Gold, VornStone and lucky boxes, their labels and the
// stored values in step. Balances never go below 0 or above their caps, and a stored value
// outside them (a damaged or tampered store) counts as 0, so it buys nothing.
class SaveLabData : public engine::Behaviour {
public:
    // Set at start-up from the command line: the labs show their developer resets and shortcuts.
    static bool& developer;

    // Set by the lab scene's template; a missing label is simply not updated.
    engine::UILabel* nowExpLabel = nullptr;
    engine::UILabel* nowVornStoneLabel = nullptr;
    engine::UILabel* nowLuckyBoxLabel = nullptr;

    int64_t NowExp() const { return _nowExp; }
    void SetNowExp(int64_t value);
    int NowVornStone() const { return _nowVornStone; }
    void SetNowVornStone(int value);
    int NowLuckyBox() const { return _nowLuckyBox; }
    void SetNowLuckyBox(int value);

    void RefreshContents();
    void SaveData();
    void ViewAdsForGold();
    void ViewAdsForVornstone();
    void OpenLuckyBox();

    // Leaves the lab for the main menu, or for the battle in a build without one.
    static std::string_view BackSceneName();

    void Awake() override { RefreshContents(); }
    // The back key with no popup open leaves the lab.
    void Start() override;
    const engine::MessageTable* Messages() const override;

private:
    int64_t _nowExp = 0;
    int _nowVornStone = 0;
    int _nowLuckyBox = 0;
};

}  // namespace game
