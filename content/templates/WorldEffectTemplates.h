#pragma once

namespace content {

// The world-effect templates ("Effects/...") the battle's effect pools are filled from.
void RegisterWorldEffectTemplates();

}  // namespace content
