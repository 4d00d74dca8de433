#pragma once

namespace content::weapons {

// The rocket ("Effects/TraceGrenade": body, smoke trail, glow, trigger) and the stim pack's
// screen effect ("Effects/UIEffect/StimScreenPlayer").
void RegisterRocketTemplates();

// The rocket's blast, played as the world effect "explosion": a fireball, rising smoke, sparks,
// a point light that flashes and dies, and a boom.
void RegisterExplosionTemplate(const char* path);

}  // namespace content::weapons
