#pragma once

namespace engine {
class GameObject;
}

namespace content::monsters {

// The projectiles the throwing monsters hurl, under "Effects/ThrowWeapon": "Spear" and "Rock".
void RegisterThrowWeapons();

// The effects the monsters' clips play: "Effects/Monster/SpawnDust".
void RegisterMonsterEffects();

// Their looks on `go` (the thrower's hand shows the same one before it lets go), pointing along +Z.
void SpearLook(engine::GameObject& go);
void RockLook(engine::GameObject& go);

}  // namespace content::monsters
