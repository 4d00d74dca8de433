#pragma once

namespace content::monsters {

// The two spiders: the biting "spiderNear" and the exploding "spiderBlow".
void RegisterSpiders();

}  // namespace content::monsters
