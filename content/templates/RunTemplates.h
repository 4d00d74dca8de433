#pragma once

namespace content {

// The run's templates: the player, the monster manager, the spawn points, the items
// monsters drop and the result popup.
void RegisterRunTemplates();

}  // namespace content
