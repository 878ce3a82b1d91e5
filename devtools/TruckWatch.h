#pragma once

#include <list>
#include <map>
#include <set>

class Object;
class Truck;

// Watches the trucks of a board from step to step for a truck that is
// backing up to its dock, in sight, with its load when the level's truck
// returns run out: it turns back still loaded, or the level is cleared
// while it comes. Players read it as a glitch.
class TruckWatch {
public:
    // Looks at every truck of the draw list once, with the level's truck
    // returns still to come; call after every step.
    void Look(const std::list<Object*>& drawList, int returnsLeft);
    // Loaded trucks that turned back within sight of their docks so far.
    int TurnedBack() const { return turnedBack; }

    // How near to its dock (in tiles) a truck is in sight.
    static constexpr float IN_SIGHT = 5.0f;

private:
    struct Seen {
        float distance;  // tiles from its dock
        bool arriving;
    };
    std::map<const Truck*, Seen> seen;
    std::set<const Truck*> turned;
    int turnedBack = 0;
};
