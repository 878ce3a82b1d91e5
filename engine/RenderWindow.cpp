#include "engine/RenderWindow.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "engine/AudioDevice.h"
#include "engine/CanvasSurfaces.h"
#include "engine/DisplayCheck.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#ifdef DOCKVOLT_WEB
#include "engine/web/BrowserPage.h"
#endif

namespace zel {

namespace {

struct KeyBinding {
    SDLKey key;
    uint16_t bit;
};

// The handheld's twelve buttons, plus the volume keys of a desktop keyboard.
const KeyBinding kKeyTable[] = {
    {SDLK_RIGHT, Key::Right},         {SDLK_UP, Key::Up},
    {SDLK_LEFT, Key::Left},           {SDLK_DOWN, Key::Down},
    {SDLK_LCTRL, Key::LControl},      {SDLK_SPACE, Key::Space},
    {SDLK_LSHIFT, Key::LShift},       {SDLK_LALT, Key::LAlt},
    {SDLK_ESCAPE, Key::Escape},       {SDLK_RETURN, Key::Return},
    {SDLK_BACKSPACE, Key::Backspace}, {SDLK_TAB, Key::Tab},
    {SDLK_PLUS, Key::VolumeUp},       {SDLK_EQUALS, Key::VolumeUp},
    {SDLK_KP_PLUS, Key::VolumeUp},    {SDLK_MINUS, Key::VolumeDown},
    {SDLK_KP_MINUS, Key::VolumeDown},
};

// Truncates toward zero like the blit rectangle wants, kept inside its range.
Sint16 ToScreenCoordinate(float value) {
    // Written as a negation so that NaN, which fails every comparison, ends here and never reaches
    // the cast. Otherwise 12.9 gives 12 and 40000 gives 32767.
    if (!(value > -32768.0f)) return -32768;
    if (value > 32767.0f) return 32767;
    return static_cast<Sint16>(static_cast<int>(value));
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

int Area(const SDL_Rect& a) { return a.w * a.h; }

SDL_Rect BoundingBox(const SDL_Rect& a, const SDL_Rect& b) {
    int left = std::min(a.x, b.x);
    int top = std::min(a.y, b.y);
    int right = std::max(a.x + a.w, b.x + b.w);
    int bottom = std::max(a.y + a.h, b.y + b.h);
    return {static_cast<Sint16>(left), static_cast<Sint16>(top), static_cast<Uint16>(right - left),
            static_cast<Uint16>(bottom - top)};
}

bool ClipToScreen(const SDL_Rect& area, const SDL_Surface* screen, SDL_Rect& clipped) {
    int left = std::max<int>(area.x, 0);
    int top = std::max<int>(area.y, 0);
    int right = std::min<int>(area.x + area.w, screen->w);
    int bottom = std::min<int>(area.y + area.h, screen->h);
    if (right <= left || bottom <= top) return false;
    clipped = {static_cast<Sint16>(left), static_cast<Sint16>(top), static_cast<Uint16>(right - left),
               static_cast<Uint16>(bottom - top)};
    return true;
}

} // namespace

RenderWindow::RenderWindow()
    : mouseX(0.0f), mouseY(0.0f), mouseButtonDown(false), keys(0), screen(nullptr), redrawAll(true),
      presentedFrames(0) {}

RenderWindow::~RenderWindow() {
    if (IsOpened()) Close();
}

uint16_t RenderWindow::KeyBit(SDLKey key) {
    for (const KeyBinding& binding : kKeyTable)
        if (binding.key == key) return binding.bit;
    return 0;
}

char RenderWindow::TypedCharacter(SDLKey key) {
    // Relies on SDL numbering the letter keys in a row: SDLK_c is two past SDLK_a and gives 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<char>('A' + (key - SDLK_a));
    switch (key) {
    case SDLK_SPACE: return ' ';
    case SDLK_BACKSPACE: return 8;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 10;
    default: return 0;
    }
}

void RenderWindow::AddTyped(char c) {
    // 0 is TypedCharacter's answer for keys that type nothing, so its result can be passed in
    // unchecked.
    if (c != 0) typed += c;
}

std::string RenderWindow::TakeTyped() {
    std::string taken;
    taken.swap(typed);
    return taken;
}

void RenderWindow::ForgetTyped() { typed.clear(); }

bool RenderWindow::Create(int width, int height, int bpp, std::string title) {
#ifdef DOCKVOLT_WEB
    // The browser's SDL reads pads only when started with them.
    const Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_JOYSTICK;
#else
    const Uint32 kSubsystems = SDL_INIT_VIDEO;
#endif
    if (SDL_Init(kSubsystems) < 0) {
        std::cerr << "Failed to initialize SDL" << std::endl;
        return false;
    }
    std::string noDisplay = DisplayCheck::Problem();
    if (!noDisplay.empty()) {
        std::cerr << noDisplay << std::endl;
        SDL_Quit();
        return false;
    }
    // Without a sound device the game plays on in silence.
    if (!AudioDevice::Open()) std::cerr << "Failed to open audio: playing on without sound" << std::endl;
    screen = SDL_SetVideoMode(width, height, bpp, 0);
    if (screen == nullptr) {
        std::cerr << "Failed to open screen buffer" << std::endl;
        AudioDevice::Close();
        SDL_Quit();
        return false;
    }
    SDL_ShowCursor(0);
    SDL_WM_SetCaption(title.c_str(), nullptr);
    keys = 0;
    frame.clear();
    lastFrame.clear();
    unshown.clear();
    redrawAll = true;
    return true;
}

bool RenderWindow::IsOpened() { return screen != nullptr; }

bool RenderWindow::DrawOp::SameAs(const DrawOp& other) const {
    return image == other.image && surface == other.surface && value == other.value && darken == other.darken &&
           place.x == other.place.x &&
           place.y == other.place.y && place.w == other.place.w && place.h == other.place.h;
}

uint64_t RenderWindow::DrawOp::Fingerprint() const {
    uint64_t source = reinterpret_cast<uintptr_t>(image != nullptr ? static_cast<const void*>(image) : surface);
    uint64_t where = static_cast<uint64_t>(static_cast<uint16_t>(place.x)) << 16 | static_cast<uint16_t>(place.y);
    return (source * 0x9e3779b97f4a7c15ull) ^ (where << 32) ^ value ^ (darken ? 0x5bd1e995ull : 0);
}

void RenderWindow::Record(const DrawOp& op) {
    if (screen == nullptr || op.place.w == 0 || op.place.h == 0) return;
    if (op.place.x >= screen->w || op.place.y >= screen->h || op.place.x + op.place.w <= 0 ||
        op.place.y + op.place.h <= 0)
        return;
    frame.push_back(op);
}

void RenderWindow::Clear(unsigned char r, unsigned char g, unsigned char b) {
    if (screen == nullptr) return;
    // Nothing drawn before it would show.
    frame.clear();
    SDL_Rect whole = {0, 0, static_cast<Uint16>(screen->w), static_cast<Uint16>(screen->h)};
    Record({nullptr, nullptr, whole, SDL_MapRGB(screen->format, r, g, b)});
}

void RenderWindow::Draw(Sprite& sprite) {
    Image* image = sprite.GetImage();
    if (image == nullptr || image->GetTexture() == nullptr || image->IsBlank()) return;
    SDL_Rect place;
    place.x = ToScreenCoordinate(sprite.GetPosition().x - sprite.GetCenter().x);
    place.y = ToScreenCoordinate(sprite.GetPosition().y - sprite.GetCenter().y);
    place.w = static_cast<Uint16>(image->GetWidth());
    place.h = static_cast<Uint16>(image->GetHeight());
    Record({image, nullptr, place, 0});
}

void RenderWindow::DrawSurface(SDL_Surface* surface, int x, int y, uint32_t version) {
    if (surface == nullptr) return;
    SDL_Rect place = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(surface->w),
                      static_cast<Uint16>(surface->h)};
    Record({nullptr, surface, place, version});
}

void RenderWindow::Fill(const SDL_Rect& area, unsigned char r, unsigned char g, unsigned char b) {
    if (screen == nullptr) return;
    Record({nullptr, nullptr, area, SDL_MapRGB(screen->format, r, g, b)});
}

void RenderWindow::Darken(const SDL_Rect& area) {
    DrawOp op = {nullptr, nullptr, area, 0};
    op.darken = true;
    Record(op);
}

bool RenderWindow::HasPendingDrawing() { return !frame.empty(); }

void RenderWindow::Display() {
    Compose();
    Present();
}

void RenderWindow::Compose() {
    changed.clear();
    if (screen == nullptr) return;
    FindChangedRegions();
    MergeChangedRegions();
    for (SDL_Rect region : changed) {
        SDL_SetClipRect(screen, &region);
        for (const DrawOp& op : frame)
            if (Overlap(op.place, region)) Replay(op, screen);
    }
    SDL_SetClipRect(screen, nullptr);
    lastFrame.swap(frame);
    frame.clear();
    redrawAll = false;
    KeepUnshown();
}

// Frames composed and not yet presented add up; a long list of them becomes
// its bounding box.
void RenderWindow::KeepUnshown() {
    const size_t kMostUnshown = 64;
    unshown.insert(unshown.end(), changed.begin(), changed.end());
    if (unshown.size() <= kMostUnshown) return;
    SDL_Rect all = unshown.front();
    for (const SDL_Rect& region : unshown) all = BoundingBox(all, region);
    unshown.assign(1, all);
}

namespace {

// A fingerprint's slot in a table of 2^(64 - shift) slots, from its mixed
// top bits (entries of one picture differ only in their place).
inline size_t Slot(uint64_t fingerprint, int shift) {
    return static_cast<size_t>((fingerprint * 0x9e3779b97f4a7c15ull) >> shift);
}

} // namespace

// Entries are matched with the last frame's by what and where they draw, the
// first unused match each. What changed is every entry of either frame left
// unmatched, and every matched entry drawn now after one it used to be drawn
// before: a pixel's colour depends only on the ordered entries covering it.
void RenderWindow::FindChangedRegions() {
    if (redrawAll) {
        changed.push_back({0, 0, static_cast<Uint16>(screen->w), static_cast<Uint16>(screen->h)});
        return;
    }
    // Most entries stand where they stood: each is first tried against the
    // entry after the last one matched, and only then looked up in a table
    // of the last frame's entries by fingerprint (open addressing; entries
    // with the same fingerprint are met in the order of the last frame).
    std::vector<int>& table = lastByFingerprint;
    table.clear();
    size_t mask = 0;
    int shift = 60;
    std::vector<Uint8>& matched = lastMatched;
    matched.assign(lastFrame.size(), 0);
    size_t latest = 0;
    bool any = false;
    for (const DrawOp& op : frame) {
        size_t match = lastFrame.size();
        size_t next = any ? latest + 1 : 0;
        if (next < lastFrame.size() && !matched[next] && lastFrame[next].SameAs(op)) {
            match = next;
        } else {
            if (table.empty()) {
                size_t size = 16;
                shift = 60;
                while (size < 2 * lastFrame.size()) {
                    size *= 2;
                    --shift;
                }
                table.assign(size, -1);
                mask = size - 1;
                for (size_t i = 0; i < lastFrame.size(); ++i) {
                    size_t slot = Slot(lastFrame[i].Fingerprint(), shift);
                    while (table[slot] >= 0) slot = (slot + 1) & mask;
                    table[slot] = static_cast<int>(i);
                }
            }
            for (size_t slot = Slot(op.Fingerprint(), shift); table[slot] >= 0; slot = (slot + 1) & mask) {
                size_t candidate = static_cast<size_t>(table[slot]);
                if (!matched[candidate] && lastFrame[candidate].SameAs(op)) {
                    match = candidate;
                    break;
                }
            }
        }
        if (match == lastFrame.size()) {
            MarkChanged(op.place);
            continue;
        }
        matched[match] = 1;
        if (any && match < latest) MarkChanged(op.place);
        if (!any || match > latest) latest = match;
        any = true;
    }
    for (size_t i = 0; i < lastFrame.size(); ++i)
        if (!matched[i]) MarkChanged(lastFrame[i].place);
}

void RenderWindow::MarkChanged(const SDL_Rect& area) {
    SDL_Rect clipped;
    if (ClipToScreen(area, screen, clipped)) changed.push_back(clipped);
}

// Two regions become their bounding box when it is little larger than the
// two together: one redraw of a few more pixels costs less than redrawing
// their overlap twice and replaying every picture under both.
namespace {

const int kSpareArea = 2048;

inline bool WorthMerging(const SDL_Rect& a, const SDL_Rect& b) {
    int width = std::max(a.x + a.w, b.x + b.w) - std::min(a.x, b.x);
    int height = std::max(a.y + a.h, b.y + b.h) - std::min(a.y, b.y);
    return width * height <= Area(a) + Area(b) + kSpareArea;
}

} // namespace

// The regions are taken from left to right. Two regions side by side with
// a gap between them are only worth merging when the gap is no wider than
// kSpareArea over the height of the taller one, so each region needs only
// be set against the few that start within that reach of its right edge.
void RenderWindow::MergeChangedRegions() {
    std::sort(changed.begin(), changed.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return a.x < b.x; });
    std::vector<Uint8>& gone = mergedAway;
    gone.assign(changed.size(), 0);
    auto reach = [](const SDL_Rect& r) { return r.x + r.w + kSpareArea / std::max<int>(1, r.h); };
    for (size_t i = 0; i < changed.size(); ++i) {
        if (gone[i]) continue;
        bool grew = true;
        while (grew) {
            grew = false;
            int limit = reach(changed[i]);
            for (size_t j = i + 1; j < changed.size() && changed[j].x <= limit; ++j) {
                if (gone[j] || !WorthMerging(changed[i], changed[j])) continue;
                changed[i] = BoundingBox(changed[i], changed[j]);
                gone[j] = 1;
                grew = true;
                limit = reach(changed[i]);
            }
        }
    }
    size_t kept = 0;
    for (size_t i = 0; i < changed.size(); ++i)
        if (!gone[i]) changed[kept++] = changed[i];
    changed.resize(kept);
}

void RenderWindow::Replay(const DrawOp& op, SDL_Surface* target) {
    if (op.darken) {
        DarkenArea(target, op.place);
    } else if (op.IsFill()) {
        SDL_Rect area = op.place;
        SDL_FillRect(target, &area, op.value);
    } else if (op.image != nullptr) {
        op.image->BlitTo(target, op.place.x, op.place.y);
    } else {
#ifdef DOCKVOLT_WEB
        CanvasSurfaces::Blit(op.surface, target, op.place.x, op.place.y);
#else
        SDL_Rect place = op.place;
        SDL_BlitSurface(op.surface, nullptr, target, &place);
#endif
    }
}

// Each colour channel drops to a quarter, within the target's clip rectangle.
// The two lowest bits of every channel are cleared before the shift so that
// none spills into the channel beneath it.
void RenderWindow::DarkenArea(SDL_Surface* target, const SDL_Rect& area) {
    if (target->format->BytesPerPixel == 4) {
        CanvasSurfaces::Darken(target, area);
        return;
    }
    SDL_Rect clip = target->clip_rect;
    int left = std::max<int>(area.x, clip.x);
    int top = std::max<int>(area.y, clip.y);
    int right = std::min<int>(area.x + area.w, clip.x + clip.w);
    int bottom = std::min<int>(area.y + area.h, clip.y + clip.h);
    if (left >= right || top >= bottom) return;
    SDL_PixelFormat* format = target->format;
    if (format->BytesPerPixel != 2) {
        SDL_Rect band = {static_cast<Sint16>(left), static_cast<Sint16>(top), static_cast<Uint16>(right - left),
                         static_cast<Uint16>(bottom - top)};
        SDL_FillRect(target, &band, SDL_MapRGB(format, 16, 20, 28));
        return;
    }
    Uint16 lowBits = static_cast<Uint16>((3u << format->Rshift) | (3u << format->Gshift) | (3u << format->Bshift));
    Uint16 keep = static_cast<Uint16>(~lowBits);
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    for (int y = top; y < bottom; ++y) {
        Uint16* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
        for (int x = left; x < right; ++x) row[x] = static_cast<Uint16>((row[x] & keep) >> 2);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

bool RenderWindow::Present() {
    if (!IsOpened() || unshown.empty()) return false;
    SDL_UpdateRects(screen, static_cast<int>(unshown.size()), unshown.data());
    unshown.clear();
    ++presentedFrames;
    return true;
}

void RenderWindow::Invalidate() { redrawAll = true; }

void RenderWindow::RedrawLastFrame(SDL_Surface* target) {
    for (const DrawOp& op : lastFrame) Replay(op, target);
}

void RenderWindow::Close() {
    // A second call returns here, so SDL is shut down once per Create.
    if (!IsOpened()) return;
    AudioDevice::Close();
    SDL_Quit();
    screen = nullptr;
}

// sdl12-compat scales the small screen up to the display with crisp pixels.
bool RenderWindow::ToggleFullScreen() {
#ifdef DOCKVOLT_WEB
    return IsOpened() && BrowserPage::ToggleFullScreen();
#endif
    if (!IsOpened() || SDL_WM_ToggleFullScreen(screen) == 0) return false;
    if (SDL_GetVideoSurface() != nullptr) screen = SDL_GetVideoSurface();
    redrawAll = true;
    return true;
}

bool RenderWindow::IsFullScreen() {
#ifdef DOCKVOLT_WEB
    return IsOpened() && BrowserPage::IsFullScreen();
#endif
    return IsOpened() && (screen->flags & SDL_FULLSCREEN) != 0;
}

bool RenderWindow::IsKeyDown(Key::Code code) { return (keys & code) != 0; }
bool RenderWindow::IsMouseButtonDown() { return mouseButtonDown; }
float RenderWindow::GetMouseX() { return mouseX; }
float RenderWindow::GetMouseY() { return mouseY; }
SDL_Surface* RenderWindow::GetScreen() { return screen; }

std::vector<RenderWindow::Blit> RenderWindow::GetLastFrameBlits() {
    std::vector<Blit> blits;
    for (const DrawOp& op : lastFrame) {
        if (op.image != nullptr) {
            blits.push_back({op.image->GetTexture(), op.place});
            if (op.image->GetTranslucentPart() == nullptr) continue;
            SDL_Rect part = op.image->GetTranslucentArea();
            part.x = static_cast<Sint16>(part.x + op.place.x);
            part.y = static_cast<Sint16>(part.y + op.place.y);
            blits.push_back({op.image->GetTranslucentPart(), part});
        } else if (op.surface != nullptr) {
            blits.push_back({op.surface, op.place});
        }
    }
    return blits;
}

const std::vector<SDL_Rect>& RenderWindow::GetChangedRegions() { return changed; }
long RenderWindow::GetPresentedFrames() { return presentedFrames; }

} // namespace zel
