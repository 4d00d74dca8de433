#pragma once

namespace game {

// The interstitial advertisement service, as far as a battle load uses it. This build has no
// advertisement service: requests are accepted and nothing is shown.
class AdMobManager {
public:
    static AdMobManager& instance();

    int requests = 0;

    void RequestInterstitial() { ++requests; }
    void DestroyInterstitial() {}
    void ShowInterstitial() {}
};

}  // namespace game
