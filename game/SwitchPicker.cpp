/*
 * Keeps one selected switch, moved by direction buttons or along an arrival order, and finds the
 * switch under a touch. MoveCursor runs on a step counter that Tick advances elsewhere, so a press
 * is gathered over several calls before FindNeighborObject picks the target.
 */
#include "game/SwitchPicker.h"

#include "engine/Key.h"
#include "engine/RenderWindow.h"
#include "game/BoardGeometry.h"
#include "game/Object.h"

namespace {
const float kPickRadiusSQ = 900.0f;  // 30 pixels
const float kNoNeighbor = 99999.0f;
// Just under the cosine of 45 degrees (0.7071), so a switch exactly on the cone's edge still
// counts.
const float kConeCosine = 0.7f;
const float kHalfSqrt2 = 0.70710677f;
}

SwitchPicker::SwitchPicker(const std::list<Object*>& switches) : switches(switches) {}

void SwitchPicker::Reset(int repeatSteps) {
    selected = nullptr;
    cursorTimer = repeatSteps;
    cursorDirection = zel::Vector2f(0.0f, 0.0f);
}

void SwitchPicker::MoveCursor(zel::RenderWindow& window, int gatherSteps, int repeatSteps) {
    // With 6 and 20 steps, buttons are read at 0 to 5 and again from 21; between them a held
    // button is ignored.
    if (cursorTimer < gatherSteps || cursorTimer > repeatSteps) {
        if (window.IsKeyDown(zel::Key::Right)) cursorDirection.x = 1.0f;
        if (window.IsKeyDown(zel::Key::Left)) cursorDirection.x = -1.0f;
        if (window.IsKeyDown(zel::Key::Down)) cursorDirection.y = 1.0f;
        if (window.IsKeyDown(zel::Key::Up)) cursorDirection.y = -1.0f;
    }
    bool pressed = cursorDirection.x != 0.0f || cursorDirection.y != 0.0f;
    if (cursorTimer > repeatSteps && pressed) cursorTimer = 0;
    // Equality makes the move happen once per press, as the counter passes this value.
    if (cursorTimer == gatherSteps) {
        // The screen's axes turned into the board's.
        zel::Vector2f onBoard(kHalfSqrt2 * (cursorDirection.x - cursorDirection.y),
                              kHalfSqrt2 * (cursorDirection.x + cursorDirection.y));
        // A diagonal press gives length 1.41, and the cone test needs a unit vector.
        onBoard.Normalize();
        selected = FindNeighborObject(selected, onBoard);
        cursorDirection = zel::Vector2f(0.0f, 0.0f);
    }
}

void SwitchPicker::JumpAlong(const std::vector<Object*>& order) {
    if (order.empty()) return;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] != selected) continue;
        selected = order[(i + 1) % order.size()];
        return;
    }
    selected = order.front();
}

Object* SwitchPicker::FindClickedObject(const zel::Vector2f& point) const {
    float best = kPickRadiusSQ;
    Object* found = nullptr;
    for (Object* conveyor : switches) {
        zel::Vector2f place = BoardGeometry::TransformMapToScreen(conveyor->position);
        float distance = BoardGeometry::GetDistanceSQ(place, point);
        // Strictly less: a switch exactly 30 pixels away is missed, and the earlier of two equals
        // wins.
        if (distance < best) {
            best = distance;
            found = conveyor;
        }
    }
    return found;
}

// Within a cone of about 45 degrees around dir, one tile of distance weighs
// as much as 0.1 of the cosine of the angle.
Object* SwitchPicker::FindNeighborObject(Object* current, const zel::Vector2f& dir) const {
    if (current == nullptr) return switches.empty() ? nullptr : switches.front();
    float best = kNoNeighbor;
    // With nothing inside the cone the cursor stays put.
    Object* found = current;
    for (Object* conveyor : switches) {
        if (conveyor == current) continue;
        zel::Vector2f way = conveyor->position - current->position;
        // Taken before Normalize, which reduces the length to 1.
        float length = way.Length();
        way.Normalize();
        float dot = way.Dot(dir);
        if (dot <= kConeCosine) continue;
        // Three tiles straight ahead weigh 3; two tiles at cosine 0.8 weigh 4 and lose.
        float weight = (1.0f - dot) * 10.0f + length;
        if (weight < best) {
            best = weight;
            found = conveyor;
        }
    }
    return found;
}
