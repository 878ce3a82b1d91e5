#include "devtools/Playtester.h"

#include <SDL.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "game/Conveyor.h"
#include "game/Crate.h"
#include "devtools/RouteMap.h"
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

Playtester::Result Playtester::Play(const std::string& folder, int number, unsigned int seed, int stepLimit) {
    zel::Application& app = *zel::Application::GetInstance();
    zel::EventManager& events = *zel::EventManager::GetInstance();
    srand(seed);
    game->SetLevelFolder(folder);
    events.PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeLevelEvent(number));
    events.PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeScoreEvent(0));
    app.SetScene("game");
    Result result = {false, false, 0, 0, 0, 0};
    stepsSinceTouch = REACTION_STEPS;
    holding = false;
    if (game->GetLevel().objects.empty()) {
        Leave();
        return result;
    }
    result.loaded = true;
    RouteMap routes(game->GetLevel());
    // Counted here, not by the level: a touch that pauses the game by mistake
    // must not keep the bot playing for ever.
    for (int step = 0; step < stepLimit && !game->IsFinished(); ++step) {
        if (holding) {
            PushMouse(SDL_MOUSEBUTTONUP, 0, 0);
            holding = false;
        } else if (stepsSinceTouch >= REACTION_STEPS) {
            Object* chosen = ChooseSwitch(*game, routes);
            if (chosen != nullptr) {
                Touch(*game, *chosen);
                ++result.touches;
            }
        }
        if (beforeStep) beforeStep(step + 1);
        StepOnce();
        if (afterStep) afterStep(step + 1);
    }
    result.cleared = game->IsFinished() && game->HasWon();
    result.livesLost = game->GetLivesLost();
    result.score = game->GetScore();
    result.steps = game->GetLevel().stepCount;
    Leave();
    return result;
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
    Result nothing = {false, false, 0, 0, 0, 0};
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
Object* Playtester::ChooseSwitch(const SceneGame& scene, const RouteMap& routes) const {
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
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    PushMouse(SDL_MOUSEBUTTONUP, 0, 0);
    zel::Application::GetInstance()->ProcessSystemEvents();
    DropEvents(zel::RECEIVER_APPLICATION);
    DropEvents(zel::RECEIVER_GAME);
    DropEvents(zel::RECEIVER_HIGHSCORE);
}
