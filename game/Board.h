#pragma once

#include <list>
#include <memory>
#include <vector>

#include "engine/Vector2f.h"
#include "game/Crate.h"
#include "game/GameColor.h"
#include "game/Level.h"

class Object;
class Truck;

// The board's rules: the level's grid, the crates on it and the trucks that
// bring them. A step moves every crate and truck once and tells what came of
// it; scoring, lives, stars and sounds are the scene's business.
//
// The board keeps its pieces in drawing order (the draw list): the grid's
// objects, the gates' decorative halves and the crates.
class Board {
public:
    // The start of one score star's flight, rolled as its crate goes in.
    struct StarThrow {
        zel::Vector2f velocity;
        int delay;
    };

    // A crate that went into a gate.
    struct Delivery {
        GameColor::ColorType crateColor;
        GameColor::ColorType gateColor;
        bool right;               // into a gate of its own colour
        int points;               // what the crate carried
        zel::Vector2f position;   // the gate, in board tiles
        // A right delivery's burst of stars. They are rolled on the spot, so
        // that the random draws keep the order of the board's events.
        std::vector<StarThrow> stars;
    };

    // What happened on the board since the last time it was asked.
    struct Moves {
        std::vector<Delivery> deliveries;
        int cratesUnloaded = 0;
        int trucksBacking = 0;    // trucks that started backing up to their docks
        int trucksDriving = 0;    // empty trucks that started to drive off
    };

    Board() = default;
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Takes over a level's grid and lays out the board; what was on the
    // board before is gone.
    void Load(Level loaded);
    // Empties the board and drops the level.
    void Clear();

    // One game step: the crates speed up, then every crate and truck moves
    // once and the draw list is sorted one pass further.
    Moves Step();
    // One step of a crate: true when it is to be removed (delivered or gone
    // off the belts).
    bool DoCrate(Crate& crate);
    // One step of a truck.
    void DoTruck(Truck& truck);
    // What the crates and trucks did since the last call.
    Moves TakeMoves();

    // The truck returns are used up and nothing is left to deliver.
    bool IsCleared() const;
    bool HasCratesOnBoard() const;
    // The switches the crates on the belts will reach next, the soonest
    // first: every crate follows the belts as the switches stand now up to
    // the first switch on its way, and a switch counts by its nearest crate.
    // Equal ways keep the order of the board's switch list.
    std::vector<Object*> SwitchesInArrivalOrder() const;

    const Level& GetLevel() const { return level; }
    const std::list<Object*>& GetDrawList() const { return drawList; }
    const std::list<Object*>& GetSwitches() const { return switches; }
    const std::list<Crate>& GetCrates() const { return crates; }

    // Points a crate earns for every different switchable conveyor it rides.
    static const unsigned int SWITCH_POINTS = 25;

private:
    void AddGateParts(Object& gate);
    void AddGatePart(std::unique_ptr<Object> part);
    void Walk();
    void RemoveCrate(const Object* crate);
    void SortTowardsFront(std::list<Object*>::iterator it);
    float SortKey(const Object& object) const;

    bool ArriveAt(Crate& crate, Object& target, float& budget);
    void Deliver(Crate& crate, Object& gate);
    Object* FrontCell(const zel::Vector2f& place, int direction) const;
    bool HasTruckStillUnloading() const;
    void Unload(Truck& truck);
    void LeaveOrWait(Truck& truck);
    void Arrive(Truck& truck);

    Level level;
    // Drawn, never part of the grid: a background half and a belt under
    // every gate.
    std::vector<std::unique_ptr<Object>> gateParts;
    std::list<Crate> crates;
    // Every piece above, in drawing order; owns nothing.
    std::list<Object*> drawList;
    std::list<Object*> switches;
    Moves moves;
};
