#include "devtools/Playtester.h"

#include <SDL.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <map>
#include <queue>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "game/Conveyor.h"
#include "game/Crate.h"
#include "game/Progress.h"
#include "devtools/RouteMap.h"
#include "devtools/TruckWatch.h"
#include "game/SceneGame.h"

namespace {

void PushMouse(Uint8 type, int x, int y) {
    SDL_Event event = {};
    if (type == SDL_MOUSEMOTION) {
        event.type = SDL_MOUSEMOTION;
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.x = static_cast<Uint16>(x);
        event.motion.y = static_cast<Uint16>(y);
    } else {
        event.type = type;
        event.button.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&event);
}

void PushKey(int key, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = static_cast<SDLKey>(key);
    SDL_PushEvent(&event);
}

void DropEvents(zel::EVENT_RECEIVER receiver) {
    zel::EventManager* events = zel::EventManager::GetInstance();
    while (events->HasEvent(receiver)) events->PopEvent(receiver);
}

int SlotOf(const RouteMap& routes, const Object& cell) {
    return routes.SlotOf(static_cast<int>(cell.position.x), static_cast<int>(cell.position.y));
}

// What a crate asks of the next switch on its way.
struct Wish {
    Object* conveyor;
    float distance;  // tiles the crate still travels to the switch
    bool flip;       // the switch must turn the other way
};

} // namespace

namespace {

// Presses of the quick-cursor button from the cursor to a switch, or -1.
int JumpsTo(const std::vector<Object*>& order, Object* from, Object* to) {
    int at = -1;
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == from) at = static_cast<int>(i);
    for (size_t jumps = 1; jumps <= order.size(); ++jumps) {
        size_t next = at < 0 ? jumps - 1 : (static_cast<size_t>(at) + jumps) % order.size();
        if (order[next] == to) return static_cast<int>(jumps);
    }
    return -1;
}

const int kScreenArrows[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// The board direction the game's cursor looks in for screen arrows.
zel::Vector2f BoardDirection(int x, int y) {
    const float half = 0.70710677f;
    zel::Vector2f direction(half * static_cast<float>(x - y), half * static_cast<float>(x + y));
    direction.Normalize();
    return direction;
}

// Arrow presses on the shortest walk from one switch to another, and the
// first of them; -1 presses when no walk leads there.
int ArrowWalk(const SceneGame& scene, Object* from, Object* to, int* firstArrow) {
    std::map<Object*, int> first;
    std::map<Object*, int> presses;
    std::queue<Object*> open;
    presses[from] = 0;
    first[from] = -1;
    open.push(from);
    while (!open.empty()) {
        Object* here = open.front();
        open.pop();
        if (here == to) {
            *firstArrow = first[here];
            return presses[here];
        }
        for (int arrow = 0; arrow < 8; ++arrow) {
            Object* there = scene.FindNeighborObject(here, BoardDirection(kScreenArrows[arrow][0], kScreenArrows[arrow][1]));
            if (there == nullptr || presses.count(there) != 0) continue;
            presses[there] = presses[here] + 1;
            first[there] = here == from ? arrow : first[here];
            open.push(there);
        }
    }
    return -1;
}

std::vector<int> ArrowKeys(int arrow) {
    std::vector<int> keys;
    if (kScreenArrows[arrow][0] != 0) keys.push_back(kScreenArrows[arrow][0] > 0 ? SDLK_RIGHT : SDLK_LEFT);
    if (kScreenArrows[arrow][1] != 0) keys.push_back(kScreenArrows[arrow][1] > 0 ? SDLK_DOWN : SDLK_UP);
    return keys;
}

} // namespace

Playtester::Playtester(Hand hand, int reactionSteps)
    : hand(hand == PAD_ARROWS ? PAD : hand), reactionSteps(reactionSteps), useQuickCursor(hand != PAD_ARROWS) {}

Playtester::Result Playtester::Play(const std::string& folder, int number, unsigned int seed, int stepLimit) {
    zel::Application& app = *zel::Application::GetInstance();
    zel::EventManager& events = *zel::EventManager::GetInstance();
    srand(seed);
    game->SetLevelFolder(folder);
    // A bot's play is no player's progress.
    game->SetProgressFile("");
    events.PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeLevelEvent(number));
    events.PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeScoreEvent(0));
    app.SetScene("game");
    Result result = {false, false, 0, 0, 0, 0, 0};
    stepsSinceTouch = reactionSteps;
    holding = false;
    target = nullptr;
    heldKeys.clear();
    if (game->GetLevel().objects.empty()) {
        Leave();
        return result;
    }
    result.loaded = true;
    RouteMap routes(game->GetLevel());
    TruckWatch trucks;
    // Counted here, not by the level: a touch that pauses the game by mistake
    // must not keep the bot playing for ever.
    for (int step = 0; step < stepLimit && !game->IsFinished(); ++step) {
        if (hand == BOT)
            PlayBot(*game, routes, result);
        else if (hand == TOUCH)
            PlayTouchModel(*game, routes, result);
        else
            PlayPadModel(*game, routes, result);
        if (beforeStep) beforeStep(step + 1);
        StepOnce();
        trucks.Look(game->GetDrawList(), game->GetLevel().amountOfTrucks);
        if (afterStep) afterStep(step + 1);
    }
    result.cleared = game->IsFinished() && game->HasWon();
    result.livesLost = game->GetLivesLost();
    result.score = game->GetScore();
    result.steps = game->GetLevel().stepCount;
    result.trucksTurnedBack = trucks.TurnedBack();
    Leave();
    return result;
}

void Playtester::PlayBot(SceneGame& scene, const RouteMap& routes, Result& result) {
    if (holding) {
        PushMouse(SDL_MOUSEBUTTONUP, 0, 0);
        holding = false;
    } else if (stepsSinceTouch >= reactionSteps) {
        Object* chosen = ChooseSwitch(scene, routes, nullptr);
        if (chosen != nullptr) {
            Touch(scene, *chosen);
            ++result.touches;
        }
    }
}

// Sees, waits, touches.
void Playtester::PlayTouchModel(SceneGame& scene, const RouteMap& routes, Result& result) {
    if (holding) {
        PushMouse(SDL_MOUSEBUTTONUP, 0, 0);
        holding = false;
    }
    if (target == nullptr) {
        target = ChooseSwitch(scene, routes, [this](Object*) { return reactionSteps; });
        waitSteps = reactionSteps;
    }
    if (target == nullptr || --waitSteps > 0) return;
    Touch(scene, *target);
    ++result.touches;
    target = nullptr;
}

// Sees, waits, then walks the cursor there one press at a time.
void Playtester::PlayPadModel(SceneGame& scene, const RouteMap& routes, Result& result) {
    ++pressTimer;
    if (!heldKeys.empty() && pressTimer >= HOLD_STEPS) ReleaseAll();
    // The game sees a key a step after it goes down: the model looks again
    // once its button is up.
    if (target == nullptr && heldKeys.empty()) {
        target = ChooseSwitch(scene, routes, [this, &scene](Object* conveyor) {
            return reactionSteps + PRESS_STEPS * PressesTo(scene, conveyor);
        });
        waitSteps = reactionSteps;
        presses = 0;
    }
    if (target == nullptr) return;
    if (waitSteps > 0) {
        --waitSteps;
        return;
    }
    if (heldKeys.empty() && pressTimer >= PRESS_STEPS) PressPadButtons(scene, result);
}


// Presses that put the cursor on a switch: quick-cursor jumps or arrows,
// whichever are fewer.
int Playtester::PressesTo(const SceneGame& scene, Object* conveyor) const {
    Object* selected = scene.GetSelected();
    if (selected == conveyor) return 0;
    int jumps = useQuickCursor ? JumpsTo(scene.GetBoard().SwitchesInArrivalOrder(), selected, conveyor) : -1;
    int arrow = -1;
    int walk = ArrowWalk(scene, selected, conveyor, &arrow);
    if (jumps < 0) return walk < 0 ? MOST_PRESSES : walk;
    return walk < 0 ? jumps : std::min(jumps, walk);
}

// One press: the action button on the chosen switch, else the quick-cursor
// button or an arrow, whichever gets there in fewer presses.
void Playtester::PressPadButtons(SceneGame& scene, Result& result) {
    Object* selected = scene.GetSelected();
    if (selected == target) {
        Hold({SDLK_LCTRL});
        ++result.touches;
        target = nullptr;
        return;
    }
    if (++presses > MOST_PRESSES) {
        target = nullptr;
        return;
    }
    int jumps = useQuickCursor ? JumpsTo(scene.GetBoard().SwitchesInArrivalOrder(), selected, target) : -1;
    int arrow = -1;
    int walk = ArrowWalk(scene, selected, target, &arrow);
    if (jumps > 0 && (walk < 0 || jumps < walk))
        Hold({SDLK_TAB});
    else if (walk > 0)
        Hold(ArrowKeys(arrow));
    else
        target = nullptr;
}

void Playtester::Hold(const std::vector<int>& keys) {
    for (int key : keys) PushKey(key, true);
    heldKeys = keys;
    pressTimer = 0;
}

void Playtester::ReleaseAll() {
    for (int key : heldKeys) PushKey(key, false);
    heldKeys.clear();
}

int Playtester::LevelNumberOf(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string extension = ".lvl";
    if (name.size() <= extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
        return 0;
    std::string stem = name.substr(0, name.size() - extension.size());
    if (stem.size() > 8 || stem.find_first_not_of("0123456789") != std::string::npos || stem[0] == '0') return 0;
    return std::atoi(stem.c_str());
}

Playtester::Result Playtester::PlayFile(const std::string& path, unsigned int seed, int stepLimit) {
    int number = LevelNumberOf(path);
    if (number > 0) {
        size_t slash = path.rfind('/');
        return Play(slash == std::string::npos ? "" : path.substr(0, slash + 1), number, seed, stepLimit);
    }
    Result nothing = {false, false, 0, 0, 0, 0, 0};
    char folder[] = "/tmp/dockvolt-playtest-XXXXXX";
    if (mkdtemp(folder) == nullptr) return nothing;
    std::string copy = std::string(folder) + "/1.lvl";
    {
        std::ifstream in(path, std::ios::binary);
        std::ofstream out(copy, std::ios::binary);
        if (in) out << in.rdbuf();
    }
    Result result = Play(std::string(folder) + "/", 1, seed, stepLimit);
    std::remove(copy.c_str());
    rmdir(folder);
    return result;
}

// Every crate looks along its way, with the switches as they stand, for the
// first switch it will reach. The crate nearest to a switch decides it; of
// the switches whose deciding crate needs the other turn, the most urgent is
// touched.
Object* Playtester::ChooseSwitch(const SceneGame& scene, const RouteMap& routes,
                                 const std::function<int(Object*)>& landing) const {
    float speed = scene.GetLevel().GetCrateSpeed();
    // By slot, so that ties are broken the same way in every run.
    std::map<int, Wish> wishes;
    for (Object* object : scene.GetDrawList()) {
        if (object->type != Object::CRATE || object->link == nullptr) continue;
        Crate& crate = static_cast<Crate&>(*object);
        zel::Vector2f way = crate.link->position - crate.position;
        float distance = way.Length();
        int slot = SlotOf(routes, *crate.link);
        for (int cells = 0; cells < routes.SlotCount() && slot != RouteMap::OFF_BELTS; ++cells) {
            Object* cell = routes.CellAt(slot);
            if (cell->type == Object::CONVEYOR && static_cast<Conveyor*>(cell)->switchable) {
                // A crate that will be past the switch before the model can
                // act is left to its luck; one held up in a queue is not.
                // A choice made now lands after the landing time less one
                // move of the board.
                int steps = landing ? landing(cell) : 0;
                float reach = steps > 0 ? speed * static_cast<float>(steps - 1) : 0.0f;
                if (distance > 0.0f && distance < reach) break;
                int turn = routes.BestTurn(slot, crate.color);
                if (turn == RouteMap::NO_ROUTE) break;
                bool flip = turn != static_cast<Conveyor*>(cell)->GetCurDirection();
                auto known = wishes.find(slot);
                if (known == wishes.end() || distance < known->second.distance) wishes[slot] = {cell, distance, flip};
                break;
            }
            std::vector<int> exits = routes.ExitDirections(slot);
            if (exits.empty()) break;
            slot = routes.Next(slot, exits.front());
            distance += 1.0f;
        }
    }
    Object* chosen = nullptr;
    float nearest = 0.0f;
    for (const auto& wish : wishes) {
        if (!wish.second.flip) continue;
        if (chosen == nullptr || wish.second.distance < nearest) {
            chosen = wish.second.conveyor;
            nearest = wish.second.distance;
        }
    }
    return chosen;
}

// A touch on the switch's own point of the screen, held for one step.
void Playtester::Touch(SceneGame& scene, Object& conveyor) {
    zel::Vector2f place = scene.TransformMapToScreen(conveyor.position);
    PushMouse(SDL_MOUSEMOTION, static_cast<int>(place.x + 0.5f), static_cast<int>(place.y + 0.5f));
    PushMouse(SDL_MOUSEBUTTONDOWN, 0, 0);
    holding = true;
    stepsSinceTouch = 0;
}

void Playtester::StepOnce() {
    zel::Application::GetInstance()->PhysicsStep();
    ++stepsSinceTouch;
}

// Ends the level's play: no scene change that the level asked for is left
// waiting, and the pointer is up.
void Playtester::Leave() {
    if (holding) PushMouse(SDL_MOUSEBUTTONUP, 0, 0);
    holding = false;
    target = nullptr;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    ReleaseAll();
    PushMouse(SDL_MOUSEBUTTONUP, 0, 0);
    zel::Application::GetInstance()->ProcessSystemEvents();
    DropEvents(zel::RECEIVER_APPLICATION);
    DropEvents(zel::RECEIVER_GAME);
    DropEvents(zel::RECEIVER_HIGHSCORE);
    game->SetProgressFile(Progress::FILE_NAME);
}
