#pragma once

namespace content {

// The pick-ups monsters scatter: "Effects/TraceItemBonus", "…Gold", "…Ammo" and "…MedKit".
void RegisterItemTemplates();

}  // namespace content
