#pragma once

namespace zel {

class RenderWindow;

// A set of buttons, with the touch screen or without it, read once per
// press. The latch is closed while a press that was seen is still held, and
// open once a step has come with none of the set held.
//
// Most scenes look once a step: TakePress. A scene that acts on several
// buttons of the set in one step asks IsOpen, then Remember at the step's
// end; one whose press counts only when it was acted on closes the latch
// itself (Close) and opens it when the set is let go (OpenIfReleased).
class ButtonLatch {
public:
    // keys: bits of Key::Code. A latch that starts closed does not count a
    // press held when it starts until it has been let go.
    ButtonLatch(int keys, bool touch, bool closed = true);
    virtual ~ButtonLatch();

    // Whether any of the set is held in this step.
    bool IsAnyHeld(RenderWindow& window) const;
    // Whether any of these keys is held in this step, the latch open.
    bool IsPressed(RenderWindow& window, int someKeys) const;
    // True when any of the set is held in this step after a step with none
    // of it held. Remembers this step: call it once a step.
    bool TakePress(RenderWindow& window);

    bool IsOpen() const;
    // Closed when any of the set is held in this step, open otherwise.
    void Remember(RenderWindow& window);
    void Close();
    void Open();
    void OpenIfReleased(RenderWindow& window);

private:
    int keys;
    bool touch;
    bool closed;
};

} // namespace zel
