#include "game/Board.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "game/BoardGeometry.h"
#include "game/Conveyor.h"
#include "game/Gate.h"
#include "game/ObjectHeight.h"
#include "game/Truck.h"

namespace {
// How far an empty truck drives out before it waits for its next load.
const float kTruckWayOut = 7.0f;
}

// ---- Laying out and clearing ----

void Board::Load(Level loaded) {
    Clear();
    level = std::move(loaded);
    for (Object* object : level.objects) {
        if (object == nullptr) continue;
        drawList.push_back(object);
        if (object->type == Object::GATE)
            AddGateParts(*object);
        else if (object->type == Object::CONVEYOR && static_cast<Conveyor*>(object)->switchable)
            switches.push_back(object);
    }
}

void Board::AddGateParts(Object& gate) {
    const zel::Vector2f& at = gate.position;
    AddGatePart(std::make_unique<Gate>(at.x, at.y, gate.direction, gate.color, true));
    AddGatePart(std::make_unique<Conveyor>(at.x, at.y, gate.direction, false, true));
}

void Board::AddGatePart(std::unique_ptr<Object> part) {
    drawList.push_back(part.get());
    gateParts.push_back(std::move(part));
}

void Board::Clear() {
    drawList.clear();
    switches.clear();
    crates.clear();
    gateParts.clear();
    level = Level();
    moves = Moves();
}

// ---- The step ----

Board::Moves Board::Step() {
    level.Update();
    Walk();
    return TakeMoves();
}

Board::Moves Board::TakeMoves() {
    Moves taken = std::move(moves);
    moves = Moves();
    return taken;
}

// Moves every crate and truck, then lets each object handled sink towards
// the front of the list as far as its depth key asks: one insertion pass per
// step keeps the list in drawing order. Crates that trucks put down during
// the walk are walked too.
void Board::Walk() {
    auto it = drawList.begin();
    while (it != drawList.end()) {
        Object* object = *it;
        if (object->type == Object::CRATE && DoCrate(static_cast<Crate&>(*object))) {
            it = drawList.erase(it);
            RemoveCrate(object);
            continue;
        }
        if (object->type == Object::TRUCK) DoTruck(static_cast<Truck&>(*object));
        auto next = std::next(it);
        SortTowardsFront(it);
        it = next;
    }
}

void Board::RemoveCrate(const Object* crate) {
    crates.remove_if([crate](const Crate& c) { return &c == crate; });
}

void Board::SortTowardsFront(std::list<Object*>::iterator it) {
    float key = SortKey(**it);
    auto place = it;
    while (place != drawList.begin() && SortKey(**std::prev(place)) > key) --place;
    if (place != it) drawList.splice(place, drawList, it);
}

float Board::SortKey(const Object& object) const {
    float height = ObjectHeight[object.type];
    return BoardGeometry::GetDistanceSQ(object.position, SORT_POINT) + height * height;
}

// ---- The end of a level ----

bool Board::HasCratesOnBoard() const { return !crates.empty(); }

bool Board::IsCleared() const {
    return level.amountOfTrucks <= 0 && !HasCratesOnBoard() && !HasTruckStillUnloading();
}

// A truck at its dock with crates left and a cell to put them on still has
// work to do, even when no truck is coming back.
bool Board::HasTruckStillUnloading() const {
    for (Object* object : drawList) {
        if (object->type != Object::TRUCK) continue;
        Truck& truck = static_cast<Truck&>(*object);
        if (truck.docked && truck.cratesLeft > 0 && FrontCell(truck.dock, truck.direction) != nullptr)
            return true;
    }
    return false;
}

// ---- The switches ahead of the crates ----

namespace {
// How far a crate rides to the first switch on its way, or -1 when it meets
// none before a gate or the end of the belts.
float WayToNextSwitch(const Level& level, const Crate& crate, Object** reached) {
    const Object* cell = crate.link;
    float way = sqrtf(BoardGeometry::GetDistanceSQ(crate.position, cell->position));
    for (size_t cells = 0; cells <= level.objects.size(); ++cells) {
        if (cell->type == Object::CONVEYOR && static_cast<const Conveyor*>(cell)->switchable) {
            *reached = const_cast<Object*>(cell);
            return way;
        }
        if (cell->type == Object::GATE) return -1.0f;
        int direction = cell->type == Object::CONVEYOR ? static_cast<const Conveyor*>(cell)->GetCurDirection()
                                                       : cell->direction;
        int x = static_cast<int>(cell->position.x) + Object::StepX(direction);
        int y = static_cast<int>(cell->position.y) + Object::StepY(direction);
        cell = level.GetObjectAt(x, y);
        if (cell == nullptr) return -1.0f;
        way += 1.0f;
    }
    return -1.0f;
}
}

std::vector<Object*> Board::SwitchesInArrivalOrder() const {
    std::vector<std::pair<float, Object*>> nearest;  // in switch-list order
    for (Object* conveyor : switches) nearest.push_back({-1.0f, conveyor});
    for (const Crate& crate : crates) {
        if (crate.link == nullptr) continue;
        Object* reached = nullptr;
        float way = WayToNextSwitch(level, crate, &reached);
        if (way < 0.0f) continue;
        for (auto& entry : nearest)
            if (entry.second == reached && (entry.first < 0.0f || way < entry.first)) entry.first = way;
    }
    std::vector<std::pair<float, Object*>> ahead;
    for (const auto& entry : nearest)
        if (entry.first >= 0.0f) ahead.push_back(entry);
    std::stable_sort(ahead.begin(), ahead.end(),
                     [](const std::pair<float, Object*>& a, const std::pair<float, Object*>& b) { return a.first < b.first; });
    std::vector<Object*> order;
    for (const auto& entry : ahead) order.push_back(entry.second);
    return order;
}

// ---- Crates ----

// The neighbour cell of the cell under place, in a direction.
Object* Board::FrontCell(const zel::Vector2f& place, int direction) const {
    int x = static_cast<int>(place.x);
    int y = static_cast<int>(place.y);
    return level.GetObjectAt(x + Object::StepX(direction), y + Object::StepY(direction));
}

// A crate travels the current crate speed along the belts, cell by cell; it
// always holds one claim, on the cell it heads for or, while the way ahead
// is taken, on the cell it stands on.
bool Board::DoCrate(Crate& crate) {
    if (crate.link == nullptr) return true;
    float budget = level.GetCrateSpeed();
    // However fast it is, a crate crosses each cell of the grid at most once
    // a step; beyond that it would only be circling a loop.
    size_t cellsLeft = level.objects.size() + 1;
    while (budget > 0.0f) {
        if (cellsLeft-- == 0) break;
        Object& target = *crate.link;
        float distanceSQ = BoardGeometry::GetDistanceSQ(crate.position, target.position);
        if (distanceSQ > budget * budget) {
            zel::Vector2f way = target.position - crate.position;
            crate.position += way / sqrtf(distanceSQ) * budget;
            break;
        }
        if (ArriveAt(crate, target, budget)) return true;
    }
    return false;
}

// The crate reaches a cell: it is delivered, runs off the belts, waits, or
// claims the next cell and goes on with what is left of its budget. True
// when the crate is gone.
bool Board::ArriveAt(Crate& crate, Object& target, float& budget) {
    float distance = sqrtf(BoardGeometry::GetDistanceSQ(crate.position, target.position));
    crate.position = target.position;
    if (target.type == Object::GATE) {
        Deliver(crate, target);
        return true;
    }
    if (target.type == Object::CONVEYOR)
        crate.direction = static_cast<Conveyor&>(target).GetCurDirection();
    else
        crate.direction = target.direction;
    Object* next = FrontCell(crate.position, crate.direction);
    if (next == nullptr) {
        target.link = nullptr;
        return true;
    }
    if (next->link != nullptr) {
        budget = 0.0f;
        return false;
    }
    target.link = nullptr;
    next->link = &crate;
    crate.link = next;
    budget -= distance;
    if (next->type == Object::CONVEYOR && static_cast<Conveyor*>(next)->switchable) {
        int slot = level.GetIndex(static_cast<int>(next->position.x), static_cast<int>(next->position.y));
        if (crate.visitedSwitches.insert(slot).second) crate.score += SWITCH_POINTS;
    }
    return false;
}

// A right crate throws points / 8 + 4 stars.
void Board::Deliver(Crate& crate, Object& gate) {
    Delivery delivery{crate.color, gate.color, crate.color == gate.color, static_cast<int>(crate.score),
                      crate.position, {}};
    if (delivery.right) {
        unsigned int count = crate.score / 8 + 4;
        for (unsigned int i = 0; i < count; ++i) {
            float vx = (rand() % 10 - 5) / 2.0f;
            float vy = (rand() % 10 - 5) / 2.0f;
            int delay = rand() % 40;
            delivery.stars.push_back(StarThrow{zel::Vector2f(vx, vy), delay});
        }
    }
    moves.deliveries.push_back(std::move(delivery));
    gate.link = nullptr;
    crate.link = nullptr;
}

// ---- Trucks ----

void Board::DoTruck(Truck& truck) {
    if (truck.docked && truck.cratesLeft > 0)
        Unload(truck);
    else if (truck.cratesLeft < 1 || truck.waitCountdown > 0 || level.amountOfTrucks < 1)
        LeaveOrWait(truck);
    else
        Arrive(truck);
}

// At the dock a truck puts a crate on the cell in front of it whenever its
// countdown has run out and the cell is free. With no gate colour to paint
// crates in, its load is empty.
void Board::Unload(Truck& truck) {
    truck.engineSoundPlayed = false;
    if (level.colors.empty()) {
        truck.cratesLeft = 0;
        return;
    }
    bool atDock = truck.position.x == truck.dock.x && truck.position.y == truck.dock.y;
    if (truck.crateCountdown <= 0 && atDock) {
        Object* front = FrontCell(truck.dock, truck.direction);
        if (front != nullptr && front->link == nullptr) {
            truck.cratesLeft -= 1;
            truck.crateCountdown = truck.crateInterval;
            crates.emplace_back(truck.dock.x, truck.dock.y, truck.direction, level.GetRandomColor(), 0);
            Crate& crate = crates.back();
            drawList.push_back(&crate);
            crate.link = front;
            front->link = &crate;
            moves.cratesUnloaded += 1;
        }
    }
    truck.crateCountdown -= 1;
}

// An empty truck drives back the way it came and stops 7 tiles out; there it
// waits, and each time a wait ends it uses up one truck return of the level.
void Board::LeaveOrWait(Truck& truck) {
    if (truck.waitCountdown <= 0) {
        if (truck.direction == 0) {
            truck.position.x -= truck.speed;
            if (truck.position.x <= truck.dock.x - kTruckWayOut && truck.position.y == truck.dock.y) {
                truck.waitCountdown = truck.delay;
                truck.position = zel::Vector2f(truck.dock.x - kTruckWayOut, truck.dock.y);
            }
        } else {
            truck.position.y -= truck.speed;
            if (truck.position.x == truck.dock.x && truck.position.y >= truck.dock.y + kTruckWayOut) {
                truck.waitCountdown = truck.delay;
                truck.position = zel::Vector2f(truck.dock.x, truck.dock.y + kTruckWayOut);
            }
        }
        if (!truck.engineSoundPlayed) {
            truck.engineSoundPlayed = true;
            moves.trucksDriving += 1;
        }
    } else if (level.amountOfTrucks > 0) {
        truck.waitCountdown -= 1;
        if (truck.waitCountdown == 0) {
            truck.cratesLeft = truck.cratesPerLoad;
            truck.docked = false;
            truck.engineSoundPlayed = false;
            level.amountOfTrucks -= 1;
        }
    }
}

void Board::Arrive(Truck& truck) {
    if (truck.direction == 0)
        truck.position.x += truck.speed;
    else
        truck.position.y += truck.speed;
    if (!truck.engineSoundPlayed) {
        truck.engineSoundPlayed = true;
        moves.trucksBacking += 1;
    }
    if (truck.position.x >= truck.dock.x && truck.position.y <= truck.dock.y) {
        truck.docked = true;
        truck.position = truck.dock;
    }
}
