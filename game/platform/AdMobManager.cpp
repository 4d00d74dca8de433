/*
 * Loads one interstitial advert unless the ad-free period is running, and keeps a pointer to the
 * engine's service as the mark that one was requested.
 */
#include "game/platform/AdMobManager.h"

#include "engine/services/InterstitialService.h"
#include "game/persistence/UserInfo.h"

namespace game {

namespace {
std::string adUnitIdValue = "torvane-interstitial-main";
}  // namespace
std::string& AdMobManager::adUnitId = adUnitIdValue;

AdMobManager& AdMobManager::instance() {
    static AdMobManager manager;
    return manager;
}

void AdMobManager::RequestInterstitial() {
    if (UserInfo::instance().CheckActiveRemoveAdTime()) return;
    engine::InterstitialService& service = engine::InterstitialService::instance();
    service.Create(adUnitId);
    interstitial = &service;
    service.LoadAd();
}

void AdMobManager::ShowInterstitial() {
    // The service may have been reset or handed to another unit since (tests, tools).
    if (interstitial && interstitial->exists() && interstitial->IsLoaded()) interstitial->Show();
}

void AdMobManager::DestroyInterstitial() {
    // Null means nothing was requested, so a repeated call does nothing; clearing the pointer
    // below also turns ShowInterstitial into a no-op until the next request.
    if (!interstitial) return;
    interstitial->Destroy();
    interstitial = nullptr;
}

}  // namespace game
