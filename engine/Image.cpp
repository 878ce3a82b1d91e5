#include "engine/Image.h"

#include <SDL_image.h>

#include <algorithm>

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

namespace {

// A picture converted to the display's format pixel by pixel, as SDL's own
// conversion does it (each channel cut to the display's bits), noting on the
// way where the key colour falls. Only for the usual case of a 24- or 32-bit
// picture and a 16-bit display.
class Conversion {
public:
    static bool Applies(const SDL_Surface* loaded, const SDL_Surface* display) {
        const SDL_PixelFormat* from = loaded->format;
        return display != nullptr && from->palette == nullptr && display->format->palette == nullptr &&
               (from->BytesPerPixel == 3 || from->BytesPerPixel == 4) && from->Rloss == 0 && from->Gloss == 0 &&
               from->Bloss == 0 && display->format->BytesPerPixel == 2;
    }

    Conversion(SDL_Surface* loaded, SDL_Surface* display) : from(loaded->format), to(display->format) {
        output = SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, 16, to->Rmask, to->Gmask, to->Bmask, 0);
        key = static_cast<Uint16>(Pack(255, 0, 255));
    }

    Uint16 Pack(Uint32 r, Uint32 g, Uint32 b) const {
        return static_cast<Uint16>((r >> to->Rloss) << to->Rshift | (g >> to->Gloss) << to->Gshift |
                                   (b >> to->Bloss) << to->Bshift);
    }
    Uint16 Convert(Uint32 pixel) const {
        return Pack((pixel & from->Rmask) >> from->Rshift, (pixel & from->Gmask) >> from->Gshift,
                    (pixel & from->Bmask) >> from->Bshift);
    }
    Uint32 Alpha(Uint32 pixel) const {
        return from->Amask == 0 ? 255 : (pixel & from->Amask) >> from->Ashift;
    }

    const SDL_PixelFormat* from;
    const SDL_PixelFormat* to;
    SDL_Surface* output;
    Uint16 key;
};

Uint16* Row16(SDL_Surface* surface, int y) {
    return reinterpret_cast<Uint16*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
}

} // namespace

bool Image::PrepareKeyed(SDL_Surface* loaded) {
    SDL_Surface* display = SDL_GetVideoSurface();
    if (display == nullptr || !Conversion::Applies(loaded, display)) {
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
    Conversion convert(loaded, display);
    texture = convert.output;
    if (texture == nullptr) {
        SDL_FreeSurface(loaded);
        return false;
    }
    bool anyKey = false;
    bool onlyKey = true;
    SDL_LockSurface(loaded);
    for (int y = 0; y < loaded->h; ++y) {
        Uint16* out = Row16(texture, y);
        for (int x = 0; x < loaded->w; ++x) {
            Uint16 pixel = convert.Convert(ReadPixel(loaded, x, y));
            out[x] = pixel;
            anyKey = anyKey || pixel == convert.key;
            onlyKey = onlyKey && pixel == convert.key;
        }
    }
    SDL_UnlockSurface(loaded);
    SDL_FreeSurface(loaded);
    blank = onlyKey;
    if (anyKey) SetKey(texture, convert.key);
    return true;
}

// The opaque pixels go into a keyed picture in the display's format, the
// translucent ones into a small picture of the loaded format, cut to their
// bounding box. A picture whose opaque pixels the display would turn into the
// key colour, or that has no alpha channel, is kept as loaded.
bool Image::PrepareAlpha(SDL_Surface* loaded) {
    SDL_Surface* display = SDL_GetVideoSurface();
    SDL_PixelFormat* format = loaded->format;
    if (display == nullptr || format->BytesPerPixel != 4 || format->Amask == 0 ||
        !Conversion::Applies(loaded, display)) {
        texture = loaded;
        blank = false;
        return true;
    }
    Conversion convert(loaded, display);
    SDL_Surface* opaque = convert.output;
    if (opaque == nullptr) {
        texture = loaded;
        blank = false;
        return true;
    }
    SDL_LockSurface(loaded);
    int left = loaded->w, top = loaded->h, right = -1, bottom = -1;
    bool keyClash = false;
    bool anyOpaque = false;
    for (int y = 0; y < loaded->h; ++y) {
        Uint16* out = Row16(opaque, y);
        for (int x = 0; x < loaded->w; ++x) {
            Uint32 pixel = ReadPixel(loaded, x, y);
            Uint32 alpha = convert.Alpha(pixel);
            if (alpha == 255) {
                out[x] = convert.Convert(pixel);
                anyOpaque = true;
                keyClash = keyClash || out[x] == convert.key;
                continue;
            }
            out[x] = convert.key;
            if (alpha == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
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
        for (int y = 0; y < translucentArea.h; ++y)
            for (int x = 0; x < translucentArea.w; ++x) {
                Uint32 pixel = ReadPixel(loaded, left + x, top + y);
                WritePixel32(translucent, x, y, convert.Alpha(pixel) == 255 ? 0 : pixel);
            }
        SDL_SetAlpha(translucent, SDL_SRCALPHA, 255);
    }
    SDL_UnlockSurface(loaded);
    SDL_FreeSurface(loaded);
    texture = opaque;
    SetKey(texture, convert.key);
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
