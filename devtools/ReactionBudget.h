#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "devtools/Playtester.h"

// A level's reaction budget: the longest time per action, in seconds, at
// which a player model still clears the level with every seed, for the touch
// and the pad model, each also without losing a life. Delays are searched
// on a grid of 0.05 s up to 2 s: first in steps of 0.25 s from the top
// down, then in steps of 0.05 s just above the first delay that passed.
class ReactionBudget {
public:
    struct Figures {
        double touch = 0;          // seconds per action; 0 when no delay clears
        double touchFlawless = 0;  // the same without a life lost
        double pad = 0;
        double padFlawless = 0;
        double padArrows = 0;      // the pad model without the quick cursor
        double seconds = 0;        // the bot's play time with the first seed
        bool botCleared = false;   // the bot cleared it with every seed
        int trucksTurnedBack = 0;  // loaded trucks turning back, all bot runs
    };

    static constexpr double GRID = 0.05;
    static constexpr double LONGEST = 2.0;
    static constexpr double COARSE = 0.25;

    ReactionBudget(std::vector<unsigned int> seeds, int stepLimit);

    Figures Measure(const std::string& path);

    // The longest delay of the grid, up to `ceiling`, that passes: coarse
    // steps from the ceiling down, then the fine steps above the first
    // coarse delay that passed. 0 when none passes.
    static double Search(const std::function<bool(double)>& passes, double ceiling);

private:
    // Whether the model passes at a delay with every seed; runs are kept.
    bool Passes(Playtester::Hand hand, double delay, bool flawless);
    const Playtester::Result& Run(Playtester::Hand hand, int reactionSteps, unsigned int seed);

    std::vector<unsigned int> seeds;
    int stepLimit;
    std::string path;
    std::map<std::pair<int, std::pair<int, unsigned int>>, Playtester::Result> runs;
};
