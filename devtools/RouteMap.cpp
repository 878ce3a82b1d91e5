/*
 * Turns a level's board into a graph of slots and answers where crates can go on it. The
 * constructor collects the trucks, floods the board from their front cells to learn what crates
 * can reach, then works back from the gates to get distances per colour and to learn which cells
 * have a way out. These results are stored once, so changes to the board's layout afterwards are
 * not seen. Switches count with both exits whatever their setting, so turning one does not make
 * the results stale.
 */
#include "devtools/RouteMap.h"

#include <climits>

#include "game/Conveyor.h"
#include "game/Level.h"
#include "game/Object.h"
#include "game/Truck.h"

// FindTrucks has to run first, since the fronts that start the flood come from its list.
RouteMap::RouteMap(const Level& level) : level(level) {
    FindTrucks();
    std::vector<int> fronts;
    for (Truck* truck : trucks)
        if (FrontOf(*truck) != OFF_BELTS) fronts.push_back(FrontOf(*truck));
    reached = Spread(fronts);
    MeasureToGates();
}

// An empty cell gives OFF_BELTS just as a missing one does, so callers cannot tell a gap in the
// board from its edge.
int RouteMap::SlotOf(int x, int y) const {
    if (level.GetObjectAt(x, y) == nullptr) return OFF_BELTS;
    return level.GetIndex(x, y);
}

Object* RouteMap::CellAt(int slot) const {
    if (slot < 0 || slot >= SlotCount()) return nullptr;
    return level.objects[static_cast<size_t>(slot)];
}

int RouteMap::SlotCount() const { return static_cast<int>(level.objects.size()); }

std::vector<int> RouteMap::ExitDirections(int slot) const {
    Object* cell = CellAt(slot);
    if (cell == nullptr) return {};
    if (cell->type == Object::CONVEYOR) {
        Conveyor& conveyor = static_cast<Conveyor&>(*cell);
        // Both sideways exits, never straight on: a switch of direction 0 leads to 1 and 3. The
        // current setting is left out on purpose of this answer, which describes possible ways.
        if (conveyor.switchable) return {(conveyor.direction + 1) % 4, (conveyor.direction + 3) % 4};
        return {conveyor.direction};
    }
    if (cell->type == Object::TRUCK) return {cell->direction};
    // Gates have no exits, so floods and distances end there and no route runs through a gate to
    // another one.
    return {};
}

// Does not test that the direction is one of the slot's exits; callers take it from
// ExitDirections.
int RouteMap::Next(int slot, int direction) const {
    Object* cell = CellAt(slot);
    if (cell == nullptr) return OFF_BELTS;
    int x = static_cast<int>(cell->position.x);
    int y = static_cast<int>(cell->position.y);
    return SlotOf(x + Object::StepX(direction), y + Object::StepY(direction));
}

// Starts from the dock and not from the truck's position or its own cell, which may both lie
// elsewhere.
int RouteMap::FrontOf(const Truck& truck) const {
    int x = static_cast<int>(truck.dock.x) + Object::StepX(truck.direction);
    int y = static_cast<int>(truck.dock.y) + Object::StepY(truck.direction);
    return SlotOf(x, y);
}

void RouteMap::FindTrucks() {
    for (Object* cell : level.objects)
        if (cell != nullptr && cell->type == Object::TRUCK) trucks.push_back(static_cast<Truck*>(cell));
}

std::vector<bool> RouteMap::Spread(const std::vector<int>& starts) const {
    std::vector<bool> seen(static_cast<size_t>(SlotCount()), false);
    std::vector<int> open;
    for (int start : starts) {
        if (start == OFF_BELTS || seen[static_cast<size_t>(start)]) continue;
        // Slots are marked when pushed, not when popped, so each enters the list at most once and
        // loops of belts come to an end.
        seen[static_cast<size_t>(start)] = true;
        open.push_back(start);
    }
    while (!open.empty()) {
        int slot = open.back();
        open.pop_back();
        for (int direction : ExitDirections(slot)) {
            int next = Next(slot, direction);
            if (next == OFF_BELTS || seen[static_cast<size_t>(next)]) continue;
            seen[static_cast<size_t>(next)] = true;
            open.push_back(next);
        }
    }
    return seen;
}

std::vector<bool> RouteMap::ReachedFrom(const Truck& truck) const { return Spread({FrontOf(truck)}); }

// Distances grow outwards from the gates until nothing changes: the grid is
// small, and loops settle because a distance only ever shrinks.
void RouteMap::MeasureToGates() {
    size_t slots = static_cast<size_t>(SlotCount());
    // Indexed by colour, then by slot; a gate is at distance 0 for its own colour only.
    toGate.assign(GameColor::COUNT, std::vector<int>(slots, NO_ROUTE));
    leaves.assign(slots, false);
    for (size_t slot = 0; slot < slots; ++slot) {
        Object* cell = level.objects[slot];
        if (cell == nullptr) continue;
        if (cell->type == Object::GATE) {
            toGate[cell->color][slot] = 0;
            leaves[slot] = true;
        }
    }
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t slot = 0; slot < slots; ++slot) {
            for (int direction : ExitDirections(static_cast<int>(slot))) {
                int next = Next(static_cast<int>(slot), direction);
                // The OFF_BELTS test must stay first, as it keeps that marker from being used as
                // an index. One exit that runs off the belts or leads to a leaving cell is enough.
                if (!leaves[slot] && (next == OFF_BELTS || leaves[static_cast<size_t>(next)])) {
                    leaves[slot] = true;
                    changed = true;
                }
                if (next == OFF_BELTS) continue;
                for (std::vector<int>& distance : toGate) {
                    int via = distance[static_cast<size_t>(next)];
                    // NO_ROUTE is a marker and not a length, so it is filtered out before any
                    // arithmetic. With belts 39 and 40 leading to a gate at 41, the first pass
                    // gives 40 the distance 1, the second gives 39 the distance 2, and the third
                    // changes nothing.
                    if (via == NO_ROUTE) continue;
                    int& here = distance[slot];
                    if (here == NO_ROUTE || via + 1 < here) {
                        here = via + 1;
                        changed = true;
                    }
                }
            }
        }
    }
}

int RouteMap::CellsToGate(int slot, GameColor::ColorType color) const {
    if (slot < 0 || slot >= SlotCount()) return NO_ROUTE;
    return toGate[color][static_cast<size_t>(slot)];
}

// Compares the cells after each exit: distances of 7 and 4 pick the second. On a tie the exit
// listed first wins, and NO_ROUTE comes back when no exit leads to the colour.
int RouteMap::BestTurn(int slot, GameColor::ColorType color) const {
    int best = NO_ROUTE;
    int bestCells = INT_MAX;
    for (int direction : ExitDirections(slot)) {
        int cells = CellsToGate(Next(slot, direction), color);
        if (cells != NO_ROUTE && cells < bestCells) {
            bestCells = cells;
            best = direction;
        }
    }
    return best;
}

// True if the slot can lead to a gate of any colour or off the belts, so it does not promise a
// delivery.
bool RouteMap::CanLeave(int slot) const {
    if (slot < 0 || slot >= SlotCount()) return false;
    return leaves[static_cast<size_t>(slot)];
}
