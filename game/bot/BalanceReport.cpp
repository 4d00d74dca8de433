/*
 * Holds autoplay stage rows in rows_ and turns them into CSV text, an SVG chart and a summary
 * line. Load empties rows_ and refills it from a file, Replace swaps one skill's rows, and Csv and
 * Svg render what is then held; writing without loading first would drop the other skills from the
 * file. Load reads cells in the order Csv writes them, so a new column goes into kHeader, Csv and
 * Load together.
 */
#include "game/bot/BalanceReport.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <sstream>

#include <fmt/core.h>

#include "engine/io/AtomicFile.h"

namespace game {

namespace {
// Replace sorts by this order, the legend follows it, and the index picks the level's entry in
// kColours. A skill not listed here keeps its CSV rows and still stretches the chart's scales, but
// gets no line.
constexpr std::array<const char*, 3> kLevels = {"novice", "average", "expert"};
constexpr std::array<const char*, 3> kColours = {"#2a9d8f", "#e9c46a", "#e76f51"};

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ',')) cells.push_back(cell);
    // getline yields no empty cell after a final comma, so "a,b," would give two cells instead of
    // three and a row with an empty last column would be refused.
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    return cells;
}

// The two texts have to match what StageRecord::Name gives for Died and TimedOut, because any
// other text reads back as Cleared.
StageRecord::Outcome OutcomeNamed(const std::string& s) {
    if (s == "died") return StageRecord::Outcome::Died;
    if (s == "timed out") return StageRecord::Outcome::TimedOut;
    return StageRecord::Outcome::Cleared;
}
}  // namespace

bool BalanceReport::Load(const std::string& csvPath, std::string& error) {
    rows_.clear();
    std::ifstream in(csvPath);
    if (!in) return true;
    std::string line;
    if (!std::getline(in, line)) return true;
    if (line != kHeader) {
        error = fmt::format("{} is not a balance report (its header differs)", csvPath);
        return false;
    }
    int number = 1;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        const std::vector<std::string> c = Split(line);
        StageRecord r;
        try {
            // Thrown inside the try so that a wrong cell count gives the same error as a number
            // std::stoi cannot read. Rows before the bad line stay in rows_.
            if (c.size() != 17) throw std::invalid_argument("cells");
            r.skill = c[0];
            r.grade = std::stoi(c[1]);
            r.outcome = OutcomeNamed(c[2]);
            r.gameSeconds = std::stod(c[3]);
            r.kills = std::stoi(c[4]);
            r.headShots = std::stoi(c[5]);
            r.kicks = std::stoi(c[6]);
            r.shots = std::stoi(c[7]);
            r.hits = std::stoi(c[8]);
            r.damageTaken = std::stoi(c[9]);
            r.goldEarned = std::stoll(c[10]);
            r.goldSpent = std::stoll(c[11]);
            r.vornStoneEarned = std::stoi(c[12]);
            r.vornStoneSpent = std::stoi(c[13]);
            r.weapon = c[14];
            r.healthUpgrade = std::stoi(c[15]);
            r.labBought = c[16];
        } catch (const std::exception&) {
            error = fmt::format("{} line {}: not a report row", csvPath, number);
            return false;
        }
        rows_.push_back(r);
    }
    return true;
}

// Removes by `skill` but adds `rows` as they are, so the new rows have to carry that skill
// themselves. The stable sort keeps the order of play within a level, which Svg needs to find
// repeated attempts side by side.
void BalanceReport::Replace(const std::string& skill, const std::vector<StageRecord>& rows) {
    std::erase_if(rows_, [&](const StageRecord& r) { return r.skill == skill; });
    rows_.insert(rows_.end(), rows.begin(), rows.end());
    std::stable_sort(rows_.begin(), rows_.end(), [](const StageRecord& a, const StageRecord& b) {
        auto rank = [](const std::string& s) { return std::find(kLevels.begin(), kLevels.end(), s) - kLevels.begin(); };
        return rank(a.skill) < rank(b.skill);
    });
}

// Cells are not quoted, so no text field may hold a comma: one in labBought makes 18 cells, which
// Load refuses. Seconds keep two decimals, so 61.237 comes back as 61.24.
std::string BalanceReport::Csv() const {
    std::string out = std::string(kHeader) + "\n";
    for (const StageRecord& r : rows_)
        out += fmt::format("{},{},{},{:.2f},{},{},{},{},{},{},{},{},{},{},{},{},{}\n", r.skill, r.grade,
                           StageRecord::Name(r.outcome), r.gameSeconds, r.kills, r.headShots, r.kicks, r.shots, r.hits,
                           r.damageTaken, r.goldEarned, r.goldSpent, r.vornStoneEarned, r.vornStoneSpent, r.weapon,
                           r.healthUpgrade, r.labBought);
    return out;
}

std::string BalanceReport::Svg() const {
    // Three panels stacked: kills, damage taken, Gold earned, each by stage, a line per level.
    struct Panel {
        const char* title;
        std::function<double(const StageRecord&)> value;
    };
    const std::array<Panel, 3> panels = {{
        {"Kills", [](const StageRecord& r) { return double(r.kills); }},
        {"Damage taken", [](const StageRecord& r) { return double(r.damageTaken); }},
        {"Gold earned", [](const StageRecord& r) { return double(r.goldEarned); }},
    }};
    constexpr double W = 900, H = 220, left = 70, right = 20, top = 30, gap = 40;
    int maxStage = 1;
    for (const StageRecord& r : rows_) maxStage = std::max(maxStage, r.grade);
    const double height = top + panels.size() * (H + gap) + 40;
    std::string out = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\" font-family=\"sans-serif\" "
        "font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n",
        W, height);
    for (size_t l = 0; l < kLevels.size(); ++l)
        out += fmt::format("<text x=\"{}\" y=\"18\" fill=\"{}\">&#9632; {}</text>\n", left + l * 110, kColours[l],
                           kLevels[l]);
    for (size_t p = 0; p < panels.size(); ++p) {
        const double y0 = top + p * (H + gap);
        // Starts at 1 so that a panel of zeros does not divide by zero in y. All levels share this
        // maximum, which keeps their lines comparable.
        double most = 1;
        for (const StageRecord& r : rows_) most = std::max(most, panels[p].value(r));
        out += fmt::format("<text x=\"{}\" y=\"{}\" font-weight=\"bold\">{} by stage</text>\n", left, y0 + 12,
                           panels[p].title);
        out += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"#888\"/>\n", left,
                           y0 + 20, W - left - right, H - 20);
        out += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"end\">{:.0f}</text>\n", left - 6, y0 + 30, most);
        out += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"end\">0</text>\n", left - 6, y0 + H);
        // Stage 1 falls on the left edge at 70 and maxStage on the right at 880; with 101 stages,
        // stage 51 lands at 475. A lone stage 1 goes in the middle, avoiding a division by zero.
        auto x = [&](int grade) {
            return left + (W - left - right) * (maxStage > 1 ? double(grade - 1) / (maxStage - 1) : 0.5);
        };
        // SVG's y grows downwards, so 0 sits on the frame's bottom at y0 + 220 and the largest
        // value at y0 + 24, just under its top.
        auto y = [&](double v) { return y0 + H - (H - 24) * v / most; };
        // A tick every ten stages; the last one is the endless stage when the run reached it.
        for (int g = 10; g <= maxStage; g += 10) {
            out += fmt::format("<line x1=\"{0:.1f}\" y1=\"{1}\" x2=\"{0:.1f}\" y2=\"{2}\" stroke=\"#ddd\"/>\n", x(g),
                               y0 + 21, y0 + H - 1);
            out += fmt::format("<text x=\"{:.1f}\" y=\"{}\" text-anchor=\"middle\">{}</text>\n", x(g), y0 + H + 14, g);
        }
        out += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"start\">stage 1</text>\n", left, y0 + H + 14);
        if (maxStage > 100)
            out += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"end\">endless</text>\n", W - right, y0 + H + 28);
        for (size_t l = 0; l < kLevels.size(); ++l) {
            std::string points;
            int lastGrade = 0;
            for (const StageRecord& r : rows_) {
                // One point per stage: the last attempt at it.
                if (r.skill != kLevels[l]) continue;
                // Each point starts with a space, so cutting from the last space drops the
                // previous attempt. Only neighbouring rows of the level are compared, hence the
                // need for play order.
                if (r.grade == lastGrade && !points.empty()) points.erase(points.rfind(' '));
                points += fmt::format(" {:.1f},{:.1f}", x(r.grade), y(panels[p].value(r)));
                lastGrade = r.grade;
            }
            if (!points.empty())
                out += fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" points=\"{}\"/>\n",
                                   kColours[l], points.substr(1));
        }
    }
    out += "</svg>\n";
    return out;
}

bool BalanceReport::WriteCsv(const std::string& path, std::string& error) const {
    return engine::WriteFileAtomically(path, Csv(), error);
}
bool BalanceReport::WriteSvg(const std::string& path, std::string& error) const {
    return engine::WriteFileAtomically(path, Svg(), error);
}

// `skill` is only a label; the rows are not filtered by it. Each row is one play, so a stage tried
// three times adds three, and the three outcome counts sum to the plays.
std::string BalanceReport::Summary(const std::string& skill, const std::vector<StageRecord>& rows) {
    int cleared = 0, died = 0, timedOut = 0, kills = 0, damage = 0;
    int64_t gold = 0;
    int vornStone = 0;
    double seconds = 0;
    for (const StageRecord& r : rows) {
        (r.outcome == StageRecord::Outcome::Cleared ? cleared
         : r.outcome == StageRecord::Outcome::Died  ? died
                                                    : timedOut)++;
        kills += r.kills;
        damage += r.damageTaken;
        gold += r.goldEarned;
        vornStone += r.vornStoneEarned;
        seconds += r.gameSeconds;
    }
    return fmt::format(
        "autoplay {}: {} stage plays, {} cleared, {} died, {} timed out; {} kills, {} damage taken, "
        "{} Gold, {} VornStone earned; {:.0f} s game time",
        skill, rows.size(), cleared, died, timedOut, kills, damage, gold, vornStone, seconds);
}

}  // namespace game
