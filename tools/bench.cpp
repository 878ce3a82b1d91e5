// Counts the instructions of the game's busy paths with valgrind's callgrind
// and sets them against their floors and goals.
//
//   bench              run from the folder that holds media/ and levels/:
//                      runs the measurements below, prints the table, and
//                      exits 1 when a figure misses its goal (2 when a
//                      measurement could not be made)
//   bench --game       (under callgrind) start-up, then level 32 as the
//                      playtest bot plays it, measured at its busiest step
//   bench --load       (under callgrind) the floor of start-up: a bare loop
//                      loading the same media files with plain SDL calls
//   bench --idle S     the real main loop for S seconds in the menu, natively:
//                      frames drawn and presented, CPU time, peak memory
//
// Instruction counts do not depend on the machine's load; they repeat to
// within a few dozen instructions from run to run.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/ResourceManager.h"
#include "game/Crate.h"
#include "devtools/Playtester.h"
#include "game/SceneGame.h"
#include "scenes/SceneCatalogue.h"

namespace {

const int kBusyLevel = 32;
const unsigned int kBusySeed = 1;
const int kIdleSeconds = 3;

// ---- The measured side: runs under callgrind ----

// Everything between Begin and End is counted and dumped under the name.
class Measure {
public:
    explicit Measure(const char* name) : name(name) {
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
    }
    ~Measure() {
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(name);
    }

private:
    const char* name;
};

void UseDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

int CratesAndStars() {
    int count = static_cast<int>(game->GetStars().size());
    for (Object* object : game->GetDrawList())
        if (object->type == Object::CRATE) ++count;
    return count;
}

// The first step of the bot's play with the most crates and stars on screen.
int FindBusiestStep(int& most) {
    Playtester bot;
    int busiest = 0;
    most = -1;
    bot.afterStep = [&](int step) {
        int count = CratesAndStars();
        if (count > most) {
            most = count;
            busiest = step;
        }
    };
    bot.Play("levels/", kBusyLevel, kBusySeed, 60000);
    return busiest;
}

// The busy frame: the bot plays up to the step before the busiest, the frame
// of that step is drawn, then one more physics step and its frame are
// measured, the scene's drawing and the present apart.
void MeasureBusyFrame(int busiest, int crates) {
    zel::Application* app = zel::Application::GetInstance();
    zel::RenderWindow* window = app->GetWindow();
    Playtester bot;
    bot.afterStep = [&](int step) {
        if (step != busiest - 1) return;
        app->Draw();
        {
            Measure measure("step");
            app->PhysicsStep();
        }
        {
            Measure measure("frame-draw");
            app->Compose();
        }
        int regions = static_cast<int>(window->GetChangedRegions().size());
        int area = 0;
        for (const SDL_Rect& region : window->GetChangedRegions()) area += region.w * region.h;
        {
            Measure measure("frame-present");
            window->Present();
        }
        std::vector<zel::RenderWindow::Blit> blits = window->GetLastFrameBlits();
        SDL_Surface* screen = window->GetScreen();
        {
            Measure measure("floor-blits");
            for (zel::RenderWindow::Blit& blit : blits) SDL_BlitSurface(blit.surface, nullptr, screen, &blit.place);
        }
        window->Invalidate();
        {
            Measure measure("full-draw");
            app->Compose();
        }
        {
            Measure measure("full-present");
            window->Present();
        }
        std::printf("busy step %d of level %d, seed %u: %d crates and stars, %zu pictures; "
                    "%d regions redrawn, %d pixels\n",
                    busiest, kBusyLevel, kBusySeed, crates, blits.size(), regions, area);
    };
    bot.Play("levels/", kBusyLevel, kBusySeed, busiest - 1);
}

int RunGame() {
    UseDummyDrivers();
    SceneCatalogue::All();
    zel::Application* app = zel::Application::GetInstance();
    {
        Measure measure("startup");
        if (!app->Initialize(320, 240, 16, "Dockvolt")) return 2;
        app->SetPhysicsFPS(100);
        app->Start();
        app->Draw();
    }
    int crates = 0;
    int busiest = FindBusiestStep(crates);
    if (busiest < 2) return 2;
    MeasureBusyFrame(busiest, crates);
    app->GetWindow()->Close();
    return 0;
}

// The same files as the game's catalogue, loaded the plainest way into what
// drawing needs: the pictures in the display's format, after opening the
// same devices as the game (screen, mixer, pads).
int RunBareLoad() {
    UseDummyDrivers();
    std::vector<zel::ResourceManager::Entry> rows = zel::ResourceManager::Catalogue();
    int loaded = 0;
    {
        Measure measure("load-floor");
        if (SDL_Init(SDL_INIT_VIDEO) < 0) return 2;
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        Mix_OpenAudio(22050, AUDIO_S16LSB, 1, 512);
        SDL_Surface* screen = SDL_SetVideoMode(320, 240, 16, 0);
        if (screen == nullptr) return 2;
        // The game opens every pad at start, so the floor does too.
        SDL_InitSubSystem(SDL_INIT_JOYSTICK);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) SDL_JoystickOpen(i);
        for (const zel::ResourceManager::Entry& row : rows) {
            if (row.kind == zel::ResourceManager::PICTURE) {
                SDL_Surface* picture = IMG_Load(row.file.c_str());
                if (picture == nullptr) continue;
                SDL_Surface* converted = row.keepFormat ? SDL_DisplayFormatAlpha(picture) : SDL_DisplayFormat(picture);
                SDL_FreeSurface(picture);
                loaded += converted != nullptr;
            } else if (row.kind == zel::ResourceManager::SOUND) {
                loaded += Mix_LoadWAV(row.file.c_str()) != nullptr;
            } else {
                loaded += Mix_LoadMUS(row.file.c_str()) != nullptr;
            }
        }
        SDL_Flip(screen);
    }
    std::printf("bare loop loaded %d of %zu files\n", loaded, rows.size());
    Mix_CloseAudio();
    SDL_Quit();
    return 0;
}

// The real loop, sitting in the menu: the splash is passed with a tap of
// Return that is queued before the loop starts; a quit arrives after the
// given seconds from another thread.
int RunIdle(int seconds) {
    UseDummyDrivers();
    SceneCatalogue::All();
    zel::Application* app = zel::Application::GetInstance();
    if (!app->Initialize(320, 240, 16, "Dockvolt")) return 2;
    app->SetPhysicsFPS(100);
    zel::ResourceManager::GetInstance();
    for (Uint8 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event = {};
        event.type = type;
        event.key.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = SDLK_RETURN;
        SDL_PushEvent(&event);
    }
    std::thread quitter([seconds] {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    rusage before = {};
    getrusage(RUSAGE_SELF, &before);
    auto start = std::chrono::steady_clock::now();
    app->Run();
    auto end = std::chrono::steady_clock::now();
    quitter.join();
    rusage after = {};
    getrusage(RUSAGE_SELF, &after);
    auto cpu = [](const rusage& usage) {
        return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    double wall = std::chrono::duration<double>(end - start).count();
    std::printf("idle drawn %ld presented %ld seconds %.3f cpu %.3f maxrss_kb %ld scene %s\n",
                app->GetDrawnFrames(), app->GetWindow()->GetPresentedFrames(), wall, cpu(after) - cpu(before),
                after.ru_maxrss, app->GetCurrentScene() ? app->GetCurrentScene()->GetName().c_str() : "none");
    return 0;
}

// ---- The measuring side ----

std::string SelfPath() {
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) return "";
    path[length] = '\0';
    return path;
}

// The totals of the main thread's callgrind dumps in a folder, by the name
// given to each. The sound mixer's thread runs whenever it likes and is left
// out, so that the counts repeat from run to run.
std::map<std::string, long long> ReadDumps(const std::string& folder) {
    std::map<std::string, long long> totals;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return totals;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.rfind("callgrind.out", 0) != 0 || name.size() < 3 || name.compare(name.size() - 3, 3, "-01") != 0)
            continue;
        std::ifstream in(folder + "/" + name);
        std::string line;
        std::string reason;
        long long total = -1;
        while (std::getline(in, line)) {
            const std::string trigger = "desc: Trigger: Client Request: ";
            if (line.rfind(trigger, 0) == 0) reason = line.substr(trigger.size());
            if (line.rfind("totals: ", 0) == 0) total = std::atoll(line.c_str() + 8);
            if (line.rfind("summary: ", 0) == 0 && total < 0) total = std::atoll(line.c_str() + 9);
        }
        if (!reason.empty() && total >= 0) totals[reason] = total;
    }
    closedir(dir);
    return totals;
}

bool RunUnderCallgrind(const std::string& self, const std::string& mode, const std::string& folder,
                       std::string& output) {
    std::string log = folder + "/" + mode + ".txt";
    std::string command = "valgrind --tool=callgrind --collect-atstart=no --separate-threads=yes --callgrind-out-file=" + folder +
                          "/callgrind.out." + mode + ".%p '" + self + "' --" + mode + " >'" + log + "' 2>'" +
                          folder + "/" + mode + ".err'";
    int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    output = text.str();
    if (status != 0) std::cerr << "bench: '" << command << "' failed; see " << folder << std::endl;
    return status == 0;
}

std::string RunNative(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[512];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) output += buffer;
    pclose(pipe);
    return output;
}

struct IdleFigures {
    long drawn = -1;
    long presented = -1;
    double seconds = 0;
    double cpu = 0;
    long maxrssKb = 0;
};

IdleFigures ReadIdle(const std::string& output) {
    IdleFigures idle;
    size_t at = output.find("idle drawn ");
    if (at == std::string::npos) return idle;
    std::sscanf(output.c_str() + at, "idle drawn %ld presented %ld seconds %lf cpu %lf maxrss_kb %ld", &idle.drawn,
                &idle.presented, &idle.seconds, &idle.cpu, &idle.maxrssKb);
    return idle;
}

std::string Millions(long long n) {
    char text[32];
    if (n >= 1000000)
        std::snprintf(text, sizeof(text), "%.2f M", n / 1e6);
    else
        std::snprintf(text, sizeof(text), "%.1f k", n / 1e3);
    return text;
}

std::string Ratio(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.3fx", value);
    return text;
}

class Table {
public:
    void Row(const std::string& figure, const std::string& value, const std::string& floor, const std::string& ratio,
             const std::string& goal, bool met) {
        std::printf("| %-44s | %-10s | %-10s | %-6s | %-10s | %-4s |\n", figure.c_str(), value.c_str(), floor.c_str(),
                    ratio.c_str(), goal.c_str(), met ? "ok" : "MISS");
        allMet = allMet && met;
    }
    void Note(const std::string& figure, const std::string& value) {
        std::printf("| %-44s | %-10s | %-10s | %-6s | %-10s | %-4s |\n", figure.c_str(), value.c_str(), "", "", "", "");
    }
    bool allMet = true;
};

int RunBench() {
    std::string self = SelfPath();
    char folderName[] = "/tmp/dockvolt-bench-XXXXXX";
    if (self.empty() || mkdtemp(folderName) == nullptr) return 2;
    std::string folder = folderName;

    std::string gameOutput;
    std::string loadOutput;
    bool ran = RunUnderCallgrind(self, "game", folder, gameOutput) && RunUnderCallgrind(self, "load", folder, loadOutput);
    std::map<std::string, long long> count = ReadDumps(folder);
    for (const char* name : {"startup", "step", "frame-draw", "frame-present", "floor-blits", "full-draw",
                             "full-present", "load-floor"}) {
        if (count.count(name) == 0) {
            std::cerr << "bench: no measurement named " << name << " in " << folder << std::endl;
            ran = false;
        }
    }
    IdleFigures idle = ReadIdle(RunNative("'" + self + "' --idle " + std::to_string(kIdleSeconds)));
    if (idle.drawn < 0 || idle.seconds <= 0) {
        std::cerr << "bench: the idle run gave no figures" << std::endl;
        ran = false;
    }
    if (!ran) return 2;

    std::cout << gameOutput << loadOutput;
    std::printf("instructions counted by callgrind; idle figures from %d s of the real loop in the menu\n\n",
                kIdleSeconds);
    std::printf("| %-44s | %-10s | %-10s | %-6s | %-10s | %-4s |\n", "figure", "measured", "floor", "ratio", "goal", "");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(12, '-').c_str(),
                std::string(12, '-').c_str(), std::string(8, '-').c_str(), std::string(12, '-').c_str(),
                std::string(6, '-').c_str());
    Table table;
    long long busy = count["frame-draw"] + count["step"];
    double floorBlits = static_cast<double>(count["floor-blits"]);
    table.Row("busy frame: drawing + one physics step", Millions(busy), Millions(count["floor-blits"]),
              Ratio(busy / floorBlits), "<= 0.30 M", busy <= 300000);
    table.Note("  its drawing", Millions(count["frame-draw"]));
    table.Note("  its present (apart)", Millions(count["frame-present"]));
    table.Row("full redraw: drawing", Millions(count["full-draw"]), Millions(count["floor-blits"]),
              Ratio(count["full-draw"] / floorBlits), "<= 0.80 M", count["full-draw"] <= 800000);
    table.Note("  its present (apart)", Millions(count["full-present"]));
    // Kept as it was before the drawing work: 36.2 k at this step.
    table.Row("one physics step", Millions(count["step"]), "", "", "<= 40 k", count["step"] <= 40000);
    double startRatio = static_cast<double>(count["startup"]) / count["load-floor"];
    table.Row("start-up to the first frame", Millions(count["startup"]), Millions(count["load-floor"]),
              Ratio(startRatio), "<= 1.00x", startRatio <= 1.0);
    double drawnPerSecond = idle.drawn / idle.seconds;
    double presentedPerSecond = idle.presented / idle.seconds;
    char text[64];
    std::snprintf(text, sizeof(text), "%.0f", drawnPerSecond);
    table.Row("frames drawn per second in the menu", text, "", "", "<= 100", drawnPerSecond <= 100);
    std::snprintf(text, sizeof(text), "%.0f", presentedPerSecond);
    table.Row("frames presented per second in the menu", text, "", "", "<= 100", presentedPerSecond <= 100);
    double cpuShare = 100.0 * idle.cpu / idle.seconds;
    std::snprintf(text, sizeof(text), "%.1f %%", cpuShare);
    table.Row("CPU in the menu (dummy video driver)", text, "", "", "<= 5 %", cpuShare <= 5.0);
    std::snprintf(text, sizeof(text), "%.1f MB", idle.maxrssKb / 1024.0);
    table.Row("peak memory", text, "", "", "<= 24 MB", idle.maxrssKb <= 24 * 1024);
    std::printf("\n%s\n", table.allMet ? "every figure meets its goal" : "a figure misses its goal");
    std::string cleanup = "rm -rf '" + folder + "'";
    if (std::system(cleanup.c_str()) != 0) std::cerr << "bench: could not remove " << folder << std::endl;
    return table.allMet ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--game") return RunGame();
    if (mode == "--load") return RunBareLoad();
    if (mode == "--idle") return RunIdle(argc > 2 ? std::atoi(argv[2]) : kIdleSeconds);
    if (mode.empty()) return RunBench();
    std::cerr << "usage: bench [--game | --load | --idle SECONDS]" << std::endl;
    return 2;
}
