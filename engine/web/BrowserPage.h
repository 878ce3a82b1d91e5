#pragma once

namespace zel {

// What the game tells the page it runs on (packaging/web/shell.html).
class BrowserPage {
public:
    // The first picture is up: Module.firstPictureAt, in ms since the page began loading.
    static void FirstPictureShown();
    // The game ended: the page says so.
    static void GameEnded();
    // The page puts its own frame in full screen, or back; the picture stays
    // 320 x 240, scaled by the page. False when the page cannot.
    static bool ToggleFullScreen();
    static bool IsFullScreen();
    // A pad came since the last call (the page's gamepadconnected). Asking
    // the browser for its pads costs a Chromium about 2 % of a core for as
    // long as the page lives, so the game asks only once one has come.
    static bool PadArrived();
    // Milliseconds since the page began loading, less the time it was hidden
    // (document.visibilityState).
    static double ShownMilliseconds();

private:
    BrowserPage() = delete;
};

} // namespace zel
