// Checks level files for what the game needs of them: the format its reader
// understands, a board the player can see, belts that visibly join, and
// routes on which every truck's crates can reach a gate of their colour.
//
//   levelcheck <file.lvl>...     (run from the folder that holds media/)
//
// Prints every problem as "file:line: cell (x, y): message" and "file: ok"
// for a clean file. Exit status 0 when every file is clean, 1 otherwise, 2
// on bad usage.

#include <cstdlib>
#include <iostream>

#include "engine/Application.h"
#include "devtools/LevelChecker.h"
#include "devtools/Harness.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: levelcheck <file.lvl>..." << std::endl;
        return 2;
    }
    // The board objects take their pictures from the store, which needs a
    // screen; a dummy one will do.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!Harness::OpenWindow()) return 2;
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        std::string path = argv[i];
        std::vector<LevelChecker::Problem> problems = LevelChecker::CheckFile(path);
        for (const LevelChecker::Problem& problem : problems) {
            std::string where = problem.line > 0 ? ":" + std::to_string(problem.line) : "";
            LevelChecker::Problem rest = problem;
            rest.line = 0;
            std::cout << path << where << ": " << LevelChecker::Describe(rest) << std::endl;
        }
        if (problems.empty())
            std::cout << path << ": ok" << std::endl;
        else
            ++failed;
    }
    zel::Application::GetInstance()->GetWindow()->Close();
    return failed == 0 ? 0 : 1;
}
