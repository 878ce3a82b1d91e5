/*
 * Gathers the environment and the name of SDL's running video driver into Facts, then decides from
 * those alone whether to report a missing display, so the decision can be tried without SDL.
 */
#include "engine/DisplayCheck.h"

#include <SDL.h>

#include <cstdlib>

namespace zel {

namespace {

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

// SDL's drivers that draw into memory only.
bool IsOffScreen(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

// Names only the variables that are set, such as "DISPLAY=:0 did not open"; an empty value counts
// as unset.
std::string WhatFailed(const DisplayCheck::Facts& facts) {
    std::string tried;
    if (IsSet(facts.x11Display)) tried = std::string("DISPLAY=") + facts.x11Display;
    if (IsSet(facts.waylandDisplay))
        tried += (tried.empty() ? "" : " and ") + std::string("WAYLAND_DISPLAY=") + facts.waylandDisplay;
    if (tried.empty()) return "DISPLAY and WAYLAND_DISPLAY are unset";
    return tried + " did not open";
}

} // namespace

std::string DisplayCheck::Problem() {
    char name[64] = "";
    // SDL gives null when video has not started; the empty name is not an off-screen driver, so no
    // problem is reported.
    if (SDL_VideoDriverName(name, sizeof name) == nullptr) name[0] = '\0';
    return Problem({std::getenv("SDL_VIDEODRIVER"), name, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")});
}

std::string DisplayCheck::Problem(const Facts& facts) {
    if (IsSet(facts.chosenDriver) || !IsOffScreen(facts.startedDriver)) return "";
    return "no display: SDL found no screen to show the window on (" + WhatFailed(facts) +
           "); start Dockvolt on a desktop or on the console's own screen, or choose a video driver with "
           "SDL_VIDEODRIVER";
}

} // namespace zel
