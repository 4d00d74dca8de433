/*
 * Types the stage columns, splits a stage's monster list into entries and finds the row for a
 * grade. The list is parsed again on each monsterArray call, so a caller that needs it often
 * should keep the result.
 */
#include "game/data/DataTableStage.h"

#include <algorithm>

#include <fmt/core.h>

#include "game/data/NumberText.h"

namespace game {

void DataTableStage::Row::TypeColumns() {
    grade_ = Int("grade");
    ground_material_ = Text("ground_material");
    StageObstacle_ = Text("StageObstacle");
    StagedecoGround_ = Text("StagedecoGround");
    StageBarricade_ = Text("StageBarricade");
    StagedecoOut_ = Text("StagedecoOut");
    renderset_ = Text("renderset");
    mat_type_ = Text("mat_type");
    max_mon_count_ = Int("max_mon_count");
    monsters_ = Text("monsters");
    spawn_point_ = Int("spawn_point");
    spawn_time_ = Float("spawn_time");
    limit_time_ = Int("time");
}

std::vector<DataTableStage::MonsterInfo> DataTableStage::Row::monsterArray() const {
    std::string_view text = Required("monsters");
    std::vector<MonsterInfo> out;
    for (std::string_view item : SplitList(text, ',')) {
        auto parts = SplitList(item, ':');
        // "abc" gives one part and "a:b:10" three, so both are skipped, as is the empty item after
        // a trailing comma.
        if (parts.size() != 2) continue;
        MonsterInfo info;
        // The parts are views into `text`, so the entry takes its own copy.
        info.code = std::string(parts[0]);
        if (!ParseInt32(parts[1], info.probability))
            Fail("monsters", fmt::format("the probability in \"{}\" is not a whole number", item));
        out.push_back(std::move(info));
    }
    return out;
}

const DataTableStage::Row* DataTableStage::GetRowByGrade(int grade) const {
    // Grade 57 stays 57, while 250 becomes 101.
    const int wanted = std::min(grade, kEndlessGrade);
    for (const Row& row : GetRows<Row>())
        if (row.grade() == wanted) return &row;
    return nullptr;
}

}  // namespace game
