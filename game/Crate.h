#pragma once

#include <set>

#include "game/Object.h"

// A crate travelling the belts towards a gate.
class Crate : public Object {
public:
    Crate(float x, float y, int direction, GameColor::ColorType color, unsigned int score);

    // The points it carries: 25 for every different switchable conveyor it
    // moved onto.
    unsigned int score;
    // Grid slots of the switchable conveyors already counted.
    std::set<int> visitedSwitches;
};
