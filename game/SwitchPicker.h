#pragma once

#include <list>
#include <vector>

#include "engine/Vector2f.h"

class Object;

namespace zel {
class RenderWindow;
}

// Picking the switchable conveyors: by touch, the one nearest to the touch,
// and by the direction buttons, a key cursor that hops from switch to switch.
class SwitchPicker {
public:
    // The switches are the board's and must outlive the picker.
    explicit SwitchPicker(const std::list<Object*>& switches);

    // No cursor, nothing gathered, and a first press acts at once.
    void Reset(int repeatSteps);
    // A touch drops the cursor.
    void Drop() { selected = nullptr; }
    // Counts one step, paused or not.
    void Tick() { ++cursorTimer; }

    // A press opens a window of `gatherSteps` in which buttons pressed
    // together make a diagonal; the cursor then moves once, and a held
    // button moves it again once `repeatSteps` have passed.
    void MoveCursor(zel::RenderWindow& window, int gatherSteps, int repeatSteps);

    // The quick cursor: to the first switch of the order, or, when the
    // cursor already stands on one of them, to the one after it (round to
    // the first again). An empty order leaves the cursor where it is.
    void JumpAlong(const std::vector<Object*>& order);

    // The switchable conveyor nearest to a touch, within 30 pixels.
    Object* FindClickedObject(const zel::Vector2f& point) const;
    // The switchable conveyor the key cursor moves to from current in the
    // board direction dir (a unit vector); the first one when current is null.
    Object* FindNeighborObject(Object* current, const zel::Vector2f& dir) const;

    Object* GetSelected() const { return selected; }

private:
    const std::list<Object*>& switches;
    Object* selected = nullptr;
    int cursorTimer = 0;
    zel::Vector2f cursorDirection;
};
