#pragma once

#include <functional>
#include <string>
#include <vector>

class Object;
class RouteMap;
class SceneGame;

// A player that plays one level through the real game scene: it watches the
// board (the crates, their colours, the switches) and flips a switch when
// the crate coming to it next needs the other turn to reach a gate of its
// colour. It drives the game only through input events and full physics
// steps of the application, whose window must be open.
//
// Three kinds of player:
// - the bot touches a switch the moment it decides, then waits at least the
//   reaction time before the next touch: it proves a level can be won;
// - the touch model decides, waits the reaction time, then touches the
//   switch it chose without a second look; crates that will be past their
//   switch by then are left to their luck;
// - the pad model decides, waits the reaction time, then walks the key
//   cursor to the switch at a person's pace (arrow presses, or the L button's
//   jump to the switch the next crate reaches) and presses the action button.
// The longest reaction time at which a model still clears a level is that
// level's reaction budget.
class Playtester {
public:
    // PAD_ARROWS is the pad model without the quick-cursor button.
    enum Hand { BOT, TOUCH, PAD, PAD_ARROWS };

    struct Result {
        bool loaded;      // the level file gave a board
        bool cleared;     // the level ended cleared
        int livesLost;
        int score;
        int steps;        // game steps played until the level ended
        int touches;      // switches flipped
        int trucksTurnedBack;  // loaded trucks that drove off again in sight
    };

    // Steps between two touches of the bot: 0.2 s at 100 steps per second.
    static const int REACTION_STEPS = 20;
    // The pad model presses a button every quarter of a second, holding it
    // a tenth.
    static const int PRESS_STEPS = 25;
    static const int HOLD_STEPS = 10;
    // Presses the pad model tries before it gives a switch up.
    static const int MOST_PRESSES = 8;

    explicit Playtester(Hand hand = BOT, int reactionSteps = REACTION_STEPS);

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
    // The switch to flip, or null. A model leaves out crates that will be
    // past their switch when its action there lands, `landing` steps from
    // now; the bot (no landing given) acts at once.
    Object* ChooseSwitch(const SceneGame& scene, const RouteMap& routes,
                         const std::function<int(Object*)>& landing) const;
    int PressesTo(const SceneGame& scene, Object* conveyor) const;
    void PlayBot(SceneGame& scene, const RouteMap& routes, Result& result);
    void PlayTouchModel(SceneGame& scene, const RouteMap& routes, Result& result);
    void PlayPadModel(SceneGame& scene, const RouteMap& routes, Result& result);
    void PressPadButtons(SceneGame& scene, Result& result);
    void Touch(SceneGame& scene, Object& conveyor);
    void Hold(const std::vector<int>& keys);
    void ReleaseAll();
    void StepOnce();
    void Leave();

    Hand hand;
    int reactionSteps;
    bool useQuickCursor;
    int stepsSinceTouch = REACTION_STEPS;
    bool holding = false;
    // A model's plan: the switch it chose and the steps until it acts.
    Object* target = nullptr;
    int waitSteps = 0;
    int presses = 0;
    int pressTimer = 0;
    std::vector<int> heldKeys;
};
