#pragma once

namespace content {

// The layer of the first-person view: only the weapon view's own camera draws it.
inline constexpr const char* kFirstPersonLayer = "FirstPerson";
inline constexpr int kFirstPersonLayerNumber = 12;
// The player's child that carries the weapon view (not under the world camera).
inline constexpr const char* kWeaponViewParent = "FirstPerson";
inline constexpr float kEyeHeight = 1.6f;

// The run's templates: the player, the monster manager, the spawn points, the items
// monsters drop and the result popup.
void RegisterRunTemplates();

}  // namespace content
