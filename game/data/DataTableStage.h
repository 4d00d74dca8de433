#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataTableBase.h"

namespace game {

// One row per stage grade (file "stage"); the row of grade 101 serves every grade above 100.
class DataTableStage : public DataTableBase {
public:
    static constexpr std::string_view kClassName = "DataTableStage";
    static constexpr std::string_view kFileName = "stage";
    static constexpr int kEndlessGrade = 101;

    // One entry of a stage's monster list: a monster code and its spawn chance in percent.
    struct MonsterInfo {
        std::string code;
        int probability = 0;
        bool operator==(const MonsterInfo&) const = default;
    };

    class Row : public RowBase {
    public:
        int grade() const { return Get(grade_, "grade"); }
        const std::string& ground_material() const { return ground_material_; }
        const std::string& StageObstacle() const { return StageObstacle_; }
        const std::string& StagedecoGround() const { return StagedecoGround_; }
        const std::string& StageBarricade() const { return StageBarricade_; }
        const std::string& StagedecoOut() const { return StagedecoOut_; }
        const std::string& renderset() const { return renderset_; }
        const std::string& mat_type() const { return mat_type_; }  // "" when absent
        int max_mon_count() const { return Get(max_mon_count_, "max_mon_count"); }
        const std::string& monsters() const { return monsters_; }
        int spawn_point() const { return Get(spawn_point_, "spawn_point"); }
        float spawn_time() const { return Get(spawn_time_, "spawn_time"); }
        int limit_time() const { return Get(limit_time_, "time"); }

        // The "code:probability" items of `monsters`, in order. Items without exactly one ":"
        // are skipped; a probability that is not a whole number throws ContentError.
        std::vector<MonsterInfo> monsterArray() const;

    protected:
        void TypeColumns() override;

    private:
        IntCell grade_, max_mon_count_, spawn_point_, limit_time_;
        FloatCell spawn_time_;
        std::string ground_material_, StageObstacle_, StagedecoGround_, StageBarricade_, StagedecoOut_, renderset_,
            mat_type_, monsters_;
    };

    DataTableStage() { LoadTable<Row>(kFileName); }

    // The first row whose grade equals min(grade, 101); nullptr when there is none.
    const Row* GetRowByGrade(int grade) const;
};

}  // namespace game
