/*
 * Checks when DisplayCheck::Problem reports a missing display and what it says. The facts are
 * written out by hand, so no case depends on the screen or environment of the machine running the
 * tests.
 */
#include "engine/DisplayCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayCheckTest, OnlyAnOffScreenDriverNobodyAskedForIsNoDisplay) {
    struct Case {
        const char* name;
        // In order: the driver asked for, the driver SDL ended up with, DISPLAY and
        // WAYLAND_DISPLAY. A null pointer stands for an unset variable, and an empty string has to
        // count the same.
        zel::DisplayCheck::Facts facts;
        const char* told; // "" for a display
    };
    const Case cases[] = {
        {"a desktop under X", {nullptr, "x11", ":0", nullptr}, ""},
        {"a desktop under Wayland", {nullptr, "wayland", nullptr, "wayland-0"}, ""},
        {"a handheld's KMS screen", {nullptr, "KMSDRM", nullptr, nullptr}, ""},
        {"a handheld's GPU driver", {nullptr, "vivante", nullptr, nullptr}, ""},
        {"off screen by choice, as the tests run", {"dummy", "dummy", nullptr, nullptr}, ""},
        {"off screen by choice", {"offscreen", "offscreen", nullptr, nullptr}, ""},
        {"over ssh without a display",
         {nullptr, "offscreen", nullptr, nullptr},
         "no display: SDL found no screen to show the window on (DISPLAY and WAYLAND_DISPLAY are unset)"},
        {"an empty choice is no choice",
         {"", "offscreen", "", ""},
         "no display: SDL found no screen to show the window on (DISPLAY and WAYLAND_DISPLAY are unset)"},
        {"a display that does not open",
         {nullptr, "offscreen", ":4711", nullptr},
         "no display: SDL found no screen to show the window on (DISPLAY=:4711 did not open)"},
        {"neither display opens",
         {nullptr, "offscreen", ":1", "wayland-1"},
         "no display: SDL found no screen to show the window on (DISPLAY=:1 and WAYLAND_DISPLAY=wayland-1 did "
         "not open)"},
        {"the dummy driver unasked", {nullptr, "dummy", nullptr, nullptr}, "no display: "},
    };
    for (const Case& c : cases) {
        std::string told = zel::DisplayCheck::Problem(c.facts);
        // The empty case needs its own exact comparison, because every message starts with an
        // empty string.
        if (c.told[0] == '\0') {
            EXPECT_EQ(told, "") << c.name;
        } else {
            // With a start position of 0, rfind only tries the front of the text, so a result of 0
            // means that the message begins with c.told.
            EXPECT_EQ(told.rfind(c.told, 0), 0u) << c.name << ": " << told;
            EXPECT_NE(told.find("SDL_VIDEODRIVER"), std::string::npos) << c.name << ": the way out is named";
        }
    }
}

} // namespace
