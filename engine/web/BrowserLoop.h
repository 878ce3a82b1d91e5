#pragma once

namespace zel {

// The main loop in a web browser, which must get control back after every
// pass: the browser calls a pass of the application's loop from a timer,
// twenty-five times a second. When the game ends the window closes and the page
// is told (Module.onGameEnd). While the page is hidden the game's clock
// stands still (BrowserClock).
//
// For the page's own tests the loop can be held: the clock no longer moves
// the game, which then runs exactly the steps it is asked for.
class BrowserLoop {
public:
    // Does not return: the browser takes over.
    static void Run();
    static void Hold();
    // Runs that many physics steps, then draws one frame. Only while held.
    static void RunSteps(int steps);

private:
    static void Pass();
    BrowserLoop() = delete;
};

} // namespace zel
