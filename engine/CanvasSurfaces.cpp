/*
 * Replaces colour keys, clipped blits and darkening with work on 32-bit pixels and explicit
 * rectangles. Blit and Darken both pass the target's clip rectangle through Clip first, so neither
 * touches a pixel outside it; KeyToAlpha and Darken change pixels in place between lock and
 * unlock.
 */
#include "engine/CanvasSurfaces.h"

#include <algorithm>

namespace zel {

namespace {

// SDL_Rect's fields are 16 bits on the desktop and ints in the browser.
SDL_Rect MakeRect(int x, int y, int w, int h) {
    SDL_Rect rect;
    rect.x = static_cast<decltype(rect.x)>(x);
    rect.y = static_cast<decltype(rect.y)>(y);
    rect.w = static_cast<decltype(rect.w)>(w);
    rect.h = static_cast<decltype(rect.h)>(h);
    return rect;
}

// The browser's SDL fills in masks but not shifts: they are found here.
int ShiftOf(Uint32 mask) {
    // Without this an empty mask would loop for ever, as no low bit ever turns up. A mask of
    // 0x00FF0000 gives 16.
    if (mask == 0) return 0;
    int shift = 0;
    while ((mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

Uint32* Row32(SDL_Surface* surface, int y) {
    // The pitch counts bytes and may exceed four times the width, so the row is found on a byte
    // pointer before the cast.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
}

} // namespace

// In 8-bit values: red and blue from 248 up, green from 0 to 3.
bool CanvasSurfaces::IsKeyColour(Uint8 r, Uint8 g, Uint8 b) { return (r >> 3) == 31 && (g >> 2) == 0 && (b >> 3) == 31; }

bool CanvasSurfaces::KeyToAlpha(SDL_Surface* picture, bool& blank) {
    const SDL_PixelFormat* format = picture->format;
    // Refused before the lock: the picture stays as it was and blank is not set.
    if (format->BytesPerPixel != 4 || format->Amask == 0) return false;
    int red = ShiftOf(format->Rmask), green = ShiftOf(format->Gmask), blue = ShiftOf(format->Bmask);
    if (SDL_LockSurface(picture) != 0) return false;
    long keyed = 0;
    for (int y = 0; y < picture->h; ++y) {
        Uint32* row = Row32(picture, y);
        for (int x = 0; x < picture->w; ++x) {
            Uint32 pixel = row[x];
            if (!IsKeyColour(static_cast<Uint8>(pixel >> red), static_cast<Uint8>(pixel >> green),
                             static_cast<Uint8>(pixel >> blue)))
                continue;
            row[x] = 0;
            ++keyed;
        }
    }
    SDL_UnlockSurface(picture);
    // A single pixel of another colour makes this false.
    blank = keyed == static_cast<long>(picture->w) * picture->h;
    return true;
}

// A 10 x 10 picture at (-3, 2) in a clip of 320 x 240 at the origin gives from (3, 0) and to (0,
// 2), both 7 x 10. On false, from and to are left unset.
bool CanvasSurfaces::Clip(const SDL_Rect& clip, int x, int y, int w, int h, SDL_Rect& from, SDL_Rect& to) {
    int left = std::max<int>(x, clip.x);
    int top = std::max<int>(y, clip.y);
    int right = std::min<int>(x + w, clip.x + clip.w);
    int bottom = std::min<int>(y + h, clip.y + clip.h);
    if (right <= left || bottom <= top) return false;
    from = MakeRect(left - x, top - y, right - left, bottom - top);
    to = MakeRect(left, top, right - left, bottom - top);
    return true;
}

void CanvasSurfaces::Blit(SDL_Surface* source, SDL_Surface* target, int x, int y) {
    SDL_Rect clip;
    SDL_GetClipRect(target, &clip);
    SDL_Rect from, to;
    if (Clip(clip, x, y, source->w, source->h, from, to)) SDL_BlitSurface(source, &from, target, &to);
}

void CanvasSurfaces::Darken(SDL_Surface* target, const SDL_Rect& area) {
    const SDL_PixelFormat* format = target->format;
    if (format->BytesPerPixel != 4) return;
    SDL_Rect clip, from, place;
    SDL_GetClipRect(target, &clip);
    if (!Clip(clip, area.x, area.y, area.w, area.h, from, place)) return;
    const Uint32 channels[] = {format->Rmask, format->Gmask, format->Bmask};
    // The canvas's pixels are copied out by the lock and back by the unlock.
    if (SDL_LockSurface(target) != 0) return;
    for (int y = place.y; y < place.y + place.h; ++y) {
        Uint32* row = Row32(target, y);
        for (int x = place.x; x < place.x + place.w; ++x) {
            // Whatever lies outside the three colour masks, alpha included, is kept.
            Uint32 darkened = row[x] & ~(channels[0] | channels[1] | channels[2]);
            // The second mask cuts off the bits that the shift pushes into the channel below: 200
            // becomes 50 and nothing leaks into its neighbour.
            for (Uint32 mask : channels) darkened |= ((row[x] & mask) >> 2) & mask;
            row[x] = darkened;
        }
    }
    SDL_UnlockSurface(target);
}

} // namespace zel
