#include "engine/Image.h"

#include <SDL_image.h>

#include <vector>

namespace zel {

namespace {

Uint32 ReadPixel(const SDL_Surface* surface, int x, int y) {
    const Uint8* at = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                      x * surface->format->BytesPerPixel;
    switch (surface->format->BytesPerPixel) {
    case 1: return *at;
    case 2: return *reinterpret_cast<const Uint16*>(at);
    case 3: return static_cast<Uint32>(at[0] | at[1] << 8 | at[2] << 16);
    default: return *reinterpret_cast<const Uint32*>(at);
    }
}

void WritePixel32(SDL_Surface* surface, int x, int y, Uint32 pixel) {
    Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    reinterpret_cast<Uint32*>(row)[x] = pixel;
}

// Whether any pixel of a surface in the display's format is the key colour.
bool HasPixel(SDL_Surface* surface, Uint32 key) {
    SDL_LockSurface(surface);
    bool found = false;
    int bytes = surface->format->BytesPerPixel;
    for (int y = 0; y < surface->h && !found; ++y) {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        if (bytes == 2) {
            const Uint16* pixel = reinterpret_cast<const Uint16*>(row);
            for (int x = 0; x < surface->w; ++x) found |= pixel[x] == key;
        } else {
            for (int x = 0; x < surface->w && !found; ++x) found = ReadPixel(surface, x, y) == key;
        }
    }
    SDL_UnlockSurface(surface);
    return found;
}

bool OnlyPixel(SDL_Surface* surface, Uint32 key) {
    SDL_LockSurface(surface);
    bool only = true;
    for (int y = 0; y < surface->h && only; ++y)
        for (int x = 0; x < surface->w && only; ++x) only = ReadPixel(surface, x, y) == key;
    SDL_UnlockSurface(surface);
    return only;
}

Uint32 MagentaIn(SDL_Surface* surface) { return SDL_MapRGB(surface->format, 255, 0, 255); }

// Colour-keyed pictures are run-length encoded on their first blit: only
// their opaque runs are copied.
void SetKey(SDL_Surface* surface, Uint32 key) { SDL_SetColorKey(surface, SDL_SRCCOLORKEY | SDL_RLEACCEL, key); }

} // namespace

Image::Image() : texture(nullptr), translucent(nullptr), translucentArea{0, 0, 0, 0}, blank(true) {}

// Loaded pictures are never copied (see the header): a copy is empty.
Image::Image(const Image&) : Image() {}

Image& Image::operator=(const Image& other) {
    if (this != &other) Free();
    return *this;
}

Image::~Image() { Free(); }

void Image::Free() {
    if (texture != nullptr) SDL_FreeSurface(texture);
    if (translucent != nullptr) SDL_FreeSurface(translucent);
    texture = nullptr;
    translucent = nullptr;
    translucentArea = {0, 0, 0, 0};
    blank = true;
}

bool Image::LoadFromFile(std::string path, bool keepFormat) {
    Free();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return false;
    bool ready = keepFormat ? PrepareAlpha(loaded) : PrepareKeyed(loaded);
    if (!ready) Free();
    return ready;
}

bool Image::PrepareKeyed(SDL_Surface* loaded) {
    texture = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    if (texture == nullptr) return false;
    Uint32 key = MagentaIn(texture);
    blank = false;
    if (HasPixel(texture, key)) {
        blank = OnlyPixel(texture, key);
        SetKey(texture, key);
    }
    return true;
}

// The opaque pixels go into a keyed picture in the display's format, the
// translucent ones into a small picture of the loaded format, cut to their
// bounding box. A picture whose opaque pixels the display would turn into the
// key colour, or that has no alpha channel, is kept as loaded.
bool Image::PrepareAlpha(SDL_Surface* loaded) {
    SDL_PixelFormat* format = loaded->format;
    SDL_Surface* display = SDL_GetVideoSurface();
    if (format->BytesPerPixel != 4 || format->Amask == 0 || display == nullptr) {
        texture = loaded;
        blank = false;
        return true;
    }
    Uint32 displayKey = MagentaIn(display);
    SDL_Surface* opaque = SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, 32, format->Rmask,
                                               format->Gmask, format->Bmask, format->Amask);
    if (opaque == nullptr) {
        texture = loaded;
        blank = false;
        return true;
    }
    SDL_LockSurface(loaded);
    SDL_LockSurface(opaque);
    Uint32 magenta = SDL_MapRGBA(opaque->format, 255, 0, 255, 255);
    int left = loaded->w, top = loaded->h, right = -1, bottom = -1;
    bool keyClash = false;
    bool anyOpaque = false;
    for (int y = 0; y < loaded->h; ++y)
        for (int x = 0; x < loaded->w; ++x) {
            Uint32 pixel = ReadPixel(loaded, x, y);
            Uint8 r, g, b, a;
            SDL_GetRGBA(pixel, format, &r, &g, &b, &a);
            if (a == 255) {
                anyOpaque = true;
                keyClash = keyClash || SDL_MapRGB(display->format, r, g, b) == displayKey;
                WritePixel32(opaque, x, y, pixel);
                continue;
            }
            WritePixel32(opaque, x, y, magenta);
            if (a == 0) continue;
            if (x < left) left = x;
            if (x > right) right = x;
            if (y < top) top = y;
            if (y > bottom) bottom = y;
        }
    SDL_UnlockSurface(opaque);
    if (keyClash) {
        SDL_UnlockSurface(loaded);
        SDL_FreeSurface(opaque);
        texture = loaded;
        blank = false;
        return true;
    }
    if (right >= 0) {
        translucentArea = {static_cast<Sint16>(left), static_cast<Sint16>(top), static_cast<Uint16>(right - left + 1),
                           static_cast<Uint16>(bottom - top + 1)};
        translucent = SDL_CreateRGBSurface(SDL_SWSURFACE, translucentArea.w, translucentArea.h, 32, format->Rmask,
                                           format->Gmask, format->Bmask, format->Amask);
    }
    if (translucent != nullptr) {
        SDL_LockSurface(translucent);
        for (int y = 0; y < translucentArea.h; ++y)
            for (int x = 0; x < translucentArea.w; ++x) {
                Uint32 pixel = ReadPixel(loaded, left + x, top + y);
                Uint8 r, g, b, a;
                SDL_GetRGBA(pixel, format, &r, &g, &b, &a);
                WritePixel32(translucent, x, y, a == 255 ? 0 : pixel);
            }
        SDL_UnlockSurface(translucent);
        SDL_SetAlpha(translucent, SDL_SRCALPHA, 255);
    }
    SDL_UnlockSurface(loaded);
    SDL_FreeSurface(loaded);
    // Copied as they are, without blending, into the display's format.
    SDL_SetAlpha(opaque, 0, 255);
    texture = SDL_DisplayFormat(opaque);
    SDL_FreeSurface(opaque);
    if (texture == nullptr) return false;
    SetKey(texture, MagentaIn(texture));
    blank = !anyOpaque && translucent == nullptr;
    return true;
}

void Image::BlitTo(SDL_Surface* target, int x, int y) {
    if (texture == nullptr || blank) return;
    SDL_Rect place = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(texture, nullptr, target, &place);
    if (translucent == nullptr) return;
    SDL_Rect part = {static_cast<Sint16>(x + translucentArea.x), static_cast<Sint16>(y + translucentArea.y), 0, 0};
    SDL_BlitSurface(translucent, nullptr, target, &part);
}

int Image::GetWidth() { return texture != nullptr ? texture->w : 0; }
int Image::GetHeight() { return texture != nullptr ? texture->h : 0; }
SDL_Surface* Image::GetTexture() { return texture; }
SDL_Surface* Image::GetTranslucentPart() { return translucent; }
SDL_Rect Image::GetTranslucentArea() { return translucentArea; }
bool Image::IsBlank() { return blank; }

} // namespace zel
