#pragma once

#include <SDL.h>

namespace zel {

// Drawing where every surface is a 32-bit picture with alpha, as in the web
// browser's SDL, whose surfaces are canvases: colour keys are ignored there,
// a blit is clipped by the destination rectangle's own size without moving
// the source's corner, and pixels are the canvas's only while locked.
//
// The functions work on any 32-bit surface, so they are the same natively;
// the game uses them where DOCKVOLT_WEB is set.
class CanvasSurfaces {
public:
    // What a keyed picture becomes: its pixels of the key colour (magenta as
    // the 16-bit display sees it) turned fully transparent. False when the
    // surface is not 32 bits with alpha. blank: every pixel was the key.
    static bool KeyToAlpha(SDL_Surface* picture, bool& blank);

    // Whether a pixel counts as the key: the handheld's 16-bit display cuts
    // each channel to 5, 6 and 5 bits, and magenta is what is left of 255, 0, 255.
    static bool IsKeyColour(Uint8 r, Uint8 g, Uint8 b);

    // Where the whole of a w x h picture with its top-left corner at (x, y)
    // lands inside the clip rectangle: the part of the picture (from) and
    // the place (to, of the same size). False when nothing of it shows.
    static bool Clip(const SDL_Rect& clip, int x, int y, int w, int h, SDL_Rect& from, SDL_Rect& to);

    // Blits the whole source with its top-left corner at (x, y), within the
    // target's clip rectangle.
    static void Blit(SDL_Surface* source, SDL_Surface* target, int x, int y);

    // Each colour channel of a 32-bit target drops to a quarter, within the
    // rectangle and the target's clip rectangle; the same as the 16-bit
    // screen's darkening once cut to its bits.
    static void Darken(SDL_Surface* target, const SDL_Rect& area);

private:
    CanvasSurfaces() = delete;
};

} // namespace zel
