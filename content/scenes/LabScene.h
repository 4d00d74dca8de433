#pragma once

namespace content {

// The laboratory scene "Lab" with its weapon, player and skill pages; "LabPlayer" and
// "LabSkill" open the same scene on its second and third page.
void RegisterLabScene();

}  // namespace content
