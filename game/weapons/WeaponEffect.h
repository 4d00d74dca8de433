#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/common/GameObjectPool.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class WeaponEventNode;
struct WeaponEffectSetup;

// Turns a weapon's messages into visuals and sounds: flash, light and tracer at the muzzle on
// "OnFire", a shell at the ejection port on "OnEjectBullet", handling sounds on "OnPlaySound".
// Every effect object is made once, when the weapon loads, and reused.
class WeaponEffect : public engine::Behaviour {
public:
    static constexpr int kSounds = 7;
    // Sound keys and the objects that carry their players.
    static constexpr std::array<const char*, kSounds> kSoundKeys = {"fire",    "clipIn",   "clipOut", "boltIn",
                                                                    "boltOut", "bulletIn", "deploy"};
    static constexpr std::array<const char*, kSounds> kSoundObjects = {"fireSound",    "clipInSound",  "clipOutSound",
                                                                       "boltInSound",  "boltOutSound", "bulletInSound",
                                                                       "deployInSound"};
    // Common clips by key; "fire" has none.
    static constexpr std::array<const char*, kSounds> kDefaultClips = {"",
                                                                       "Player/CommonSound/Weapon_clipin",
                                                                       "Player/CommonSound/Weapon_clipout",
                                                                       "Player/CommonSound/Weapon_boltin",
                                                                       "Player/CommonSound/Weapon_boltout",
                                                                       "Player/CommonSound/Weapon_bullet_in",
                                                                       "Player/CommonSound/Weapon_deploy"};

    engine::Ref<WeaponEventNode> weaponNode;
    std::optional<GameObjectPool> muzzleFireEffect;
    std::optional<GameObjectPool> muzzleFireLightEffect;
    std::optional<GameObjectPool> muzzleFireBulletEffect;
    std::optional<GameObjectPool> ejectionEffect;
    // Sound players by key index (kSoundKeys); null until LoadDefaultAudio.
    std::array<engine::Ref<engine::AudioSource>, kSounds> audioObjectDic;

    WeaponEffect() { wantsUpdate_ = false; }

    void Initialize(WeaponEventNode* node, const WeaponEffectSetup* setup);
    void LoadDefaultAudio(engine::Transform* parent, bool isLocalPlayer);
    void SetAudioClip(std::string_view key, std::shared_ptr<const engine::AudioClip> clip);
    static int SoundIndex(std::string_view key);  // -1 when not a sound key

    void OnFire();
    void OnEjectBullet();
    void OnPlaySound(std::string_view key);

    const engine::MessageTable* Messages() const override;
};

}  // namespace game
