#pragma once

#include <string>
#include <vector>

#include "devtools/ReactionBudget.h"

// The rules the campaign's difficulty curve keeps, judged on the reaction
// budgets (seconds per action; a smaller budget is a harder level):
// - the first levels leave a new player plenty of time;
// - within a group of levels (consecutive files with the same "group" line)
//   no level is more than STEEPEST times harder than the one before;
// - no level asks for less than QUICKEST seconds per action by touch;
// - the pad model clears every level with a person's reaction;
// - the last level is the hardest;
// - the bot clears every level and no loaded truck turns back.
class CurveRules {
public:
    struct Entry {
        int number;
        std::string group;
        ReactionBudget::Figures figures;
    };

    static const int FIRST_LEVELS = 3;
    static constexpr double FIRST_LEVELS_BUDGET = 1.2;
    static constexpr double STEEPEST = 1.5;
    static constexpr double QUICKEST = 0.45;
    static constexpr double PAD_QUICKEST = 0.25;

    // One line per broken rule, naming the level; empty when the curve holds.
    static std::vector<std::string> Check(const std::vector<Entry>& campaign);

    // The value of a level file's "group" line, empty without one.
    static std::string GroupOf(const std::string& path);
};
