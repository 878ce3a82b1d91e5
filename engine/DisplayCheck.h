#pragma once

#include <string>

namespace zel {

// Whether the window SDL opens is one a player can see. Where there is no
// display (over ssh, on a text console, DISPLAY unset or wrong) SDL 2 under
// sdl12-compat quietly takes its off-screen driver: the game would run where
// nobody sees it. A driver the player chose with SDL_VIDEODRIVER is taken as
// meant, off-screen or not; a handheld's own drivers (KMSDRM and the like)
// are displays.
class DisplayCheck {
public:
    // What decides it: the driver the player asked for (SDL_VIDEODRIVER, null
    // when unset), the driver SDL started, and DISPLAY and WAYLAND_DISPLAY.
    struct Facts {
        const char* chosenDriver;
        std::string startedDriver;
        const char* x11Display;
        const char* waylandDisplay;
    };

    // After SDL's video has started: "" when there is a display, otherwise
    // the line to tell the player, beginning "no display: ".
    static std::string Problem();
    static std::string Problem(const Facts& facts);

private:
    DisplayCheck() = delete;
};

} // namespace zel
