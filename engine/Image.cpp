#include "engine/Image.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/CanvasSurfaces.h"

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

// The key colour of a keyed surface; the browser's SDL keeps none.
Uint32 KeyOf(const SDL_Surface* surface) {
#ifdef DOCKVOLT_WEB
    (void)surface;
    return 0;
#else
    return surface->format->colorkey;
#endif
}

Uint32 MagentaIn(SDL_Surface* surface) { return SDL_MapRGB(surface->format, 255, 0, 255); }

// Colour-keyed pictures are run-length encoded on their first blit: only
// their opaque runs are copied.
void SetKey(SDL_Surface* surface, Uint32 key) { SDL_SetColorKey(surface, SDL_SRCCOLORKEY | SDL_RLEACCEL, key); }

} // namespace

Image::Image()
    : texture(nullptr), translucent(nullptr), translucentArea{0, 0, 0, 0}, blank(true), runsFound(false) {}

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
    runs.clear();
    rowStarts.clear();
    runsFound = false;
}

bool Image::LoadFromFile(std::string path, bool keepFormat) {
    Free();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return false;
#ifdef DOCKVOLT_WEB
    // The browser's pictures are canvases with alpha and know no colour key.
    texture = loaded;
    blank = false;
    bool ready = keepFormat || CanvasSurfaces::KeyToAlpha(texture, blank);
#else
    bool ready = keepFormat ? PrepareAlpha(loaded) : PrepareKeyed(loaded);
#endif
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

    Conversion(SDL_Surface* loaded, SDL_Surface* display)
        : from(loaded->format), to(display->format), red(from->Rshift, to->Rloss, to->Rshift),
          green(from->Gshift, to->Gloss, to->Gshift), blue(from->Bshift, to->Bloss, to->Bshift) {
        output = SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, 16, to->Rmask, to->Gmask, to->Bmask, 0);
        key = static_cast<Uint16>(SDL_MapRGB(display->format, 255, 0, 255));
    }

    Uint16 Convert(Uint32 pixel) const {
        return static_cast<Uint16>(red.Move(pixel) | green.Move(pixel) | blue.Move(pixel));
    }
    Uint32 Alpha(Uint32 pixel) const { return (pixel & from->Amask) >> from->Ashift; }

    // Converts every pixel of the loaded picture into the output and counts
    // those that fall on the key colour.
    int ConvertAll(SDL_Surface* loaded) const {
        return loaded->format->BytesPerPixel == 4 ? ConvertRows<4>(loaded) : ConvertRows<3>(loaded);
    }

    const SDL_PixelFormat* from;
    const SDL_PixelFormat* to;
    SDL_Surface* output;
    Uint16 key;

private:
    // One channel: from its place in the loaded pixel to its bits on the display.
    struct Channel {
        Channel(int fromShift, int loss, int toShift)
            : in(fromShift + loss), mask(0xffu >> loss), out(toShift) {}
        Uint32 Move(Uint32 pixel) const { return ((pixel >> in) & mask) << out; }
        int in;
        Uint32 mask;
        int out;
    };

    template <int Bytes>
    static Uint32 Fetch(const Uint8* at) {
        if constexpr (Bytes == 4)
            return *reinterpret_cast<const Uint32*>(at);
        else
            return static_cast<Uint32>(at[0] | at[1] << 8 | at[2] << 16);
    }

    template <int Bytes>
    int ConvertRows(SDL_Surface* loaded) const {
        int keyed = 0;
        for (int y = 0; y < loaded->h; ++y) {
            const Uint8* in = static_cast<const Uint8*>(loaded->pixels) + y * loaded->pitch;
            Uint16* out = reinterpret_cast<Uint16*>(static_cast<Uint8*>(output->pixels) + y * output->pitch);
            for (int x = 0; x < loaded->w; ++x) {
                Uint16 pixel = Convert(Fetch<Bytes>(in + x * Bytes));
                out[x] = pixel;
                keyed += pixel == key;
            }
        }
        return keyed;
    }

    Channel red;
    Channel green;
    Channel blue;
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
    SDL_LockSurface(loaded);
    int keyed = convert.ConvertAll(loaded);
    SDL_UnlockSurface(loaded);
    blank = keyed == loaded->w * loaded->h;
    SDL_FreeSurface(loaded);
    if (keyed > 0) SetKey(texture, convert.key);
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

// Only for an opaque part in the 16-bit display format: its shown pixels
// are copied run by run, which is what a colour-keyed blit does, without
// looking at every pixel on every frame. Found on the first draw, so that
// start-up pays only for the pictures of its first frame.
void Image::FindRuns() {
    runsFound = true;
    SDL_Surface* display = SDL_GetVideoSurface();
    if (texture == nullptr || display == nullptr || texture->format->BytesPerPixel != 2 ||
        display->format->BytesPerPixel != 2 || texture->format->Rmask != display->format->Rmask ||
        texture->format->Gmask != display->format->Gmask || texture->format->Bmask != display->format->Bmask ||
        (texture->flags & SDL_SRCALPHA) != 0)
        return;
    bool keyed = (texture->flags & SDL_SRCCOLORKEY) != 0;
    Uint32 key = KeyOf(texture);
    SDL_LockSurface(texture);
    for (int y = 0; y < texture->h; ++y) {
        rowStarts.push_back(static_cast<int>(runs.size()));
        const Uint16* row = Row16(texture, y);
        for (int x = 0; x < texture->w;) {
            if (keyed && row[x] == key) {
                ++x;
                continue;
            }
            int start = x;
            while (x < texture->w && !(keyed && row[x] == key)) ++x;
            runs.push_back({static_cast<Uint16>(start), static_cast<Uint16>(x - start)});
        }
    }
    rowStarts.push_back(static_cast<int>(runs.size()));
    SDL_UnlockSurface(texture);
}

bool Image::CopyRunsTo(SDL_Surface* target, int x, int y) {
    if (!runsFound) FindRuns();
    if (rowStarts.empty() || target->format->BytesPerPixel != 2 || target->format->Rmask != texture->format->Rmask ||
        target->format->Gmask != texture->format->Gmask || target->format->Bmask != texture->format->Bmask)
        return false;
    const SDL_Rect& clip = target->clip_rect;
    int firstRow = std::max(0, clip.y - y);
    int endRow = std::min(texture->h, clip.y + clip.h - y);
    int left = clip.x;
    int right = clip.x + clip.w;
    if (firstRow >= endRow || x >= right || x + texture->w <= left) return true;
    bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
    for (int r = firstRow; r < endRow; ++r) {
        const Uint16* from = Row16(texture, r);
        Uint16* to = Row16(target, y + r);
        for (int i = rowStarts[r]; i < rowStarts[r + 1]; ++i) {
            int start = std::max(x + runs[i].start, left);
            int end = std::min(x + runs[i].start + runs[i].length, right);
            if (start < end) std::memcpy(to + start, from + (start - x), static_cast<size_t>(end - start) * 2);
        }
    }
    if (locked) SDL_UnlockSurface(target);
    return true;
}

void Image::BlitTo(SDL_Surface* target, int x, int y) {
    if (texture == nullptr || blank) return;
#ifdef DOCKVOLT_WEB
    CanvasSurfaces::Blit(texture, target, x, y);
    return;
#endif
    if (!CopyRunsTo(target, x, y)) {
        SDL_Rect place = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
        SDL_BlitSurface(texture, nullptr, target, &place);
    }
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
