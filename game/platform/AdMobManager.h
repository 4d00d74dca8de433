#pragma once
#include <string>

namespace engine {
class InterstitialService;
}

namespace game {

// Interstitial adverts: one is loaded when a battle scene loads and shown when the player comes
// back from the battle to the menu, never during the ad-free period.
class AdMobManager {
public:
    static AdMobManager& instance();

    // The interstitial ad unit (a setting of the advertising account).
    static std::string& adUnitId;

    // The service while it holds our interstitial; null when none was created.
    engine::InterstitialService* interstitial = nullptr;

    void RequestInterstitial();
    void ShowInterstitial();
    void DestroyInterstitial();

private:
    AdMobManager() = default;
};

}  // namespace game
