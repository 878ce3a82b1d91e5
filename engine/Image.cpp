#include "engine/Image.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/CanvasSurfaces.h"

namespace zel {

namespace {

// Offsets go by pitch, since rows may be padded beyond their pixels. Three-byte pixels are put
// together lowest byte first: 0x11, 0x22, 0x33 give 0x332211. The caller holds the surface lock
// and keeps x and y inside the picture.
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

// Whether any pixel of a surface in the display's format is the key colour.
bool HasPixel(SDL_Surface* surface, Uint32 key) {
    SDL_LockSurface(surface);
    bool found = false;
    int bytes = surface->format->BytesPerPixel;
    for (int y = 0; y < surface->h && !found; ++y) {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        if (bytes == 2) {
            const Uint16* pixel = reinterpret_cast<const Uint16*>(row);
            // A 16-bit row is scanned to its end without an early exit; the row loop stops after
            // the first row with a hit.
            for (int x = 0; x < surface->w; ++x) found |= pixel[x] == key;
        } else {
            for (int x = 0; x < surface->w && !found; ++x) found = ReadPixel(surface, x, y) == key;
        }
    }
    SDL_UnlockSurface(surface);
    return found;
}

// Stops at the first pixel that differs. A surface without pixels would count as all key, but
// PrepareKeyed asks only after HasPixel has found one.
bool OnlyPixel(SDL_Surface* surface, Uint32 key) {
    SDL_LockSurface(surface);
    bool only = true;
    for (int y = 0; y < surface->h && only; ++y)
        for (int x = 0; x < surface->w && only; ++x) only = ReadPixel(surface, x, y) == key;
    SDL_UnlockSurface(surface);
    return only;
}

// The key colour of a keyed surface, and the alpha of the whole surface;
// the browser's SDL keeps neither in the format.
Uint32 KeyOf(const SDL_Surface* surface) {
#ifdef DOCKVOLT_WEB
    (void)surface;
    return 0;
#else
    return surface->format->colorkey;
#endif
}

int SurfaceAlphaOf(const SDL_Surface* surface) {
#ifdef DOCKVOLT_WEB
    (void)surface;
    return 255;
#else
    return surface->format->alpha;
#endif
}

// The key depends on the surface's format: with 5, 6 and 5 bits a channel it is 0xF81F.
Uint32 MagentaIn(SDL_Surface* surface) { return SDL_MapRGB(surface->format, 255, 0, 255); }

// The game's pictures are PNG files: those are read as PNG straight away,
// without asking every reader SDL_image knows whether the file is its kind.
SDL_Surface* LoadPicture(const std::string& path) {
#ifdef DOCKVOLT_WEB
    // The browser decoded every picture while the page loaded.
    return IMG_Load(path.c_str());
#endif
    const std::string png = ".png";
    if (path.size() < png.size() || path.compare(path.size() - png.size(), png.size(), png) != 0)
        return IMG_Load(path.c_str());
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) return nullptr;
    SDL_Surface* loaded = IMG_LoadPNG_RW(file);
    SDL_RWclose(file);
    return loaded;
}

// Colour-keyed pictures are run-length encoded on their first blit: only
// their opaque runs are copied.
void SetKey(SDL_Surface* surface, Uint32 key) { SDL_SetColorKey(surface, SDL_SRCCOLORKEY | SDL_RLEACCEL, key); }

} // namespace

Image::Image()
    : texture(nullptr), translucent(nullptr), translucentArea{0, 0, 0, 0}, blank(true), runsFound(false),
      blendFound(false) {}

// Loaded pictures are never copied (see the header): a copy is empty.
Image::Image(const Image&) : Image() {}

// Takes nothing from the other image, so no surface ever has two owners and Free cannot release
// one twice. Assigning an image to itself keeps its picture.
Image& Image::operator=(const Image& other) {
    if (this != &other) Free();
    return *this;
}

Image::~Image() { Free(); }

void Image::Free() {
    if (texture != nullptr) SDL_FreeSurface(texture);
    if (translucent != nullptr) SDL_FreeSurface(translucent);
    pixels.reset();
    texture = nullptr;
    translucent = nullptr;
    translucentArea = {0, 0, 0, 0};
    blended.clear();
    blendFound = false;
    blank = true;
    runs.clear();
    rowStarts.clear();
    runsFound = false;
}

bool Image::LoadFromFile(std::string path, bool keepFormat) {
    Free();
    SDL_Surface* loaded = LoadPicture(path);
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
        if (display == nullptr || display->format->palette != nullptr || display->format->BytesPerPixel != 2)
            return false;
        // A palette picture with a transparent colour of its own is left to SDL.
        if (from->palette != nullptr)
            return from->BytesPerPixel == 1 && (loaded->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) == 0;
        return (from->BytesPerPixel == 3 || from->BytesPerPixel == 4) && from->Rloss == 0 && from->Gloss == 0 &&
               from->Bloss == 0;
    }

    // The output's pixels are owned by `pixels` and not cleared: every one
    // of them is written by the conversion.
    Conversion(SDL_Surface* loaded, SDL_Surface* display, std::unique_ptr<Uint16[]>& pixels)
        : from(loaded->format), to(display->format), red(from->Rshift, to->Rloss, to->Rshift),
          green(from->Gshift, to->Gloss, to->Gshift), blue(from->Bshift, to->Bloss, to->Bshift) {
        int pitch = (loaded->w * 2 + 3) & ~3;
        pixels.reset(new Uint16[static_cast<size_t>(pitch / 2) * static_cast<size_t>(loaded->h)]);
        output = SDL_CreateRGBSurfaceFrom(pixels.get(), loaded->w, loaded->h, 16, pitch, to->Rmask, to->Gmask,
                                          to->Bmask, 0);
        if (output == nullptr) pixels.reset();
        key = static_cast<Uint16>(SDL_MapRGB(display->format, 255, 0, 255));
    }

    Uint16 Convert(Uint32 pixel) const {
        return static_cast<Uint16>(red.Move(pixel) | green.Move(pixel) | blue.Move(pixel));
    }
    Uint32 Alpha(Uint32 pixel) const { return (pixel & from->Amask) >> from->Ashift; }

    // Converts every pixel of the loaded picture into the output and counts
    // those that fall on the key colour (of a palette picture, only whether
    // none, some or all of them do).
    int ConvertAll(SDL_Surface* loaded) const {
        if (loaded->format->BytesPerPixel == 1) return ConvertPaletteRows(loaded);
        return loaded->format->BytesPerPixel == 4 ? ConvertRows<4>(loaded) : ConvertRows<3>(loaded);
    }

    const SDL_PixelFormat* from;
    const SDL_PixelFormat* to;
    SDL_Surface* output;
    Uint16 key;

private:
    // One channel: from its place in the loaded pixel to its bits on the display.
    struct Channel {
        // Shifting by the loss as well drops the low bits the display has no room for. With red at
        // bit 16 of the loaded pixel and a display loss of 3 and shift of 11, in is 19 and mask
        // 0x1f: a red of 200 becomes 25 and lands as 0xC800.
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
                // The test is on the converted value, so near-magenta counts too: on a 5-6-5
                // display 250, 3, 250 is cut to 31, 0, 31, which is the key.
                keyed += pixel == key;
            }
        }
        return keyed;
    }

    // Each palette colour is converted once, then looked up for every pixel.
    // Whether the key colour shows, and whether it is all there is, is asked
    // of the palette's indices afterwards: most pictures have none of it.
    int ConvertPaletteRows(SDL_Surface* loaded) const {
        Uint16 colours[256] = {};
        bool keyColour[256] = {};
        std::vector<Uint8> keyIndices;
        const SDL_Palette* palette = loaded->format->palette;
        for (int i = 0; i < palette->ncolors && i < 256; ++i) {
            const SDL_Color& c = palette->colors[i];
            colours[i] = static_cast<Uint16>(((c.r >> to->Rloss) << to->Rshift) | ((c.g >> to->Gloss) << to->Gshift) |
                                             ((c.b >> to->Bloss) << to->Bshift));
            keyColour[i] = colours[i] == key;
            if (keyColour[i]) keyIndices.push_back(static_cast<Uint8>(i));
        }
        for (int y = 0; y < loaded->h; ++y) {
            const Uint8* in = static_cast<const Uint8*>(loaded->pixels) + y * loaded->pitch;
            Uint16* out = reinterpret_cast<Uint16*>(static_cast<Uint8*>(output->pixels) + y * output->pitch);
            int x = 0;
            // Eight at a time: the loop's own counting costs as much as a pixel.
            for (; x + 8 <= loaded->w; x += 8) {
                out[x] = colours[in[x]];
                out[x + 1] = colours[in[x + 1]];
                out[x + 2] = colours[in[x + 2]];
                out[x + 3] = colours[in[x + 3]];
                out[x + 4] = colours[in[x + 4]];
                out[x + 5] = colours[in[x + 5]];
                out[x + 6] = colours[in[x + 6]];
                out[x + 7] = colours[in[x + 7]];
            }
            for (; x < loaded->w; ++x) out[x] = colours[in[x]];
        }
        if (keyIndices.empty()) return 0;
        bool any = false;
        bool all = true;
        for (int y = 0; y < loaded->h && (!any || all); ++y) {
            const Uint8* in = static_cast<const Uint8*>(loaded->pixels) + y * loaded->pitch;
            const Uint8* end = in + loaded->w;
            for (Uint8 index : keyIndices) any = any || std::memchr(in, index, static_cast<size_t>(loaded->w)) != nullptr;
            all = all && std::find_if(in, end, [&](Uint8 v) { return !keyColour[v]; }) == end;
        }
        // The count the callers ask about: none, some, or every pixel.
        int pixels = loaded->w * loaded->h;
        return all ? pixels : (any ? 1 : 0);
    }

    Channel red;
    Channel green;
    Channel blue;
};

// The pitch is in bytes, so it is added before the cast to 16-bit pixels.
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
    Conversion convert(loaded, display, pixels);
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
    Conversion convert(loaded, display, pixels);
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
    // These pictures hold a handful of colours in long runs: a pixel like the
    // one before is not converted again.
    Uint32 lastOpaque = 0;
    Uint16 lastConverted = convert.Convert(lastOpaque);
    for (int y = 0; y < loaded->h; ++y) {
        Uint16* out = Row16(opaque, y);
        const Uint32* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(loaded->pixels) + y * loaded->pitch);
        for (int x = 0; x < loaded->w; ++x) {
            Uint32 pixel = in[x];
            Uint32 alpha = convert.Alpha(pixel);
            if (alpha == 255) {
                if (pixel != lastOpaque) {
                    lastOpaque = pixel;
                    lastConverted = convert.Convert(pixel);
                    keyClash = keyClash || lastConverted == convert.key;
                }
                out[x] = lastConverted;
                anyOpaque = true;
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
        pixels.reset();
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
        for (int y = 0; y < translucentArea.h; ++y) {
            const Uint32* in =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(loaded->pixels) + (top + y) * loaded->pitch) +
                left;
            Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(translucent->pixels) + y * translucent->pitch);
            for (int x = 0; x < translucentArea.w; ++x) out[x] = convert.Alpha(in[x]) == 255 ? 0 : in[x];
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

void Image::PrepareDrawing() {
    if (texture == nullptr || blank) return;
    if (!runsFound) FindRuns();
    if (translucent != nullptr && !blendFound) FindBlended();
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
    // The clip in the picture's own columns; rows are walked by pointer.
    int clipLeft = left - x;
    int clipRight = right - x;
    const Uint8* fromRow = static_cast<const Uint8*>(texture->pixels) + firstRow * texture->pitch;
    Uint8* toRow = static_cast<Uint8*>(target->pixels) + (y + firstRow) * target->pitch;
    const Run* run = runs.data() + rowStarts[firstRow];
    for (int r = firstRow; r < endRow; ++r, fromRow += texture->pitch, toRow += target->pitch) {
        const Uint16* from = reinterpret_cast<const Uint16*>(fromRow);
        Uint16* to = reinterpret_cast<Uint16*>(toRow);
        const Run* rowEnd = runs.data() + rowStarts[r + 1];
        for (; run < rowEnd; ++run) {
            int start = run->start;
            int end = start + run->length;
            if (start < clipLeft) start = clipLeft;
            if (end > clipRight) end = clipRight;
            if (start < end) std::memcpy(to + x + start, from + start, static_cast<size_t>(end - start) * 2);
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
    int partX = x + translucentArea.x;
    int partY = y + translucentArea.y;
    if (BlendTranslucentTo(target, partX, partY)) return;
    SDL_Rect part = {static_cast<Sint16>(partX), static_cast<Sint16>(partY), 0, 0};
    SDL_BlitSurface(translucent, nullptr, target, &part);
}

namespace {

// One colour channel of a 16-bit pixel blended as SDL blends a pixel with
// its own alpha onto it: the channel widened to 8 bits (v * 255 / its
// largest value, rounded down), moved towards the picture's value by alpha
// / 255 (rounded towards zero), and cut back to its bits.
class BlendChannel {
public:
    BlendChannel(Uint32 fromMask, int fromShift, Uint32 toMask, int toShift, int toLoss)
        : fromMask(fromMask), fromShift(fromShift), toMask(toMask), toShift(toShift), toLoss(toLoss) {
        int largest = static_cast<int>(toMask >> toShift);
        for (int v = 0; v <= largest && v < 256; ++v) widened[v] = v * 255 / largest;
    }
    int Source(Uint32 picture) const { return static_cast<int>((picture & fromMask) >> fromShift); }
    Uint32 Blend(int source, int alpha, Uint32 screen) const {
        int under = widened[(screen & toMask) >> toShift];
        int blended = (source - under) * alpha / 255 + under;
        return (static_cast<Uint32>(blended) >> toLoss) << toShift;
    }

private:
    Uint32 fromMask;
    int fromShift;
    Uint32 toMask;
    int toShift;
    int toLoss;
    int widened[256] = {};
};

} // namespace

// The translucent pixels blended straight onto a 16-bit surface, within its
// clip rectangle: the same colours SDL's blit gives, without its general
// path's cost for every pixel.
bool Image::BlendTranslucentTo(SDL_Surface* target, int x, int y) {
    const SDL_PixelFormat* from = translucent->format;
    const SDL_PixelFormat* to = target->format;
    if (from->BytesPerPixel != 4 || from->Amask == 0 || to->BytesPerPixel != 2 || to->palette != nullptr ||
        (translucent->flags & SDL_SRCALPHA) == 0 || (translucent->flags & SDL_SRCCOLORKEY) != 0 ||
        SurfaceAlphaOf(translucent) != 255)
        return false;
    const SDL_Rect& clip = target->clip_rect;
    int left = std::max<int>(x, clip.x);
    int top = std::max<int>(y, clip.y);
    int right = std::min<int>(x + translucent->w, clip.x + clip.w);
    int bottom = std::min<int>(y + translucent->h, clip.y + clip.h);
    if (left >= right || top >= bottom) return true;
    // Made again only when the formats change (every picture has a format
    // of its own, mostly the same).
    static Uint32 masks[6] = {};
    static std::unique_ptr<BlendChannel> red, green, blue;
    Uint32 now[6] = {from->Rmask, from->Gmask, from->Bmask, to->Rmask, to->Gmask, to->Bmask};
    if (red == nullptr || !std::equal(now, now + 6, masks)) {
        red = std::make_unique<BlendChannel>(from->Rmask, from->Rshift, to->Rmask, to->Rshift, to->Rloss);
        green = std::make_unique<BlendChannel>(from->Gmask, from->Gshift, to->Gmask, to->Gshift, to->Gloss);
        blue = std::make_unique<BlendChannel>(from->Bmask, from->Bshift, to->Bmask, to->Bshift, to->Bloss);
        std::copy(now, now + 6, masks);
    }
    if (!blendFound) FindBlended();
    const BlendChannel& r = *red;
    const BlendChannel& g = *green;
    const BlendChannel& b = *blue;
    bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
    for (const Blended& at : blended) {
        int column = x + at.x;
        int row = y + at.y;
        if (column < left || column >= right || row < top || row >= bottom) continue;
        Uint16* out = Row16(target, row) + column;
        Uint32 under = *out;
        int red8 = r.Source(at.pixel);
        int green8 = g.Source(at.pixel);
        int blue8 = b.Source(at.pixel);
        *out = static_cast<Uint16>(r.Blend(red8, at.alpha, under) | g.Blend(green8, at.alpha, under) |
                                   b.Blend(blue8, at.alpha, under));
    }
    if (locked) SDL_UnlockSurface(target);
    return true;
}

// The translucent part's pixels that are not fully see-through; found on
// its first draw.
void Image::FindBlended() {
    blendFound = true;
    const SDL_PixelFormat* format = translucent->format;
    for (int y = 0; y < translucent->h; ++y) {
        const Uint32* in =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(translucent->pixels) + y * translucent->pitch);
        for (int x = 0; x < translucent->w; ++x) {
            int alpha = static_cast<int>((in[x] & format->Amask) >> format->Ashift);
            if (alpha != 0) blended.push_back({static_cast<Sint16>(x), static_cast<Sint16>(y), alpha, in[x]});
        }
    }
}

int Image::GetWidth() { return texture != nullptr ? texture->w : 0; }
int Image::GetHeight() { return texture != nullptr ? texture->h : 0; }
SDL_Surface* Image::GetTexture() { return texture; }
SDL_Surface* Image::GetTranslucentPart() { return translucent; }
SDL_Rect Image::GetTranslucentArea() { return translucentArea; }
bool Image::IsBlank() { return blank; }

} // namespace zel
