#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/common/SmoothFloat.h"

namespace engine {
class Animator;
class Collider;
class Camera;
class SkinnedMeshRenderer;
struct RaycastHit;
}  // namespace engine

namespace game {

class CharacterWeaponData;
class CrossHair;
class DamageObject;
class FirstPersonView;
class GameUnit;
class WeaponEventNode;
class WorldLaycast;

// The player's weapons on the first-person weapon view: three slots (the equipped weapon, the
// fist, the rocket skill's weapon), firing at the weapon's rate with spread, pellets and
// penetration, recoil and its recovery, magazines and reloads, and the changes between slots.
// The view's animation state machine paces everything: it starts shots, reloads and changes
// on triggers and calls back at the clips' marked frames.
//
// It runs before the camera (which adds this frame's recoil to the view).
class CharacterWeapon : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = 50;

    enum class eWeaponSlot { MainWeapon = 0, SubWeapon = 1, SkillWeapon = 2, _Max = 3 };
    enum class ePointOfView { First = 0, Third = 1 };

    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> meshWeapons;
    engine::Ref<engine::SkinnedMeshRenderer> meshHand;
    eWeaponSlot currentSlot = eWeaponSlot::MainWeapon;
    eWeaponSlot beforeSlot = eWeaponSlot::MainWeapon;
    std::array<std::string, 3> equippedWeaponCodes = {"PT_001", "AC_001", "AC_001"};
    ePointOfView pov = ePointOfView::First;
    bool isFire = false;
    bool isWeaponFired = false;
    float zoomFireCountdown = 0.0f;
    int kickDelayCount = 0;
    FirstPersonView* fpsCamera = nullptr;
    float weaponFireRange = 200.0f;
    float subWeaponFireRange = 2.0f;
    float nowWeaponDamage = 0.0f;
    bool onChanging = false;
    CharacterWeaponData* currentWeapon = nullptr;
    CharacterWeaponData* nextWeapon = nullptr;
    std::map<std::string, CharacterWeaponData*, std::less<>> weapons;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> firstPersonCamera;
    engine::Animator* animator = nullptr;
    WeaponEventNode* weaponNode = nullptr;
    WorldLaycast* worldRaycast = nullptr;
    int raycastLayerMask = 0;
    bool zoom = false;
    float accuracy = 0.0f;
    SmoothFloat fov{60.0f};
    SmoothFloat firstPersonFov{50.0f};
    float accuracyRate = 1.0f, recoilRate = 1.0f, recoilRecoveryRate = 1.0f, damageRate = 1.0f;
    float recoilRecoveryVel = 0.0f;
    float lastFireTime = 0.0f;
    glm::vec3 beforeAngle{0.0f}, rotateDelta{0.0f};
    int layer_Enemy = -1, layer_Player = -1, layer_Level = -1, layer_Bullet = -1;
    bool isLocalPlayer = false;
    bool sgStartFire = false;
    std::vector<GameUnit*> attackedGameUnit;
    bool onInterval = false;
    // Whether the low-ammunition alert is up (the crosshair shows it).
    bool reloadAlert = false;
    // The battle HUD's; the weapon outlives the scene it is shown in.
    engine::Ref<CrossHair> crossHair;
    // The stim pack: its button's listeners and the boost's length.
    using SkillEvent = std::function<void()>;
    SkillEvent startStimPackEvent, endStimPackEvent;
    float stimpackLifeTime = 0.0f;

    CharacterWeapon();

    // Loading (one weapon after another, several frames each) and the per-stage reset.
    engine::Routine InitWeapons(std::string mainWeapon, std::string subWeapon);
    void Reset();
    engine::Routine SetWeaponData(std::string code);
    void SetPointOfView(ePointOfView view);

    CharacterWeaponData* GetCurrentWeapon() const { return currentWeapon; }
    CharacterWeaponData* GetMainWeapon() const;
    CharacterWeaponData* GetWeaponDataBySlot(eWeaponSlot slot) const;
    bool IsSlotEquals(eWeaponSlot slot) const { return currentSlot == slot; }
    WorldLaycast* GetWorldRayCast() const { return worldRaycast; }
    // True while a switch-in started by a weapon change runs.
    bool SwitchInRunning() const { return switchInRunning_; }

    // Firing (the HUD's fire button and the clips' shot event).
    void SetFireBegin();
    void SetFireEnd();
    void CancelInputs() { isFire = false; }
    // The player is down ("OnDie"): the held trigger and an armed single shot are dropped, and
    // from now on no shot, weapon change (so no rocket) or stim pack starts. What already started
    // plays out: an accepted shot still leaves at its clip's event, a drawn rocket still flies.
    void OnDie();
    bool IsPlayerDown() const { return playerDown_; }
    bool OnNormalFire() const;
    void WeaponFire(std::string_view type);
    // The hit-scan part of a shot: every pellet's ray cast with its spread and its hits resolved.
    void CastShotRays();
    void updateFireRecoilAndAccuracy();

    // Aiming: narrows both views, slows the player and, by weapon class, fires.
    void SetZoom(bool isZoom, bool isUIInput);
    bool IsZoom() const { return zoom; }
    bool CanZoomForSR() const;


    // Ammunition and slots.
    void SetReload();
    int ChargeBulletByItem(float percent);
    void ToggleWeapon();
    bool CanChangeWeapon(eWeaponSlot nextSlot) const;
    void ChangeWeapon(eWeaponSlot nextSlot);
    void ChangeWeapon(std::string_view code);
    // Clip events.
    void Reload();
    void weaponChange();
    void weaponReturn();
    void WeaponBulletOut();
    void PlaySound(std::string_view clipName);
    // The stim pack: the button asks for the clip, whose marked frame starts the boost.
    void StartStimPack(SkillEvent _startStimPackEvent, SkillEvent _endStimPackEvent, float lifeTime);
    void SkillStim();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;  // the weapon view's sway
    const engine::MessageTable* Messages() const override;

private:
    engine::Routine InitWeaponsData();
    engine::Routine ChangeWeaponSkinnedMesh(std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& target,
                                            engine::GameObject* costume);
    void ChangeSkinnedMesh(engine::SkinnedMeshRenderer* target, engine::SkinnedMeshRenderer* src);
    void CreateWeaponObject(const std::string& code);
    void Fire();
    void updateFire(bool updateLastFireTimeByForce);
    bool SetFire();
    void TakeBullet();
    void SetDamageProcess(const std::vector<engine::RaycastHit>& hits);
    void SetDamage(const engine::RaycastHit& hit, GameUnit* unit, DamageObject* part, float weight);
    void UpdateRecoilRecovery(float dt);
    void UpdateAccuracy(float dt);
    void AutoReload();
    void ToggleMainSub();
    void RefreshReloadAlert();
    void UpdateFoV();
    void UpdateZoom(float dt);
    bool ReloadingInView() const;
    bool FireIntervalElapsed() const;
    float AnimFloat(std::string_view name) const;
    bool BaseStateIs(std::string_view name) const;
    glm::vec3& RecoilAngles();
    engine::Routine StimBoost(std::function<void(bool)> apply, float seconds);
    engine::Routine StimEnd(float seconds);

    std::vector<CharacterWeaponData*> order_;  // weapons in creation order
    // What a hit collider belongs to, remembered by collider: finding the unit and the body part
    // means casting every component up the tree, dearer than the ray itself.
    struct PartOf {
        engine::Ref<engine::Collider> collider;
        engine::Ref<GameUnit> unit;
        engine::Ref<DamageObject> part;
    };
    const PartOf& Lookup(engine::Collider* collider);
    std::array<PartOf, 64> parts_;
    bool switchInRunning_ = false;
    bool playerDown_ = false;    // until the next stage's reset
    glm::vec3 ownRecoil_{0.0f};  // used while there is no first-person camera
    std::vector<engine::SkinnedMeshRenderer*> meshScratch_;
};

}  // namespace game
