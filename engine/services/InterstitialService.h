#pragma once
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/AdScreen.h"
#include "engine/services/EngineHook.h"

namespace engine {

// The interstitial advertisement service, holding at most one interstitial. This build has no
// advertisement network: loading takes `loadSeconds` of real time and showing covers the screen
// for `length` seconds (in a window, the full-screen panel with a close button). An interstitial
// is shown once; after that it must be loaded again.
class InterstitialService : private EngineSystem {
public:
    static InterstitialService& instance();

    // Creates the interstitial for an ad unit, replacing any other (which is dropped unshown).
    void Create(std::string adUnitId);
    // Starts loading it with a default request; nothing without an interstitial or an engine.
    void LoadAd();
    bool IsLoaded();
    // Shows the loaded interstitial; `closed` runs from the frame loop once it is gone. False,
    // and no callback, when none is loaded.
    bool Show(std::function<void()> closed = {});
    // Forgets the interstitial; one on screen disappears without its callback.
    void Destroy();

    bool exists() const { return exists_; }
    bool isShowing() const { return screen_.showing(); }
    const std::string& adUnitId() const { return adUnitId_; }
    int shownCount() const { return shown_; }

    // Settings (a configuration, tests, bots).
    double loadSeconds = 1.0;
    double length = 5.0;
    bool fill = true;  // whether the network has an ad to load

    void Reset();  // forgets everything, settings included (tests)

private:
    InterstitialService() = default;
    void PostUpdate() override;
    void DropIfStale();

    EngineHook hook_{this};
    AdScreen screen_;
    std::string adUnitId_;
    bool exists_ = false, loading_ = false, loaded_ = false;
    double loadStart_ = 0;
    int shown_ = 0;
    std::function<void()> closed_;
};

}  // namespace engine
