/*
 * Starts a battle stage once its scene has loaded. Awake registers OnSceneLoaded, which asks
 * RunContinues whether the monster manager in the shared RunState still lives: if not, it creates
 * player, monster manager and battle manager and keeps them across loads, otherwise it resets
 * those it finds. Both paths end in SetupStage, which starts the StartLoad coroutine. That one
 * applies the upgrades, prepares weapons, monsters and items on a first stage, places the player,
 * wires up the HUD and then broadcasts StartPlay. Its steps build on one another, so their order
 * matters.
 */
#include "game/flow/GameInitializer.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/ContentError.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/services/Analytics.h"
#include "game/battle/BattleManagerInfo.h"
#include "game/battle/EndlessBattleManager.h"
#include "game/battle/MonsterManager.h"
#include "game/battle/PVEBattleManager.h"
#include "game/battle/SpawnPoint.h"
#include "game/common/WorldEffects.h"
#include "game/controls/FPSCamera.h"
#include "game/controls/UIBalance.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableStage.h"
#include "game/data/DataTableUpgrade.h"
#include "game/data/DataTableWeapon.h"
#include "game/common/SceneFadeInOut.h"
#include "game/flow/Stage.h"
#include "game/hud/InGameUIBase.h"
#include "game/hud/UIEnemyRadar.h"
#include "game/hud/UIMonsterStatusBar.h"
#include "game/persistence/BalanceManager.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "game/platform/AdMobManager.h"
#include "game/popups/PopupManager.h"
#include "game/units/Player.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CharacterWeaponData.h"
#include "game/weapons/WorldRaycastRocket.h"

namespace game {

namespace {

// Used when the scene has no object tagged PlayerSpawnPosition or that object lacks the child
// picked.
const glm::vec3 kDefaultSpawn{0.0f, 1.0f, -28.0f};

// Turns an unset template into a ContentError that names it through what, instead of a null
// dereference on Instantiate.
engine::GameObject* CreateFrom(const std::shared_ptr<engine::Prefab>& prefab, const char* what) {
    if (!prefab) throw engine::ContentError("Main", std::string("the battle scene has no ") + what + " template");
    return prefab->Instantiate();
}

const char* ControlName(BalanceManager::CONTROL_UI ui) {
    switch (ui) {
        case BalanceManager::CONTROL_UI::UI2: return "UI2";
        case BalanceManager::CONTROL_UI::UI3: return "UI3";
        default: return "UI1";
    }
}

// The stored upgrade grades applied with the upgrade table's value lists (rows in table order).
void ApplyUpgrades(UserInfo& user) {
    auto* table = DataTable::GetTable<DataTableUpgrade>();
    auto rows = table->GetRows<DataTableUpgrade::Row>();
    // Speed is index 2, so at least three rows are needed; with two rows 2 <= 2 holds and the call
    // throws before an index runs past the end.
    if (rows.size() <= DataTableUpgrade::Speed)
        throw engine::ContentError(table->filePath(), "the HP, MagnetItem and Speed rows are missing");
    // The three lists are converted before SettingUpgrade runs, so a malformed item throws while
    // the user's values are still unchanged.
    const std::vector<int> hp = rows[DataTableUpgrade::HP].ValueArray();
    const std::vector<float> magnet = rows[DataTableUpgrade::MagnetItem].ValueArrayFloat();
    const std::vector<float> speed = rows[DataTableUpgrade::Speed].ValueArrayFloat();
    user.SettingUpgrade(hp, magnet, speed);
}

}  // namespace

void GameInitializer::Awake() {
    engine::Application::targetFrameRate = UserInfo::instance().ingameTargetFrame;
    // The listener captures this, so its id is kept for OnDestroy to remove it before the object
    // goes.
    sceneLoadedListener_ = engine::SceneManager::sceneLoaded().Add(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void GameInitializer::OnDestroy() {
    if (sceneLoadedListener_) engine::SceneManager::sceneLoaded().Remove(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
}

void GameInitializer::OnSceneLoaded(engine::Scene&, engine::LoadSceneMode) {
    if (startSplash) startSplash->SetActive(false);
    if (!RunContinues()) {
        isFirstStage = true;
        DataTable::LoadAll();  // the first gold item of a run would otherwise parse its table
        // The old advert is dropped and a new one requested at the start of a run; MainMenu::Setup
        // shows it when the player comes back from "Main".
        AdMobManager::instance().DestroyInterstitial();
        AdMobManager::instance().RequestInterstitial();
        // Without a popup manager loadingInstance stays empty, and StartLoad then skips the
        // minimum display time.
        if (PopupManager* popups = PopupManager::instance) {
            loadingInstance = popups->ShowLoadingIndicator();
            loadingStartTime = engine::Time::realtimeSinceStartup;
        }

        engine::GameObject* player = CreateFrom(playerPrefab, "player");
        player->name = "Player";
        engine::GameObject* monsters = CreateFrom(monManagerPrefab, "monster manager");
        monsters->name = "_MonsterManager";

        const bool endless = Stage::nowStageGrade >= Stage::kEndlessGrade;
        engine::GameObject* managerObject =
            engine::GameObject::Create(endless ? "EndlessBattleManager" : "PVEBattleManager");
        PVEBattleManager* manager = endless ? managerObject->AddComponent<EndlessBattleManager>()
                                            : managerObject->AddComponent<PVEBattleManager>();
        if (battleManagerInfo) manager->Setup(*battleManagerInfo);
        PVEBattleManager::instance()->Reset();

        // These three must outlive the scene, since the next stage loads "Main" again and reuses
        // them.
        engine::DontDestroyOnLoad(player);
        engine::DontDestroyOnLoad(monsters);
        engine::DontDestroyOnLoad(managerObject);

        // Both names refer to slots in RunState, not to members of this object; filling
        // monsterManager is what lets RunContinues return true on the next load.
        localPlayer = player->GetComponent<Player>();
        monsterManager = monsters->GetComponent<MonsterManager>();
        if (!localPlayer || !monsterManager)
            throw engine::ContentError("Main", "the player or monster manager template lacks its component");
    } else {
        if (Player* player = localPlayer.Get()) player->gameObject()->SetActive(true);
        // RunContinues has just shown the monster manager to be alive, so it is used unchecked,
        // while player and weapon are tested.
        monsterManager->gameObject()->SetActive(true);
        if (PVEBattleManager* bm = PVEBattleManager::instance(); bm && battleManagerInfo) bm->Setup(*battleManagerInfo);
        if (CharacterWeapon* weapon = _characterWeapon.Get())
            if (CharacterWeaponData* current = weapon->GetCurrentWeapon()) current->Reset();
        monsterManager->ResetAllMonster();
    }
    SetupStage();
}

bool GameInitializer::RunContinues() {
    // A run ended by a click that also loads "Main" (a retry) reaches this load with its
    // objects still waiting for the end of the frame to go: they belong to no run any more.
    const MonsterManager* manager = monsterManager.Get();
    return manager && !manager->IsDestroyPending() && !manager->gameObject()->IsDestroyPending();
}

void GameInitializer::SetupStage() {
    WorldEffects::instance()->Init();
    WorldRaycastRocket::instance();  // its rockets are made now, not on the first shot
    StartRoutine(StartLoad());
}

engine::Routine GameInitializer::StartLoad() {
    PVEBattleManager* bm = PVEBattleManager::instance();
    Player* player = localPlayer.Get();
    MonsterManager* monsters = monsterManager.Get();
    if (!bm || !player || !monsters) co_return;
    engine::GameObject* playerObject = player->gameObject();
    UserInfo& user = UserInfo::instance();
    BalanceManager& balance = BalanceManager::instance();

    bm->SetLocalSession(-1);
    bm->SetLocalPlayer(playerObject);
    // Must come before the first-stage branch, which reads user.upgradeHP.
    ApplyUpgrades(user);

    _characterWeapon = playerObject->GetComponentInChildren<CharacterWeapon>(true);
    CharacterWeapon* weapon = _characterWeapon.Get();
    balance.moveSpeedRate = 1.0f;

    // isFirstStage is false in a new initializer and set on the path that creates the run, so
    // later stages keep their HP, weapons, monsters and spawn points.
    if (isFirstStage) {
        balance.originWeaponCode = user.equippedWeapon();
        user.nowHP = user.upgradeHP;
        user.nowMaxHP = user.nowHP;
        user.lastOpenStage = SecurityPlayerPrefs::GetInt(PrefsKey::LastOpenStage, 1);
        if (weapon) {
            // The reset must wait until the weapons exist, hence the await before the broadcast.
            co_await weapon->InitWeapons(balance.originWeaponCode, "Near_Fist");
            weapon->isLocalPlayer = true;
            weapon->gameObject()->BroadcastMessage("Reset");
        }
        co_await monsters->CreateAllMonsterObjects();
        co_await monsters->InitItemPool(Stage::nowStageGrade > 100);

        auto spawnPrefab = engine::Resources::Load<engine::Prefab>("Study_Prefabs/SpawnPoints_Normal");
        if (!spawnPrefab) throw engine::ContentError("Study_Prefabs/SpawnPoints_Normal", "no such template");
        // Parented to the monster manager, the spawn points survive scene loads with it, so they
        // are made once per run.
        engine::GameObject* spawn = spawnPrefab->Instantiate(monsters->transform());
        spawn->transform()->localPosition = glm::vec3(0.0f);
        spawn->transform()->localScale = glm::vec3(1.0f);
        if (auto* points = spawn->GetComponent<SpawnPoint>()) co_await points->Setup();
    } else if (weapon) {
        weapon->Reset();
    }

    // Place the player on one of the two spawn marks.
    glm::vec3 at = kDefaultSpawn;
    if (engine::GameObject* marks = engine::GameObject::FindWithTag("PlayerSpawnPosition")) {
        // The upper bound is exclusive, so pick is 0 or 1; with a single child a pick of 1 fails
        // the test and kDefaultSpawn stays.
        const int pick = engine::Random::Range(0, 2);
        if (pick < marks->transform()->childCount()) at = marks->transform()->GetChild(pick)->position();
    }
    playerObject->transform()->SetPosition(at);
    if (FPSCamera* cam = FPSCamera::instance()) {
        cam->Reset();
        cam->LookAt(glm::vec3(0.0f));
    }
    co_await engine::NextFrame{};

    // A missing row gives a null pointer, and the HUD is then set up with 0 markers. Grades above
    // 101 share the row of 101.
    const DataTableStage::Row* stageRow = DataTable::GetTable<DataTableStage>()->GetRowByGrade(Stage::nowStageGrade);
    if (inGameBase) {
        FPSCamera* fps = FPSCamera::instance();
        engine::Camera* main = engine::Camera::main();
        engine::Transform* eye = fps ? fps->transform() : main ? main->transform() : nullptr;
        const int markers = stageRow ? stageRow->max_mon_count() : 0;
        if (inGameBase->uiEnemyRadar) inGameBase->uiEnemyRadar->Setup(eye, markers);
        if (inGameBase->monsterStatusBar) inGameBase->monsterStatusBar->Setup(eye, markers);
        monsters->SetUIDisplayControl(inGameBase->uiEnemyRadar, inGameBase->monsterStatusBar);
    }
    // nowMaxHP is assigned above on a first stage alone; later stages take the value the run
    // carries.
    player->SetupHealth(user.nowMaxHP, true);
    player->unitId = -1;
    const auto* weaponRow =
        DataTable::GetTable<DataTableWeapon>()->GetRow<DataTableWeapon::Row>("code", balance.originWeaponCode);
    // A weapon code without a row leaves the speed untouched here and drops the weapon event
    // below.
    if (weaponRow) balance.SetPlayerMoveSpeed(user.upgradeSpeed, weaponRow->mobility());
    bm->StartPlay(monsters);
    if (inGameBase) {
        inGameBase->SetPlayerInfo(weapon, player);
        inGameBase->InstantiateControlUI();
        inGameBase->SettingControlUI();
        inGameBase->gameObject()->BroadcastMessage("StartPlay");
    }
    co_await engine::NextFrame{};
    UIBalance::RefreshScreenEffect();

    if (loadingInstance) {
        const float shown = engine::Time::realtimeSinceStartup - loadingStartTime;
        // The wait fills up to LoadingMinTime: an indicator shown for 1.2 s stays another 1.8 s,
        // one shown for 4 s is closed at once.
        if (shown < LoadingMinTime) co_await engine::WaitForSeconds(LoadingMinTime - shown);
        if (PopupManager* popups = PopupManager::instance) popups->Pop(loadingInstance.Get());
    }

    if (inGameBgm && !bgms.empty()) {
        inGameBgm->clip = bgms[engine::Random::Range(0, static_cast<int>(bgms.size()))];
        inGameBgm->Play();
    }

    if (engine::GameObject* cover = engine::GameObject::FindWithTag("SceneFade"))
        if (auto* fade = cover->GetComponent<SceneFadeInOut>()) fade->StartFadeIn();
    if (startSplash) startSplash->SetActive(true);
    // The player is told last, after the HUD is ready and the loading indicator closed, so play
    // does not begin behind it.
    playerObject->BroadcastMessage("StartPlay");
    loaded = true;
    co_await engine::NextFrame{};

    if (weaponRow) {
        engine::Analytics::LogEvent("Select", "Weapon", weaponRow->name(), std::to_string(weaponRow->rating()), 0);
    }
    engine::Analytics::LogEvent("Select", "Control", ControlName(balance.nowUI), "", 0);
    // Grades below kEndlessGrade count as Normal, the same split that chose the battle manager.
    engine::Analytics::LogEvent("User", "PlayMode", Stage::nowStageGrade < Stage::kEndlessGrade ? "Normal" : "Endless",
                                "", 1);
}

}  // namespace game
