// Counts the instructions of the game with valgrind's callgrind and sets
// them against their floors and goals.
//
//   bench                run from the folder that holds media/ and levels/:
//                        runs the measurements below, prints the table, and
//                        exits 1 when a figure misses its goal (2 when a
//                        measurement could not be made)
//   bench --startup      (under callgrind, counted from exec) start-up to the
//                        first frame
//   bench --load         (under callgrind, counted from exec) the floor of
//                        start-up: a bare loop loading the same media files
//                        with plain SDL calls
//   bench --scan L:S...  natively: plays level L with seed S as the playtest
//                        bot does, draws every frame and prints the frames
//                        that an estimate of their cost ranks highest, and
//                        the busiest stretch of the play
//   bench --frames L S K...  (under callgrind) physics step K and its frame
//                        of that play, for each K: drawing and step, present,
//                        plain blits, full redraw
//   bench --busy L S K N (under callgrind) the whole process, every thread,
//                        over the N steps from step K of that play, drawn and
//                        presented after every step as the paced loop does
//   bench --menu S       (under callgrind) the whole process sitting S seconds
//                        in the menu in the paced loop
//   bench --idle S       the real main loop for S seconds in the menu,
//                        natively: frames drawn and presented, CPU time, peak
//                        memory, sound buffers mixed
//
// Instruction counts do not depend on the machine's load. The main thread's
// repeat to within a few thousand from run to run; the sound thread's are
// counted per buffer it mixed and set against the buffers a second.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/ResourceManager.h"
#include "engine/StepSchedule.h"
#include "devtools/Playtester.h"
#include "game/SceneGame.h"
#include "scenes/SceneCatalogue.h"

namespace {

const int kSeeds = 3;
const int kIdleSeconds = 3;
const int kMenuSeconds = 4;
// The busy stretch: five seconds of the last level.
const int kStretchSteps = 500;
// Frames of each play kept as candidates, and how many of all are measured.
const int kFramesPerPlay = 3;
const int kFramesMeasured = 24;
// Frames drawn before a measured one.
const int kWarmUpSteps = 400;
// The paced loop draws a frame after every fourth physics step.
const int kStepsPerFrame = zel::Application::STEPS_PER_FRAME;

// ---- The measured side: runs under callgrind ----

// Everything of this thread between construction and destruction is counted
// and dumped under the name.
class Measure {
public:
    explicit Measure(const std::string& name) : name(name) {
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
    }
    ~Measure() {
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(name.c_str());
    }

private:
    std::string name;
};

// The sound thread is SDL's; the mixer calls this after every buffer it
// mixed, on that thread, which is where its counts are zeroed and dumped.
class SoundThreadMeter {
public:
    static void Install() { Mix_SetPostMix(&AfterBuffer, nullptr); }
    // From the main thread: the thread's counts start from its next buffer.
    static void Begin() {
        buffers = 0;
        state = BEGIN;
    }
    // From the main thread: the thread dumps its counts under the name after
    // its next buffer. False when no buffer came (no sound device).
    static bool End(const char* dumpName) {
        name = dumpName;
        state = END;
        for (int waited = 0; waited < 3000 && state != DONE; ++waited) SDL_Delay(1);
        return state == DONE;
    }
    static long Buffers() { return buffers; }

private:
    enum State { IDLE, BEGIN, COUNTING, END, DONE };

    static void AfterBuffer(void*, Uint8*, int) {
        ++buffers;
        if (state == BEGIN) {
            CALLGRIND_ZERO_STATS;
            buffers = 0;
            state = COUNTING;
        } else if (state == END) {
            CALLGRIND_DUMP_STATS_AT(name);
            state = DONE;
        }
    }

    static std::atomic<int> state;
    static std::atomic<long> buffers;
    static const char* name;
};

std::atomic<int> SoundThreadMeter::state{SoundThreadMeter::IDLE};
std::atomic<long> SoundThreadMeter::buffers{0};
const char* SoundThreadMeter::name = "";

void UseDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

bool OpenGame() {
    UseDummyDrivers();
    SceneCatalogue::All();
    zel::Application* app = zel::Application::GetInstance();
    if (!app->Initialize(320, 240, 16, "Dockvolt")) return false;
    app->SetPhysicsFPS(100);
    SoundThreadMeter::Install();
    return true;
}

std::string FrameName(const char* what, int level, unsigned seed, int step) {
    return std::string(what) + "-" + std::to_string(level) + "-" + std::to_string(seed) + "-" + std::to_string(step);
}

// Counted from exec: everything up to the first frame on the screen.
int RunStartup() {
    UseDummyDrivers();
    SceneCatalogue::All();
    zel::Application* app = zel::Application::GetInstance();
    if (!app->Initialize(320, 240, 16, "Dockvolt")) return 2;
    app->SetPhysicsFPS(100);
    app->Start();
    app->Draw();
    CALLGRIND_DUMP_STATS_AT("startup");
    app->GetWindow()->Close();
    return 0;
}

// The same files as the game's catalogue, loaded the plainest way into what
// drawing needs: the pictures in the display's format, after opening the
// same devices as the game (screen, mixer, pads). Counted from exec.
int RunBareLoad() {
    UseDummyDrivers();
    std::vector<zel::ResourceManager::Entry> rows = zel::ResourceManager::Catalogue();
    int loaded = 0;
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
    CALLGRIND_DUMP_STATS_AT("load-floor");
    std::printf("bare loop loaded %d of %zu files\n", loaded, rows.size());
    Mix_CloseAudio();
    SDL_Quit();
    return 0;
}

// What a frame costs, estimated from what it draws: about 1,700
// instructions a picture in the frame's list, 750 a picture replayed into a
// changed region and half an instruction a changed pixel (fitted to
// callgrind's counts of the costliest frames; within about 30 k of them,
// which is why two dozen candidates are measured).
struct FrameCost {
    int level = 0;
    unsigned seed = 0;
    int step = 0;
    double estimate = 0;
    int pictures = 0;
    int replayed = 0;
    int pixels = 0;
};

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

FrameCost EstimateLastFrame(zel::RenderWindow& window) {
    FrameCost cost;
    std::vector<zel::RenderWindow::Blit> blits = window.GetLastFrameBlits();
    cost.pictures = static_cast<int>(blits.size());
    for (const SDL_Rect& region : window.GetChangedRegions()) {
        cost.pixels += region.w * region.h;
        for (const zel::RenderWindow::Blit& blit : blits) {
            SDL_Rect place = blit.place;
            place.w = static_cast<Uint16>(blit.surface->w);
            place.h = static_cast<Uint16>(blit.surface->h);
            cost.replayed += Overlap(place, region);
        }
    }
    cost.estimate = 1700.0 * cost.pictures + 750.0 * cost.replayed + 0.5 * cost.pixels;
    return cost;
}

bool IsFullRedraw(zel::RenderWindow& window) {
    const std::vector<SDL_Rect>& regions = window.GetChangedRegions();
    SDL_Surface* screen = window.GetScreen();
    return regions.size() == 1 && regions[0].w == screen->w && regions[0].h == screen->h;
}

// Plays each level with each seed, drawing every frame as the paced loop
// does (after every fourth physics step). The first frame of a level redraws the
// whole screen, which the full-redraw figure covers; it is left out here.
int RunScan(int argc, char** argv) {
    if (!OpenGame()) return 2;
    zel::Application* app = zel::Application::GetInstance();
    zel::RenderWindow& window = *app->GetWindow();
    app->Start();
    for (int i = 0; i < argc; ++i) {
        int level = 0;
        unsigned seed = 0;
        if (std::sscanf(argv[i], "%d:%u", &level, &seed) != 2) return 2;
        std::vector<FrameCost> frames;
        Playtester bot;
        bot.afterStep = [&](int step) {
            if (step % kStepsPerFrame != 0) return;
            app->Compose();
            if (IsFullRedraw(window)) {
                frames.push_back(FrameCost());
                return;
            }
            FrameCost cost = EstimateLastFrame(window);
            cost.level = level;
            cost.seed = seed;
            cost.step = step;
            frames.push_back(cost);
        };
        Playtester::Result result = bot.Play("levels/", level, seed, 60000);
        if (!result.loaded) continue;
        // Frame k is drawn after step (k + 1) * kStepsPerFrame.
        const size_t window = kStretchSteps / kStepsPerFrame;
        double sum = 0, best = -1;
        int bestStart = 1;
        for (size_t k = 0; k < frames.size(); ++k) {
            sum += frames[k].estimate;
            if (k >= window) sum -= frames[k - window].estimate;
            if (k + 1 >= window && sum > best) {
                best = sum;
                bestStart = static_cast<int>((k + 1 - window) * kStepsPerFrame) + 1;
            }
        }
        std::printf("stretch %d %u %d %.0f\n", level, seed, bestStart, best);
        size_t keep = std::min<size_t>(kFramesPerPlay, frames.size());
        std::partial_sort(frames.begin(), frames.begin() + static_cast<long>(keep), frames.end(),
                          [](const FrameCost& a, const FrameCost& b) { return a.estimate > b.estimate; });
        for (size_t k = 0; k < keep; ++k)
            std::printf("frame %d %u %d %.0f %d %d %d\n", frames[k].level, frames[k].seed, frames[k].step,
                        frames[k].estimate, frames[k].pictures, frames[k].replayed, frames[k].pixels);
    }
    std::fflush(stdout);
    app->GetWindow()->Close();
    return 0;
}

// sdl12-compat shows the regions handed to it when events are next pumped
// and the last showing is a few milliseconds old; that would otherwise fall
// into the next physics step.
void ShowNow() {
    SDL_Delay(20);
    SDL_PumpEvents();
}

void DrawAndShow() {
    zel::Application::GetInstance()->Draw();
    ShowNow();
}

// Each frame measured as the paced loop makes it: the frame before is drawn
// and shown, then the frame's last step and the frame are counted, the
// drawing (the scene, the overlays and the replay of the changed regions
// into the screen surface) and the present (handing the regions over and
// sdl12-compat showing them) apart; then the same frame with plain SDL
// blits, and drawn again in full.
int RunFrames(int level, unsigned seed, const std::set<int>& steps) {
    if (!OpenGame()) return 2;
    zel::Application* app = zel::Application::GetInstance();
    zel::RenderWindow* window = app->GetWindow();
    app->Start();
    Playtester bot;
    std::unique_ptr<Measure> stepMeasure;
    bot.beforeStep = [&](int step) {
        if (steps.count(step)) stepMeasure = std::make_unique<Measure>(FrameName("step", level, seed, step));
    };
    bot.afterStep = [&](int step) {
        if (!steps.count(step)) {
            // The frames of the seconds before are drawn as in play, so that
            // the pictures on the screen have been drawn before, as they
            // would have been.
            auto next = steps.upper_bound(step);
            if (next == steps.end() || *next - step > kWarmUpSteps || (*next - step) % kStepsPerFrame != 0) return;
            if (*next - step == kStepsPerFrame)
                DrawAndShow();
            else
                app->Draw();
            return;
        }
        stepMeasure.reset();
        {
            Measure measure(FrameName("draw", level, seed, step));
            app->Compose();
        }
        int regions = static_cast<int>(window->GetChangedRegions().size());
        int area = 0;
        for (const SDL_Rect& region : window->GetChangedRegions()) area += region.w * region.h;
        {
            Measure measure(FrameName("present", level, seed, step));
            window->Present();
            ShowNow();
        }
        std::vector<zel::RenderWindow::Blit> blits = window->GetLastFrameBlits();
        SDL_Surface* screen = window->GetScreen();
        {
            Measure measure(FrameName("floor", level, seed, step));
            for (zel::RenderWindow::Blit& blit : blits) SDL_BlitSurface(blit.surface, nullptr, screen, &blit.place);
        }
        window->Invalidate();
        {
            Measure measure(FrameName("full", level, seed, step));
            app->Compose();
        }
        {
            Measure measure(FrameName("fullpresent", level, seed, step));
            window->Present();
            ShowNow();
        }
        std::printf("frame %d %u %d: %zu pictures, %d regions redrawn, %d pixels\n", level, seed, step, blits.size(),
                    regions, area);
    };
    bot.Play("levels/", level, seed, *steps.rbegin());
    app->GetWindow()->Close();
    return 0;
}

// The whole process over a stretch of play, every frame drawn and presented
// as the paced loop does when it keeps up. Runs with
// collection on from exec so that the sound thread counts; the main thread
// counts only its steps and frames, not the bot's thinking between them.
int RunBusy(int level, unsigned seed, int first, int count) {
    CALLGRIND_TOGGLE_COLLECT;
    if (!OpenGame()) return 2;
    zel::Application* app = zel::Application::GetInstance();
    app->Start();
    int last = first + count - 1;
    long presentedBefore = 0;
    bool sound = false;
    auto wallStart = std::chrono::steady_clock::now();
    Playtester bot;
    bot.beforeStep = [&](int step) {
        if (step < first || step > last) return;
        if (step == first) {
            CALLGRIND_ZERO_STATS;
            SoundThreadMeter::Begin();
            presentedBefore = app->GetWindow()->GetPresentedFrames();
            wallStart = std::chrono::steady_clock::now();
        }
        CALLGRIND_TOGGLE_COLLECT;
    };
    bot.afterStep = [&](int step) {
        if (step == first - 1) app->Draw();
        if (step < first || step > last) return;
        if ((step - first + 1) % kStepsPerFrame == 0) app->Draw();
        CALLGRIND_TOGGLE_COLLECT;
        // Kept to the game's own pace, so that the sound thread mixes as many
        // buffers for the stretch as it would in play.
        auto due = wallStart + std::chrono::milliseconds(10 * (step - first + 1));
        std::this_thread::sleep_until(due);
        if (step != last) return;
        CALLGRIND_DUMP_STATS_AT("busy-main");
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        sound = SoundThreadMeter::End("busy-sound");
        std::printf("busy %d %u %d %d presented %ld buffers %ld wall %.1f\n", level, seed, first, count,
                    app->GetWindow()->GetPresentedFrames() - presentedBefore,
                    sound ? SoundThreadMeter::Buffers() : 0L, wall);
    };
    bot.Play("levels/", level, seed, last);
    app->GetWindow()->Close();
    return 0;
}

// Return is tapped before the loop starts, which passes the splash.
void PassSplash() {
    for (Uint8 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event = {};
        event.type = type;
        event.key.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = SDLK_RETURN;
        SDL_PushEvent(&event);
    }
}

// The paced loop of Application::Run in the menu, counted from one second
// in for the given seconds, then left.
int RunMenu(int seconds) {
    CALLGRIND_TOGGLE_COLLECT;
    if (!OpenGame()) return 2;
    zel::Application* app = zel::Application::GetInstance();
    PassSplash();
    app->Start();
    zel::StepSchedule schedule(app->GetFPS());
    Uint32 origin = SDL_GetTicks();
    schedule.Start(0);
    const uint64_t from = 1000;
    const uint64_t until = from + static_cast<uint64_t>(seconds) * 1000;
    bool counting = false;
    long steps = 0;
    long drawn = 0;
    long presented = 0;
    int stepsSinceFrame = kStepsPerFrame;
    for (;;) {
        uint64_t now = SDL_GetTicks() - origin;
        if (!counting && now >= from) {
            counting = true;
            CALLGRIND_ZERO_STATS;
            CALLGRIND_TOGGLE_COLLECT;
            SoundThreadMeter::Begin();
            drawn = app->GetDrawnFrames();
            presented = app->GetWindow()->GetPresentedFrames();
        }
        if (counting && now >= until) break;
        int due = schedule.TakeDueSteps(now);
        for (int step = 0; step < due; ++step) app->PhysicsStep();
        steps += counting ? due : 0;
        stepsSinceFrame += due;
        if (due == 0) {
            SDL_Delay(static_cast<Uint32>(schedule.NextStepAt() - now));
        } else if (stepsSinceFrame >= kStepsPerFrame) {
            app->Draw();
            stepsSinceFrame = 0;
        }
    }
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT("menu-main");
    bool sound = SoundThreadMeter::End("menu-sound");
    std::printf("menu %d s steps %ld drawn %ld presented %ld buffers %ld scene %s\n", seconds, steps,
                app->GetDrawnFrames() - drawn, app->GetWindow()->GetPresentedFrames() - presented,
                sound ? SoundThreadMeter::Buffers() : 0L,
                app->GetCurrentScene() ? app->GetCurrentScene()->GetName().c_str() : "none");
    app->GetWindow()->Close();
    return 0;
}

// The real loop, sitting in the menu: the splash is passed with a tap of
// Return that is queued before the loop starts; a quit arrives after the
// given seconds from another thread.
int RunIdle(int seconds) {
    if (!OpenGame()) return 2;
    zel::Application* app = zel::Application::GetInstance();
    zel::ResourceManager::GetInstance();
    PassSplash();
    std::thread quitter([seconds] {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    rusage before = {};
    getrusage(RUSAGE_SELF, &before);
    auto start = std::chrono::steady_clock::now();
    long buffersBefore = SoundThreadMeter::Buffers();
    app->Run();
    long buffers = SoundThreadMeter::Buffers() - buffersBefore;
    auto end = std::chrono::steady_clock::now();
    quitter.join();
    rusage after = {};
    getrusage(RUSAGE_SELF, &after);
    auto cpu = [](const rusage& usage) {
        return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    double wall = std::chrono::duration<double>(end - start).count();
    std::printf("idle drawn %ld presented %ld seconds %.3f cpu %.3f maxrss_kb %ld buffers %ld scene %s\n",
                app->GetDrawnFrames(), app->GetWindow()->GetPresentedFrames(), wall, cpu(after) - cpu(before),
                after.ru_maxrss, buffers,
                app->GetCurrentScene() ? app->GetCurrentScene()->GetName().c_str() : "none");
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

// The totals of the callgrind dumps in a folder, by the name given to each.
// Every process and thread names its own, so the names do not clash.
std::map<std::string, long long> ReadDumps(const std::string& folder) {
    std::map<std::string, long long> totals;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return totals;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.rfind("callgrind.out", 0) != 0) continue;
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

// The levels of the campaign: levels/<n>.lvl, in order.
std::vector<int> CampaignLevels() {
    std::vector<int> levels;
    DIR* dir = opendir("levels");
    if (dir == nullptr) return levels;
    while (dirent* entry = readdir(dir)) {
        int number = Playtester::LevelNumberOf(std::string("levels/") + entry->d_name);
        if (number > 0) levels.push_back(number);
    }
    closedir(dir);
    std::sort(levels.begin(), levels.end());
    return levels;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// A command line of this program under callgrind, its output into the
// folder under the tag.
std::string UnderCallgrind(const std::string& self, const std::string& folder, const std::string& tag,
                           const std::string& arguments, bool fromExec) {
    return std::string("valgrind --tool=callgrind --separate-threads=yes --collect-atstart=") +
           (fromExec ? "yes" : "no") + " --callgrind-out-file=" + Quoted(folder + "/callgrind.out." + tag + ".%p") +
           " " + Quoted(self) + " " + arguments + " >" + Quoted(folder + "/" + tag + ".txt") + " 2>" +
           Quoted(folder + "/" + tag + ".err");
}

std::string Natively(const std::string& self, const std::string& folder, const std::string& tag,
                     const std::string& arguments) {
    return Quoted(self) + " " + arguments + " >" + Quoted(folder + "/" + tag + ".txt") + " 2>" +
           Quoted(folder + "/" + tag + ".err");
}

// Runs the commands side by side; false when one failed.
bool RunTogether(const std::vector<std::string>& commands) {
    std::string script;
    for (size_t i = 0; i < commands.size(); ++i)
        script += "( " + commands[i] + " || echo " + std::to_string(i) + " >>\"$failed\" ) & ";
    script = "failed=$(mktemp); " + script + "wait; test ! -s \"$failed\"; status=$?; rm -f \"$failed\"; exit $status";
    return std::system(("bash -c " + Quoted(script)).c_str()) == 0;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

struct IdleFigures {
    long drawn = -1;
    long presented = -1;
    double seconds = 0;
    double cpu = 0;
    long maxrssKb = 0;
    long buffers = 0;
};

IdleFigures ReadIdle(const std::string& output) {
    IdleFigures idle;
    size_t at = output.find("idle drawn ");
    if (at == std::string::npos) return idle;
    std::sscanf(output.c_str() + at, "idle drawn %ld presented %ld seconds %lf cpu %lf maxrss_kb %ld buffers %ld",
                &idle.drawn, &idle.presented, &idle.seconds, &idle.cpu, &idle.maxrssKb, &idle.buffers);
    return idle;
}

std::string Millions(double n) {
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
    Table() {
        std::printf("| %-46s | %-10s | %-10s | %-6s | %-10s | %-4s |\n", "figure", "measured", "floor", "ratio", "goal",
                    "");
        std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(48, '-').c_str(), std::string(12, '-').c_str(),
                    std::string(12, '-').c_str(), std::string(8, '-').c_str(), std::string(12, '-').c_str(),
                    std::string(6, '-').c_str());
    }
    void Row(const std::string& figure, const std::string& value, const std::string& floor, const std::string& ratio,
             const std::string& goal, bool met) {
        std::printf("| %-46s | %-10s | %-10s | %-6s | %-10s | %-4s |\n", figure.c_str(), value.c_str(), floor.c_str(),
                    ratio.c_str(), goal.c_str(), met ? "ok" : "MISS");
        allMet = allMet && met;
    }
    void Note(const std::string& figure, const std::string& value) {
        std::printf("| %-46s | %-10s | %-10s | %-6s | %-10s | %-4s |\n", figure.c_str(), value.c_str(), "", "", "", "");
    }
    bool allMet = true;
};

// The whole process a second of game time: the main thread's count over the
// game time it ran, the sound thread's per buffer times the buffers a second.
struct WholeProcess {
    double main = 0;
    double sound = 0;
    double Total() const { return main + sound; }
};

WholeProcess PerSecond(long long mainCount, double gameSeconds, long long soundCount, long buffers,
                       double buffersPerSecond) {
    WholeProcess figures;
    figures.main = gameSeconds > 0 ? mainCount / gameSeconds : 0;
    figures.sound = buffers > 0 ? static_cast<double>(soundCount) / buffers * buffersPerSecond : 0;
    return figures;
}

std::string Text(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

int RunBench() {
    std::string self = SelfPath();
    char folderName[] = "/tmp/dockvolt-bench-XXXXXX";
    if (self.empty() || mkdtemp(folderName) == nullptr) return 2;
    std::string folder = folderName;
    auto began = std::chrono::steady_clock::now();

    // The cheap native pass over every level and seed finds the candidates.
    std::vector<int> levels = CampaignLevels();
    if (levels.empty()) return 2;
    unsigned workers = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::string> plays(workers);
    int playCount = 0;
    for (int level : levels)
        for (int seed = 1; seed <= kSeeds; ++seed)
            plays[playCount++ % workers] += " " + std::to_string(level) + ":" + std::to_string(seed);
    std::vector<std::string> commands;
    for (unsigned i = 0; i < workers; ++i)
        if (!plays[i].empty()) commands.push_back(Natively(self, folder, "scan" + std::to_string(i), "--scan" + plays[i]));
    bool ran = RunTogether(commands);
    std::vector<FrameCost> candidates;
    struct Stretch {
        int level = 0;
        unsigned seed = 0;
        int start = 0;
        double estimate = -1;
    } stretch;
    for (unsigned i = 0; i < workers; ++i) {
        std::string output = ReadText(folder + "/scan" + std::to_string(i) + ".txt");
        for (const std::string& line : Lines(output, "frame ")) {
            FrameCost cost;
            std::sscanf(line.c_str(), "frame %d %u %d %lf %d %d %d", &cost.level, &cost.seed, &cost.step,
                        &cost.estimate, &cost.pictures, &cost.replayed, &cost.pixels);
            candidates.push_back(cost);
        }
        for (const std::string& line : Lines(output, "stretch ")) {
            Stretch found;
            std::sscanf(line.c_str(), "stretch %d %u %d %lf", &found.level, &found.seed, &found.start, &found.estimate);
            if (found.level == levels.back() && found.estimate > stretch.estimate) stretch = found;
        }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const FrameCost& a, const FrameCost& b) { return a.estimate > b.estimate; });
    if (candidates.size() > static_cast<size_t>(kFramesMeasured)) candidates.resize(kFramesMeasured);
    double scanSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (candidates.empty() || stretch.estimate < 0) ran = false;

    // Then callgrind, side by side: start-up and its floor from exec, the
    // candidate frames (one process a play), the busy stretch, the menu.
    std::map<std::pair<int, unsigned>, std::set<int>> framesByPlay;
    for (const FrameCost& cost : candidates) framesByPlay[{cost.level, cost.seed}].insert(cost.step);
    commands = {UnderCallgrind(self, folder, "startup", "--startup", true),
                UnderCallgrind(self, folder, "load", "--load", true),
                UnderCallgrind(self, folder, "busy", "--busy " + std::to_string(stretch.level) + " " +
                                                      std::to_string(stretch.seed) + " " +
                                                      std::to_string(stretch.start) + " " +
                                                      std::to_string(kStretchSteps), true),
                UnderCallgrind(self, folder, "menu", "--menu " + std::to_string(kMenuSeconds), true)};
    for (const auto& play : framesByPlay) {
        std::string arguments =
            "--frames " + std::to_string(play.first.first) + " " + std::to_string(play.first.second);
        for (int step : play.second) arguments += " " + std::to_string(step);
        commands.push_back(UnderCallgrind(
            self, folder, "frames-" + std::to_string(play.first.first) + "-" + std::to_string(play.first.second),
            arguments, false));
    }
    ran = RunTogether(commands) && ran;
    std::map<std::string, long long> count = ReadDumps(folder);
    // Alone, so that nothing else takes the processor from it.
    IdleFigures idle = ReadIdle(RunTogether({Natively(self, folder, "idle", "--idle " + std::to_string(kIdleSeconds))})
                                    ? ReadText(folder + "/idle.txt")
                                    : "");
    double benchSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (idle.drawn < 0 || idle.seconds <= 0) {
        std::cerr << "bench: the idle run gave no figures" << std::endl;
        ran = false;
    }
    for (const char* name : {"startup", "load-floor", "busy-main", "menu-main"}) {
        if (count.count(name) == 0) {
            std::cerr << "bench: no measurement named " << name << " in " << folder << std::endl;
            ran = false;
        }
    }
    // The worst frame: the candidate whose step and drawing cost the most.
    FrameCost worst;
    long long worstCount = -1;
    for (const FrameCost& cost : candidates) {
        std::string step = FrameName("step", cost.level, cost.seed, cost.step);
        std::string draw = FrameName("draw", cost.level, cost.seed, cost.step);
        if (count.count(step) == 0 || count.count(draw) == 0) {
            std::cerr << "bench: no measurement of frame " << cost.level << ":" << cost.seed << ":" << cost.step
                      << " in " << folder << std::endl;
            ran = false;
            continue;
        }
        if (count[step] + count[draw] > worstCount) {
            worstCount = count[step] + count[draw];
            worst = cost;
        }
    }
    if (!ran) return 2;

    std::string busyLine = ReadText(folder + "/busy.txt");
    std::string menuLine = ReadText(folder + "/menu.txt");
    std::cout << ReadText(folder + "/load.txt");
    for (const auto& play : framesByPlay)
        std::cout << ReadText(folder + "/frames-" + std::to_string(play.first.first) + "-" +
                              std::to_string(play.first.second) + ".txt");
    std::cout << busyLine << menuLine;
    long busyPresented = 0, busyBuffers = 0, menuSteps = 0, menuDrawn = 0, menuPresented = 0, menuBuffers = 0;
    double busyWall = 0;
    int menuSeconds = 0;
    std::sscanf(busyLine.c_str(), "busy %*d %*u %*d %*d presented %ld buffers %ld wall %lf", &busyPresented,
                &busyBuffers, &busyWall);
    std::sscanf(menuLine.c_str(), "menu %d s steps %ld drawn %ld presented %ld buffers %ld", &menuSeconds, &menuSteps,
                &menuDrawn, &menuPresented, &menuBuffers);
    double buffersPerSecond = idle.buffers / idle.seconds;
    double busySeconds = kStretchSteps / 100.0;
    WholeProcess busy =
        PerSecond(count["busy-main"], busySeconds, count["busy-sound"], busyBuffers, buffersPerSecond);
    WholeProcess menu =
        PerSecond(count["menu-main"], menuSteps / 100.0, count["menu-sound"], menuBuffers, buffersPerSecond);

    std::printf("\ninstructions counted by callgrind; the worst frame of %zu levels x %d seeds is level %d, "
                "seed %d, step %d (%d candidates measured);\n"
                "the busy stretch is level %d, seed %u, steps %d to %d; idle figures from %d s of the real loop "
                "in the menu\n\n",
                levels.size(), kSeeds, worst.level, worst.seed, worst.step, static_cast<int>(candidates.size()),
                stretch.level, stretch.seed, stretch.start, stretch.start + kStretchSteps - 1, kIdleSeconds);
    Table table;
    std::string step = FrameName("step", worst.level, worst.seed, worst.step);
    std::string tag = std::to_string(worst.level) + "-" + std::to_string(worst.seed) + "-" + std::to_string(worst.step);
    double floorBlits = static_cast<double>(count["floor-" + tag]);
    table.Row("worst frame: drawing + one physics step", Millions(worstCount), Millions(floorBlits),
              Ratio(worstCount / floorBlits), "<= 0.30 M", worstCount <= 300000);
    table.Note("  its drawing", Millions(count["draw-" + tag]));
    table.Note("  its physics step", Millions(count[step]));
    table.Note("  its present (apart)", Millions(count["present-" + tag]));
    table.Row("full redraw of that frame: drawing", Millions(count["full-" + tag]), Millions(floorBlits),
              Ratio(count["full-" + tag] / floorBlits), "<= 0.80 M", count["full-" + tag] <= 800000);
    table.Note("  its present (apart)", Millions(count["fullpresent-" + tag]));
    long long slowestStep = 0;
    for (const FrameCost& cost : candidates)
        slowestStep = std::max(slowestStep, count[FrameName("step", cost.level, cost.seed, cost.step)]);
    table.Row("physics step, the slowest of the frames measured", Millions(slowestStep), "", "", "<= 40 k",
              slowestStep <= 40000);
    table.Row("whole process, busy stretch, a second", Millions(busy.Total()), "", "", "<= 25 M",
              busy.Total() <= 25e6);
    table.Note("  main thread", Millions(busy.main));
    table.Note("  sound thread", Millions(busy.sound));
    table.Note("  presents a second", Text("%.0f", busyPresented / busySeconds));
    table.Row("whole process, idle menu, a second", Millions(menu.Total()), "", "", "<= 3 M", menu.Total() <= 3e6);
    table.Note("  main thread", Millions(menu.main));
    table.Note("  sound thread", Millions(menu.sound));
    table.Note("  presents a second", Text("%.1f", menuSteps > 0 ? menuPresented * 100.0 / menuSteps : 0));
    table.Note("  sound buffers a second", Text("%.1f", buffersPerSecond));
    table.Row("start-up from exec to the first frame", Millions(count["startup"]), Millions(count["load-floor"]),
              Ratio(static_cast<double>(count["startup"]) / count["load-floor"]), "<= 80 M",
              count["startup"] <= 80000000);
    double drawnPerSecond = idle.drawn / idle.seconds;
    double presentedPerSecond = idle.presented / idle.seconds;
    table.Row("frames drawn per second in the menu", Text("%.0f", drawnPerSecond), "", "", "<= 100",
              drawnPerSecond <= 100);
    table.Row("frames presented per second in the menu", Text("%.0f", presentedPerSecond), "", "", "<= 100",
              presentedPerSecond <= 100);
    double cpuShare = 100.0 * idle.cpu / idle.seconds;
    table.Row("CPU in the menu (dummy video driver)", Text("%.1f %%", cpuShare), "", "", "<= 5 %", cpuShare <= 5.0);
    table.Row("peak memory", Text("%.1f MB", idle.maxrssKb / 1024.0), "", "", "<= 24 MB",
              idle.maxrssKb <= 24 * 1024);
    const char* verdict = table.allMet ? "every figure meets its goal" : "a figure misses its goal";
    std::printf("\n%s\nbench took %.0f s (the native pass over the campaign %.0f s)\n", verdict, benchSeconds,
                scanSeconds);
    std::string cleanup = "rm -rf " + Quoted(folder);
    if (std::system(cleanup.c_str()) != 0) std::cerr << "bench: could not remove " << folder << std::endl;
    return table.allMet ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--startup") return RunStartup();
    if (mode == "--load") return RunBareLoad();
    if (mode == "--scan") return RunScan(argc - 2, argv + 2);
    if (mode == "--frames" && argc > 4) {
        std::set<int> steps;
        for (int i = 4; i < argc; ++i) steps.insert(std::atoi(argv[i]));
        return RunFrames(std::atoi(argv[2]), static_cast<unsigned>(std::atoi(argv[3])), steps);
    }
    if (mode == "--busy" && argc == 6)
        return RunBusy(std::atoi(argv[2]), static_cast<unsigned>(std::atoi(argv[3])), std::atoi(argv[4]),
                       std::atoi(argv[5]));
    if (mode == "--menu") return RunMenu(argc > 2 ? std::atoi(argv[2]) : kMenuSeconds);
    if (mode == "--idle") return RunIdle(argc > 2 ? std::atoi(argv[2]) : kIdleSeconds);
    if (mode.empty()) return RunBench();
    std::cerr << "usage: bench [--startup | --load | --scan L:S... | --frames L S STEP... | --busy L S STEP COUNT |"
                 " --menu SECONDS | --idle SECONDS]"
              << std::endl;
    return 2;
}
