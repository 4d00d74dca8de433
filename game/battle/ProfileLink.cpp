/*
 * Keeps one health grade in memory, starting at 1.
 */
#include "game/battle/ProfileLink.h"

namespace game::profile_link {

namespace {
int hpGrade = 1;
}

int HpGrade() { return hpGrade; }
void SetHpGrade(int grade) { hpGrade = grade; }

}  // namespace game::profile_link
