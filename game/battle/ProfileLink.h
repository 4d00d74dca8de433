#pragma once

namespace game::profile_link {

// The player's health upgrade grade as the profile stores it. Stands in for
// UserInfo::instance().Hp_Grade until the profile module is part of the build.
int HpGrade();
void SetHpGrade(int grade);

}  // namespace game::profile_link
