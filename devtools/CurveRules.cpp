/*
 * Turns the figures of a campaign's levels into a list of broken difficulty rules. One pass holds
 * each level to fixed limits and to the level just before it; a second holds the earlier levels
 * against the last. The order of the entries therefore matters, and one level can add several
 * lines. GroupOf reads a level file's group text, the kind of value the wall rule compares.
 */
#include "devtools/CurveRules.h"

#include <cstdio>
#include <fstream>

namespace {
std::string Seconds(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f s", value);
    return text;
}
std::string Level(int number) { return "level " + std::to_string(number); }
// Keeps rounding error from breaking a rule: a budget on its limit still passes.
const double kSlack = 1e-6;
}

std::vector<std::string> CurveRules::Check(const std::vector<Entry>& campaign) {
    std::vector<std::string> broken;
    for (size_t i = 0; i < campaign.size(); ++i) {
        const Entry& entry = campaign[i];
        const ReactionBudget::Figures& figures = entry.figures;
        std::string name = Level(entry.number);
        if (!figures.botCleared) broken.push_back(name + ": the bot does not clear it");
        if (figures.trucksTurnedBack > 0)
            broken.push_back(name + ": a loaded truck turns back (" + std::to_string(figures.trucksTurnedBack) + " times)");
        if (entry.number <= FIRST_LEVELS && figures.touch < FIRST_LEVELS_BUDGET - kSlack)
            broken.push_back(name + ": a first level needs " + Seconds(figures.touch) + " per action, under " +
                             Seconds(FIRST_LEVELS_BUDGET));
        if (figures.touch < QUICKEST - kSlack)
            broken.push_back(name + ": needs " + Seconds(figures.touch) + " per action by touch, under " + Seconds(QUICKEST));
        if (figures.pad < PAD_QUICKEST - kSlack)
            broken.push_back(name + ": the pad model needs " + Seconds(figures.pad) + " per action, under " +
                             Seconds(PAD_QUICKEST));
        if (i > 0 && campaign[i - 1].group == entry.group && !entry.group.empty()) {
            double before = campaign[i - 1].figures.touch;
            // After 1.8 s a level may drop to 1.2 s, since 1.2 * 1.5 = 1.8; a drop to 1.1 s gives
            // 1.65 and is reported.
            if (figures.touch * STEEPEST < before - kSlack)
                broken.push_back(name + ": a wall in its group, " + Seconds(figures.touch) + " per action after " +
                                 Seconds(before));
        }
    }
    if (campaign.size() > 1) {
        const Entry& last = campaign.back();
        for (size_t i = 0; i + 1 < campaign.size(); ++i)
            if (campaign[i].figures.touch < last.figures.touch - kSlack)
                broken.push_back(Level(campaign[i].number) + " is harder than the last level, " +
                                 Seconds(campaign[i].figures.touch) + " per action against " +
                                 Seconds(last.figures.touch));
    }
    return broken;
}

std::string CurveRules::GroupOf(const std::string& path) {
    // A file that cannot be opened yields no lines and so an empty group, for which Check skips
    // the wall rule.
    std::ifstream file(path);
    std::string line;
    const std::string key = "group=";
    while (std::getline(file, line))
        if (line.compare(0, key.size(), key) == 0) return line.substr(key.size());
    return "";
}
