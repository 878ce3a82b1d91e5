/*
 * Finds how slow a player model may be by playing one level file at different delays and searching
 * for the longest that passes. Measure sets the file and empties the stored runs, then gives
 * Search a test built on Passes, which asks Run for one play per seed. Because Run keeps its
 * results, the plain and the flawless search share plays.
 */
#include "devtools/ReactionBudget.h"

#include <algorithm>
#include <cmath>

namespace {
int StepsOf(double seconds) { return static_cast<int>(std::lround(seconds * 100.0)); }
double OnGrid(double seconds) { return std::round(seconds / ReactionBudget::GRID) * ReactionBudget::GRID; }
}

ReactionBudget::ReactionBudget(std::vector<unsigned int> seeds, int stepLimit)
    : seeds(std::move(seeds)), stepLimit(stepLimit) {}

double ReactionBudget::Search(const std::function<bool(double)>& passes, double ceiling) {
    // Keeps rounding errors in the delays from dropping the last grid point or trying the coarse
    // one twice.
    const double slack = 1e-9;
    double coarse = 0.0;
    double lowestTried = 0.0;
    for (double delay = OnGrid(ceiling); delay >= GRID - slack; delay = OnGrid(delay - COARSE)) {
        lowestTried = delay;
        if (passes(delay)) {
            coarse = delay;
            break;
        }
    }
    // The fine steps between the coarse delay that passed and the one above it.
    double above = coarse == 0.0 ? lowestTried : std::min(coarse + COARSE, OnGrid(ceiling) + GRID);
    // If 1.5 is the first coarse pass, 1.70 down to 1.55 are tried here; if nothing passed from
    // 2.0 down to 0.25, 0.20 down to 0.05 are.
    for (double delay = OnGrid(above - GRID); delay > coarse + slack; delay = OnGrid(delay - GRID))
        if (passes(delay)) return delay;
    return coarse;
}

// The key leaves out the path, so stored runs hold for one file only. The reference points into
// the map and lasts until Measure clears it.
const Playtester::Result& ReactionBudget::Run(Playtester::Hand hand, int reactionSteps, unsigned int seed) {
    auto key = std::make_pair(static_cast<int>(hand), std::make_pair(reactionSteps, seed));
    auto known = runs.find(key);
    if (known != runs.end()) return known->second;
    Playtester player(hand, reactionSteps);
    return runs[key] = player.PlayFile(path, seed, stepLimit);
}

bool ReactionBudget::Passes(Playtester::Hand hand, double delay, bool flawless) {
    for (unsigned int seed : seeds) {
        const Playtester::Result& result = Run(hand, StepsOf(delay), seed);
        if (!result.cleared || (flawless && result.livesLost > 0)) return false;
    }
    return true;
}

ReactionBudget::Figures ReactionBudget::Measure(const std::string& file) {
    path = file;
    runs.clear();
    Figures figures;
    figures.botCleared = true;
    for (unsigned int seed : seeds) {
        const Playtester::Result& bot = Run(Playtester::BOT, Playtester::REACTION_STEPS, seed);
        if (seed == seeds.front()) figures.seconds = bot.steps / 100.0;
        figures.botCleared = figures.botCleared && bot.cleared;
        figures.trucksTurnedBack += bot.trucksTurnedBack;
    }
    for (Playtester::Hand hand : {Playtester::TOUCH, Playtester::PAD}) {
        double cleared = Search([&](double delay) { return Passes(hand, delay, false); }, LONGEST);
        // A flawless pass is also a plain pass, so the plain result serves as ceiling.
        double flawless = cleared == 0.0 ? 0.0 : Search([&](double delay) { return Passes(hand, delay, true); }, cleared);
        (hand == Playtester::TOUCH ? figures.touch : figures.pad) = cleared;
        (hand == Playtester::TOUCH ? figures.touchFlawless : figures.padFlawless) = flawless;
    }
    figures.padArrows = Search([&](double delay) { return Passes(Playtester::PAD_ARROWS, delay, false); }, LONGEST);
    return figures;
}
