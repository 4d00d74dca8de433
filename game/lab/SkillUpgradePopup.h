#pragma once
#include <array>
#include <string>
#include <string_view>

#include "game/lab/GradeUpgradePopup.h"

namespace game {

// The skill lab's upgrade popup for the rocket, the stim pack or the kick.
class SkillUpgradePopup : public GradeUpgradePopup {
public:
    std::array<engine::UILabel*, 4> statusNameArr{}, statusArr{};
    std::string skillName;

    void Setup(std::string_view skillName, int grade);

    // A skill's stats at a grade as the lab shows them, without mark-up ("300", "7m", "9.8%",
    // "1.12"); two for the rocket and the kick, four for the stim pack.
    struct Stat {
        const char* nameKey;
        std::string value;
    };
    static int StatCount(std::string_view skillName);
    static Stat StatAt(std::string_view skillName, int index, int grade);

protected:
    void ShowStats(bool atTop) override;
};

}  // namespace game
