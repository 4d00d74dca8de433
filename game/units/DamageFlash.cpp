#include "game/units/DamageFlash.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

namespace game {

void DamageFlash::Awake() {
    animator = GetComponent<engine::Animator>();
    if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
    whiteTexture = engine::Resources::Load<engine::Texture>("Textures/white");
    // Woken when its pool is filled: the renderer lists and the copies a flash paints are made
    // now, so a monster's first spawn and first hit find them.
    OnMaterialChanged();
    for (engine::SkinnedMeshRenderer* r : mrs) r->PrepareOwnMaterials();
}

void DamageFlash::OnMaterialChanged() {
    mrs.clear();
    GetComponentsInChildren(mrs, true);
    defaultTextures.clear();
    for (engine::SkinnedMeshRenderer* r : mrs) defaultTextures.push_back(r->mainTexture());
}

void DamageFlash::OnDamage() {
    if (!flashing_ && isActiveAndEnabled()) flash_ = StartRoutine(Flash());
}

void DamageFlash::OnDead(bool) { OnDamage(); }

engine::Routine DamageFlash::Flash() {
    flashing_ = true;
    for (engine::SkinnedMeshRenderer* r : mrs) r->SetMainTexture(whiteTexture);
    if (animator) {
        defaultSpeed = animator->speed;
        animator->speed = 0.0f;
    }
    co_await engine::WaitForSeconds(FLASH_TIME);
    Restore();
}

void DamageFlash::Restore() {
    if (!flashing_) return;
    for (size_t i = 0; i < mrs.size() && i < defaultTextures.size(); ++i) mrs[i]->SetMainTexture(defaultTextures[i]);
    if (animator) animator->speed = defaultSpeed;
    flashing_ = false;
}

// Pooled in the middle of a flash: the model comes back with its own looks.
void DamageFlash::OnDisable() {
    StopRoutine(flash_);
    flash_ = {};
    Restore();
}

const engine::MessageTable* DamageFlash::Messages() const {
    static const auto table = engine::MessageTable::Of<DamageFlash>({
        {"OnMaterialChanged", &DamageFlash::OnMaterialChanged},
        {"OnDamage", &DamageFlash::OnDamage},
        {"OnDead", &DamageFlash::OnDead},
    });
    return &table;
}

}  // namespace game
