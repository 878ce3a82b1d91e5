#pragma once

#include <SDL.h>

#include <string>

// Pixel comparisons of whole surfaces, for the tests of cheap drawing.
class ScreenCheck {
public:
    // A surface in the screen's format, filled with a pattern of colours
    // that blending would show.
    static SDL_Surface* PatternedLikeScreen();
    // "" when both surfaces hold the same pixels, else the first that differs.
    static std::string Difference(SDL_Surface* a, SDL_Surface* b);
    // The screen against a full redraw of the last composed frame: "" when
    // they are the same pixel for pixel.
    static std::string ScreenAgainstFullRedraw();
};
