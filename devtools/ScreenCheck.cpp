/*
 * Compares SDL surfaces byte by byte, so that the screen can be held against a frame drawn anew.
 * ScreenAgainstFullRedraw has the window redraw its last frame into a scratch surface and passes
 * both to Difference, which returns the first mismatch as text. Scratch and pattern surfaces are
 * converted from the screen and so share its pixel format.
 */
#include "devtools/ScreenCheck.h"

#include "engine/Application.h"

// The caller owns the surface and must free it; null means the conversion failed.
SDL_Surface* ScreenCheck::PatternedLikeScreen() {
    SDL_Surface* screen = zel::Application::GetInstance()->GetWindow()->GetScreen();
    SDL_Surface* surface = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
    if (surface == nullptr) return nullptr;
    for (int y = 0; y < surface->h; y += 4)
        for (int x = 0; x < surface->w; x += 4) {
            SDL_Rect cell = {static_cast<Sint16>(x), static_cast<Sint16>(y), 4, 4};
            Uint8 r = static_cast<Uint8>(x * 255 / surface->w);
            Uint8 g = static_cast<Uint8>(y * 255 / surface->h);
            // Neighbouring cells alternate between 0 and 200: x = 0, y = 0 gives 0, and x = 4
            // gives 200.
            Uint8 b = static_cast<Uint8>(((x + y) / 4 % 2) * 200);
            SDL_FillRect(surface, &cell, SDL_MapRGB(surface->format, r, g, b));
        }
    return surface;
}

std::string ScreenCheck::Difference(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->BytesPerPixel != b->format->BytesPerPixel) return "sizes differ";
    SDL_LockSurface(a);
    SDL_LockSurface(b);
    std::string difference;
    int bytes = a->format->BytesPerPixel;
    for (int y = 0; y < a->h && difference.empty(); ++y) {
        // Each surface's own pitch is used, as rows may be padded.
        const Uint8* rowA = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const Uint8* rowB = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w && difference.empty(); ++x)
            for (int i = 0; i < bytes; ++i)
                if (rowA[x * bytes + i] != rowB[x * bytes + i]) {
                    difference = "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs";
                    break;
                }
    }
    SDL_UnlockSurface(b);
    SDL_UnlockSurface(a);
    return difference;
}

std::string ScreenCheck::ScreenAgainstFullRedraw() {
    zel::RenderWindow* window = zel::Application::GetInstance()->GetWindow();
    SDL_Surface* screen = window->GetScreen();
    SDL_Surface* full = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
    if (full == nullptr) return "no scratch surface";
    // The conversion also copied the screen's pixels; without this wipe, a spot the redraw leaves
    // out would match by itself.
    SDL_FillRect(full, nullptr, 0);
    window->RedrawLastFrame(full);
    std::string difference = Difference(screen, full);
    SDL_FreeSurface(full);
    return difference;
}
