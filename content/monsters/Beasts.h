#pragma once

namespace content::monsters {

// The wolf and the bird.
void RegisterBeasts();

}  // namespace content::monsters
