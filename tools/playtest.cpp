// Plays level files headless through the real game scene with the playtest
// bot and prints how it went.
//
//   playtest [--seeds 1,2,3] [--flawless-up-to N] [--steps N] [--shot STEP FILE.png] [--check-frames]
//            [--no-turning-back] [--hand bot|touch|pad|pad-arrows] [--reaction SECONDS] <file.lvl>...
//   playtest --budget [--seeds 1,2,3] [--curve-rules] [--table FILE.tsv] <file.lvl>...
//
// Run from the folder that holds media/. A file named <n>.lvl is played as
// level n of its folder; any other file is copied to a scratch folder and
// played as level 1 there (and counts as no campaign level). Every file is played once per seed (default 1),
// with rand seeded by it. A level passes when the bot clears it with every
// seed; levels numbered up to N (--flawless-up-to) must also lose no life.
// --shot draws the screen after STEP physics steps of play and saves it.
// --check-frames draws a frame after every step, as the game's loop does, and
// fails a level when the screen differs from a full redraw of that frame.
// --hand plays with a player model instead of the bot (see
// devtools/Playtester.h), --reaction sets its delay (the bot's: 0.2 s).
// --no-turning-back also fails a level in which a loaded truck drives off
// again within sight of its dock.
//
// --budget measures each level's reaction budget (devtools/ReactionBudget.h)
// for the touch and the pad model, each also without a life lost, and prints
// a table; --table writes it as tab-separated lines for tools/difficulty.py;
// --curve-rules fails when the campaign breaks a rule of devtools/CurveRules.h.
// Exit status 0 when every level passes, 1 otherwise, 2 on bad usage.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "devtools/CurveRules.h"
#include "devtools/Playtester.h"
#include "devtools/Harness.h"
#include "devtools/ReactionBudget.h"
#include "devtools/ScreenCheck.h"

namespace {

bool IsNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos && text.size() < 9;
}

std::vector<unsigned int> ReadSeeds(const std::string& list) {
    std::vector<unsigned int> seeds;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ','))
        if (IsNumber(item)) seeds.push_back(static_cast<unsigned int>(std::atoi(item.c_str())));
    return seeds;
}

std::string NameOf(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
        if (line.compare(0, 5, "name=") == 0) return line.substr(5);
    return "";
}

// The budget table, and the curve's rules when asked for.
int MeasureBudgets(const std::vector<std::string>& files, const std::vector<unsigned int>& seeds, int stepLimit,
                   bool curveRules, const std::string& tableFile) {
    ReactionBudget budget(seeds, stepLimit);
    std::vector<CurveRules::Entry> campaign;
    std::ofstream table;
    if (!tableFile.empty()) {
        table.open(tableFile);
        table << "level\tname\tgroup\ttouch\ttouch_flawless\tpad\tpad_flawless\tpad_arrows\tseconds\tturned_back\n";
    }
    std::printf("%-22s %-14s %6s %9s %6s %9s %7s %7s %5s\n", "level", "group", "touch", "no loss", "pad", "no loss",
                "arrows", "time", "back");
    double total = 0.0;
    for (const std::string& path : files) {
        ReactionBudget::Figures figures = budget.Measure(path);
        int number = Playtester::LevelNumberOf(path);
        std::string group = CurveRules::GroupOf(path);
        campaign.push_back({number, group, figures});
        total += figures.seconds;
        std::printf("%-22s %-14s %5.2fs %8.2fs %5.2fs %8.2fs %6.2fs %6.1fs %5d%s\n", path.c_str(), group.c_str(),
                    figures.touch, figures.touchFlawless, figures.pad, figures.padFlawless, figures.padArrows,
                    figures.seconds, figures.trucksTurnedBack,
                    figures.botCleared ? "" : "  (the bot fails)");
        std::fflush(stdout);
        if (table.is_open())
            table << number << '\t' << NameOf(path) << '\t' << group << '\t' << figures.touch << '\t'
                  << figures.touchFlawless << '\t' << figures.pad << '\t' << figures.padFlawless << '\t'
                  << figures.padArrows << '\t' << figures.seconds << '\t' << figures.trucksTurnedBack << '\n';
    }
    std::printf("play time of all levels: %.1f s (%.1f minutes)\n", total, total / 60.0);
    if (!curveRules) return 0;
    std::vector<std::string> broken = CurveRules::Check(campaign);
    for (const std::string& rule : broken) std::printf("curve: %s\n", rule.c_str());
    std::printf(broken.empty() ? "the curve keeps its rules\n" : "the curve breaks %zu rules\n", broken.size());
    return broken.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<unsigned int> seeds = {1};
    int flawlessUpTo = 0;
    int stepLimit = 60000;
    int shotStep = -1;
    std::string shotFile;
    bool checkFrames = false;
    bool noTurningBack = false;
    bool budget = false;
    Playtester::Hand hand = Playtester::BOT;
    int reactionSteps = Playtester::REACTION_STEPS;
    bool curveRules = false;
    std::string tableFile;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seeds" && i + 1 < argc)
            seeds = ReadSeeds(argv[++i]);
        else if (arg == "--flawless-up-to" && i + 1 < argc)
            flawlessUpTo = std::atoi(argv[++i]);
        else if (arg == "--steps" && i + 1 < argc)
            stepLimit = std::atoi(argv[++i]);
        else if (arg == "--shot" && i + 2 < argc) {
            shotStep = std::atoi(argv[++i]);
            shotFile = argv[++i];
        } else if (arg == "--check-frames")
            checkFrames = true;
        else if (arg == "--no-turning-back")
            noTurningBack = true;
        else if (arg == "--hand" && i + 1 < argc) {
            std::string name = argv[++i];
            hand = name == "touch"        ? Playtester::TOUCH
                   : name == "pad"        ? Playtester::PAD
                   : name == "pad-arrows" ? Playtester::PAD_ARROWS
                                          : Playtester::BOT;
        } else if (arg == "--reaction" && i + 1 < argc)
            reactionSteps = static_cast<int>(std::atof(argv[++i]) * 100.0 + 0.5);
        else if (arg == "--budget")
            budget = true;
        else if (arg == "--curve-rules")
            curveRules = true;
        else if (arg == "--table" && i + 1 < argc)
            tableFile = argv[++i];
        else if (!arg.empty() && arg[0] != '-')
            files.push_back(arg);
        else
            files.clear(), seeds.clear();
    }
    if (files.empty() || seeds.empty()) {
        std::cerr << "usage: playtest [--seeds 1,2,3] [--flawless-up-to N] [--steps N] [--shot STEP FILE.png] [--check-frames] "
                     "[--no-turning-back] [--hand bot|touch|pad|pad-arrows] [--reaction SECONDS] <file.lvl>...\n"
                     "       playtest --budget [--seeds 1,2,3] [--curve-rules] [--table FILE.tsv] <file.lvl>..." << std::endl;
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!Harness::OpenWindow()) return 2;
    if (budget) {
        int status = MeasureBudgets(files, seeds, stepLimit, curveRules, tableFile);
        zel::Application::GetInstance()->GetWindow()->Close();
        return status;
    }
    int failed = 0;
    std::printf("%-44s %6s  %-8s %5s %6s %8s %7s\n", "level", "seed", "result", "lives", "score", "time", "touches");
    for (const std::string& path : files) {
        bool passed = true;
        int number = Playtester::LevelNumberOf(path);
        for (unsigned int seed : seeds) {
            Playtester bot(hand, reactionSteps);
            std::string frameFault;
            bot.afterStep = [&](int step) {
                if (checkFrames && frameFault.empty()) {
                    Harness::DrawFrame();
                    std::string difference = ScreenCheck::ScreenAgainstFullRedraw();
                    if (!difference.empty()) frameFault = "step " + std::to_string(step) + ": " + difference;
                }
                if (step != shotStep) return;
                Harness::DrawFrame();
                if (!Harness::SaveScreenshot(shotFile)) std::cerr << "cannot write " << shotFile << std::endl;
            };
            Playtester::Result result = bot.PlayFile(path, seed, stepLimit);
            bool flawless = number == 0 || number > flawlessUpTo || result.livesLost == 0;
            const char* verdict = !result.loaded ? "no board" : (!result.cleared ? "FAILED" : (flawless ? "cleared" : "LOST"));
            bool smooth = !noTurningBack || result.trucksTurnedBack == 0;
            passed = passed && result.cleared && flawless && frameFault.empty() && smooth;
            if (result.trucksTurnedBack > 0)
                std::printf("%s: a loaded truck turned back %d times\n", path.c_str(), result.trucksTurnedBack);
            if (!frameFault.empty()) std::printf("frame differs from a full redraw at %s\n", frameFault.c_str());
            std::printf("%-44s %6u  %-8s %5d %6d %7.1fs %7d\n", path.c_str(), seed, verdict, result.livesLost,
                        result.score, result.steps / 100.0, result.touches);
        }
        if (!passed) ++failed;
    }
    zel::Application::GetInstance()->GetWindow()->Close();
    std::printf("%d of %zu level files failed\n", failed, files.size());
    return failed == 0 ? 0 : 1;
}
