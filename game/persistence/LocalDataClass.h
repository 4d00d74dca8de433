#pragma once
#include <string>
#include <vector>

namespace game {

struct LocalDataClass {
    // One player stat or skill of the lab's stored lists: its table name and current grade (from 1).
    struct UpgradeInfo {
        std::string Name;
        int Grade = 1;

        bool operator==(const UpgradeInfo&) const = default;
    };

    std::vector<UpgradeInfo> UserUpgradeList;  // not stored anywhere
};

}  // namespace game
