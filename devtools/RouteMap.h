#pragma once

#include <vector>

#include "game/GameColor.h"

class Level;
class Object;
class Truck;

// The ways crates can take through a level's grid. A crate that reaches a
// cell leaves it in the direction the cell gives: a fixed conveyor its own,
// a switchable conveyor a left or a right turn, a truck's cell the truck's;
// a gate takes it in. So the road of a crate depends only on the cells it
// reaches and the side each switch is set to.
//
// Cells are named by their grid slot (Level::GetIndex).
class RouteMap {
public:
    // The next cell of a way that leads off the belts.
    static constexpr int OFF_BELTS = -1;
    // No way to the place asked for.
    static constexpr int NO_ROUTE = -1;

    explicit RouteMap(const Level& level);

    int SlotOf(int x, int y) const;
    Object* CellAt(int slot) const;
    int SlotCount() const;

    // The directions in which a crate may leave the cell: one for a fixed
    // conveyor or a truck's cell, two for a switchable conveyor (the left
    // turn first), none for a gate or an empty cell.
    std::vector<int> ExitDirections(int slot) const;
    // The cell a crate leaving slot in a direction heads for, or OFF_BELTS.
    int Next(int slot, int direction) const;
    // The cell a truck puts its crates on, or OFF_BELTS.
    int FrontOf(const Truck& truck) const;

    // The trucks of the grid, in slot order.
    const std::vector<Truck*>& Trucks() const { return trucks; }
    // Every cell some crate can reach, with every switch free to turn: the
    // front cells of the trucks and all that follows them.
    const std::vector<bool>& Reached() const { return reached; }
    // The cells reachable from one truck's front cell.
    std::vector<bool> ReachedFrom(const Truck& truck) const;

    // Cells to cross from slot to a gate of the colour, taking the best turn
    // at every switch; 0 on such a gate, NO_ROUTE when none can be reached.
    int CellsToGate(int slot, GameColor::ColorType color) const;
    // The turn (a direction) a crate of the colour should take at the
    // switchable conveyor in slot to reach its gate soonest, or NO_ROUTE.
    int BestTurn(int slot, GameColor::ColorType color) const;
    // Whether the cell can lead to any gate at all, or to the edge of the
    // belts; false for a cell that keeps crates circling for ever.
    bool CanLeave(int slot) const;

private:
    void FindTrucks();
    std::vector<bool> Spread(const std::vector<int>& starts) const;
    void MeasureToGates();

    const Level& level;
    std::vector<Truck*> trucks;
    std::vector<bool> reached;
    // For each colour, cells to cross from every slot to a gate of it.
    std::vector<std::vector<int>> toGate;
    std::vector<bool> leaves;
};
