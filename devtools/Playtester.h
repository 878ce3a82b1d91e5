#pragma once

#include <functional>
#include <string>

class Object;
class RouteMap;
class SceneGame;

// A bot that plays one level through the real game scene, as a player would:
// it watches the board (the crates, their colours, the switches) and touches
// a switch when the crate coming to it next needs the other turn to reach a
// gate of its colour. Between two touches it waits at least the reaction
// time. It drives the game only through input events and full physics steps
// of the application, whose window must be open.
class Playtester {
public:
    struct Result {
        bool loaded;      // the level file gave a board
        bool cleared;     // the level ended cleared
        int livesLost;
        int score;
        int steps;        // game steps played until the level ended
        int touches;      // switches touched
    };

    // Steps between two touches: 0.2 s at 100 steps per second.
    static const int REACTION_STEPS = 20;

    // Plays levels/<number>.lvl of the folder (which ends in '/') with the
    // random generator seeded first, for at most stepLimit physics steps.
    Result Play(const std::string& folder, int number, unsigned int seed, int stepLimit);
    // Plays a level file: <folder>/<n>.lvl as level n of its folder, any
    // other name as level 1 of a scratch folder it is copied to.
    Result PlayFile(const std::string& path, unsigned int seed, int stepLimit);
    // The number the game reads a file as, 0 when its name is no number.
    static int LevelNumberOf(const std::string& path);

    // Called right before every physics step of play, once the bot has
    // made its move, with the number the step will have.
    std::function<void(int)> beforeStep;
    // Called after every physics step of play with the number of steps so far.
    std::function<void(int)> afterStep;

private:
    // The switch to touch now, or null.
    Object* ChooseSwitch(const SceneGame& scene, const RouteMap& routes) const;
    void Touch(SceneGame& scene, Object& conveyor);
    void StepOnce();
    void Leave();

    int stepsSinceTouch = REACTION_STEPS;
    bool holding = false;
};
