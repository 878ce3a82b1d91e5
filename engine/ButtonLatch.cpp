/*
 * Turns the window's held buttons into single presses by means of one flag, closed, which carries
 * the answer from one step to the next.
 */
#include "engine/ButtonLatch.h"

#include "engine/Key.h"
#include "engine/RenderWindow.h"

namespace zel {

ButtonLatch::ButtonLatch(int keys, bool touch, bool closed) : keys(keys), touch(touch), closed(closed) {}

ButtonLatch::~ButtonLatch() {}

bool ButtonLatch::IsAnyHeld(RenderWindow& window) const {
    return (touch && window.IsMouseButtonDown()) || window.IsKeyDown(static_cast<Key::Code>(keys));
}

bool ButtonLatch::IsPressed(RenderWindow& window, int someKeys) const {
    return !closed && window.IsKeyDown(static_cast<Key::Code>(someKeys));
}

// The old flag is saved because Remember overwrites it. For steps with the set up, down, down, up,
// down, an open latch answers false, true, false, false, true.
bool ButtonLatch::TakePress(RenderWindow& window) {
    bool wasClosed = closed;
    Remember(window);
    return closed && !wasClosed;
}

bool ButtonLatch::IsOpen() const { return !closed; }
void ButtonLatch::Remember(RenderWindow& window) { closed = IsAnyHeld(window); }
void ButtonLatch::Close() { closed = true; }
void ButtonLatch::Open() { closed = false; }

void ButtonLatch::OpenIfReleased(RenderWindow& window) {
    if (!IsAnyHeld(window)) closed = false;
}

} // namespace zel
