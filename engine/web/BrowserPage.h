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

private:
    BrowserPage() = delete;
};

} // namespace zel
