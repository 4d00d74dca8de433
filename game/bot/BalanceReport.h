#pragma once
#include <string>
#include <vector>

#include "game/bot/StageRecord.h"

namespace game {

// The balance report of autoplay runs: one row per stage played, kept per skill level. A run
// replaces the rows of its own skill level in `balance.csv` and keeps the others, so the chart
// `balance.svg` draws one line per level that has been run.
class BalanceReport {
public:
    static constexpr const char* kHeader =
        "skill,stage,outcome,game_seconds,kills,head_shots,kicks,shots,hits,damage_taken,gold_earned,gold_spent,"
        "vornstone_earned,vornstone_spent,weapon,health_upgrade,lab";

    // Reads the rows already in `csvPath` (none when it is missing); false when it is not a report.
    bool Load(const std::string& csvPath, std::string& error);
    void Replace(const std::string& skill, const std::vector<StageRecord>& rows);
    bool WriteCsv(const std::string& path, std::string& error) const;
    bool WriteSvg(const std::string& path, std::string& error) const;
    std::string Csv() const;
    std::string Svg() const;

    // The one-line summary of a run's stages.
    static std::string Summary(const std::string& skill, const std::vector<StageRecord>& rows);

    const std::vector<StageRecord>& rows() const { return rows_; }

private:
    std::vector<StageRecord> rows_;
};

}  // namespace game
