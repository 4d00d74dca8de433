#pragma once
#include <string>
#include <vector>

namespace game {

// Loads every table and checks what the shipped game relies on: a stage row for every grade,
// stage monster lists that name real monsters and add up to 100, a time limit on every stage,
// weapon upgrade chains that the lab's grade lookup agrees with, scope rows for zooming weapons,
// every number that sizes, counts, times or prices something within its range (ColumnRanges),
// lists long enough for grade 20, reward rows for every stage, and every typed column well-formed.
class DataTableCheck {
public:
    struct TableCount {
        std::string fileName;  // "weapon"
        int rows = 0;
    };
    struct Result {
        std::vector<TableCount> tables;   // the tables that loaded, in registry order
        std::vector<std::string> faults;  // "DataTable/stage.xml: row 4 (line 7), column ...: ..."
        int totalRows() const;
        bool ok() const { return faults.empty(); }
    };

    static constexpr int kMaxGrade = 20;  // highest lab grade of weapons, stats and skills
    static constexpr int kLastStage = 100;

    static Result Run();

    // What a run refuses before it plays, with the message Run() gives for it: a table that
    // does not load, a ranged number out of range, a weapon the game names missing. Loads every
    // table; throws engine::ContentError. Other broken columns still fail only when read.
    static void RequireForRun();
};

}  // namespace game
