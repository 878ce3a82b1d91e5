// Plays level files headless through the real game scene with the playtest
// bot and prints how it went.
//
//   playtest [--seeds 1,2,3] [--flawless-up-to N] [--steps N] <file.lvl>...
//
// Run from the folder that holds media/. A file named <n>.lvl is played as
// level n of its folder; any other file is copied to a scratch folder and
// played as level 1 there. Every file is played once per seed (default 1),
// with rand seeded by it. A level passes when the bot clears it with every
// seed; levels numbered up to N (--flawless-up-to) must also lose no life.
// Exit status 0 when every level passes, 1 otherwise, 2 on bad usage.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "game/Playtester.h"
#include "tests/support/Harness.h"

namespace {

struct Place {
    std::string folder;
    int number;
};

bool IsNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos && text.size() < 9;
}

// The folder and number the game scene reads a file by.
bool PlaceOf(const std::string& path, std::string& scratch, Place& place) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string stem = name.size() > 4 && name.substr(name.size() - 4) == ".lvl" ? name.substr(0, name.size() - 4) : "";
    if (IsNumber(stem)) {
        place = {folder, std::atoi(stem.c_str())};
        return true;
    }
    if (scratch.empty()) {
        char pattern[] = "/tmp/dockvolt-playtest-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return false;
        scratch = pattern;
    }
    std::ifstream in(path, std::ios::binary);
    std::ofstream out(scratch + "/1.lvl", std::ios::binary | std::ios::trunc);
    if (!in || !out) return false;
    out << in.rdbuf();
    place = {scratch + "/", 1};
    return true;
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
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seeds" && i + 1 < argc)
            seeds = ReadSeeds(argv[++i]);
        else if (arg == "--flawless-up-to" && i + 1 < argc)
            flawlessUpTo = std::atoi(argv[++i]);
        else if (arg == "--steps" && i + 1 < argc)
            stepLimit = std::atoi(argv[++i]);
        else if (!arg.empty() && arg[0] != '-')
            files.push_back(arg);
        else
            files.clear(), seeds.clear();
    }
    if (files.empty() || seeds.empty()) {
        std::cerr << "usage: playtest [--seeds 1,2,3] [--flawless-up-to N] [--steps N] <file.lvl>..." << std::endl;
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!Harness::OpenWindow()) return 2;
    std::string scratch;
    int failed = 0;
    std::printf("%-28s %6s  %-8s %5s %6s %8s %7s\n", "level", "seed", "result", "lives", "score", "time", "touches");
    for (const std::string& path : files) {
        Place place;
        if (!PlaceOf(path, scratch, place)) {
            std::printf("%-28s cannot be read\n", path.c_str());
            ++failed;
            continue;
        }
        bool passed = true;
        for (unsigned int seed : seeds) {
            Playtester bot;
            Playtester::Result result = bot.Play(place.folder, place.number, seed, stepLimit);
            bool flawless = place.number > flawlessUpTo || path.find('/') == std::string::npos ||
                            result.livesLost == 0;
            const char* verdict = !result.loaded ? "no board" : (!result.cleared ? "FAILED" : (flawless ? "cleared" : "LOST"));
            passed = passed && result.cleared && flawless;
            std::printf("%-28s %6u  %-8s %5d %6d %7.1fs %7d\n", path.c_str(), seed, verdict, result.livesLost,
                        result.score, result.steps / 100.0, result.touches);
        }
        if (!passed) ++failed;
    }
    if (!scratch.empty()) {
        std::remove((scratch + "/1.lvl").c_str());
        rmdir(scratch.c_str());
    }
    zel::Application::GetInstance()->GetWindow()->Close();
    std::printf("%d of %zu level files failed\n", failed, files.size());
    return failed == 0 ? 0 : 1;
}
