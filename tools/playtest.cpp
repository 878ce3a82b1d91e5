// Plays level files headless through the real game scene with the playtest
// bot and prints how it went.
//
//   playtest [--seeds 1,2,3] [--flawless-up-to N] [--steps N] [--shot STEP FILE.png] [--check-frames] <file.lvl>...
//
// Run from the folder that holds media/. A file named <n>.lvl is played as
// level n of its folder; any other file is copied to a scratch folder and
// played as level 1 there (and counts as no campaign level). Every file is played once per seed (default 1),
// with rand seeded by it. A level passes when the bot clears it with every
// seed; levels numbered up to N (--flawless-up-to) must also lose no life.
// --shot draws the screen after STEP physics steps of play and saves it.
// --check-frames draws a frame after every step, as the game's loop does, and
// fails a level when the screen differs from a full redraw of that frame.
// Exit status 0 when every level passes, 1 otherwise, 2 on bad usage.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "devtools/Playtester.h"
#include "devtools/Harness.h"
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

} // namespace

int main(int argc, char** argv) {
    std::vector<unsigned int> seeds = {1};
    int flawlessUpTo = 0;
    int stepLimit = 60000;
    int shotStep = -1;
    std::string shotFile;
    bool checkFrames = false;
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
        else if (!arg.empty() && arg[0] != '-')
            files.push_back(arg);
        else
            files.clear(), seeds.clear();
    }
    if (files.empty() || seeds.empty()) {
        std::cerr << "usage: playtest [--seeds 1,2,3] [--flawless-up-to N] [--steps N] [--shot STEP FILE.png] [--check-frames] "
                     "<file.lvl>..." << std::endl;
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!Harness::OpenWindow()) return 2;
    int failed = 0;
    std::printf("%-44s %6s  %-8s %5s %6s %8s %7s\n", "level", "seed", "result", "lives", "score", "time", "touches");
    for (const std::string& path : files) {
        bool passed = true;
        int number = Playtester::LevelNumberOf(path);
        for (unsigned int seed : seeds) {
            Playtester bot;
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
            passed = passed && result.cleared && flawless && frameFault.empty();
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
