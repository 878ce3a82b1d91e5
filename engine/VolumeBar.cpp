#include "engine/VolumeBar.h"

#include <algorithm>

#include "engine/RenderWindow.h"

namespace zel {

namespace {

struct Colour {
    Uint8 r, g, b;
};

// The factory's steel blues, paper white and the electric cyan of the art.
const Colour kInk = {14, 17, 30};
const Colour kNight = {22, 27, 44};
const Colour kSteelDark = {32, 40, 62};
const Colour kSteel = {62, 76, 108};
const Colour kSteelLight = {124, 140, 172};
const Colour kPaper = {246, 242, 228};
const Colour kVolt = {84, 220, 255};
const Colour kVoltDark = {30, 130, 190};
const Colour kVoltLight = {190, 246, 255};

} // namespace

VolumeBar::VolumeBar() : stepsLeft(0), paintedVolume(-1), paintedOpacity(-1) {}
VolumeBar::~VolumeBar() {}

void VolumeBar::Step(bool volumeKeyDown) {
    if (volumeKeyDown)
        stepsLeft = STAY_STEPS + FADE_STEPS;
    else if (stepsLeft > 0)
        --stepsLeft;
}

bool VolumeBar::IsVisible() const { return stepsLeft > 0; }

int VolumeBar::Opacity() const {
    if (stepsLeft >= FADE_STEPS) return 255;
    return 255 * stepsLeft / FADE_STEPS;
}

int VolumeBar::FillWidth(int volume, int maxVolume) {
    if (maxVolume <= 0) return 0;
    return GAUGE_WIDTH * std::clamp(volume, 0, maxVolume) / maxVolume;
}

// Painted again only when what it shows changed.
void VolumeBar::Draw(RenderWindow& window, int volume, int maxVolume) {
    SDL_Surface* screen = window.GetScreen();
    if (!IsVisible() || screen == nullptr || !Prepare(screen)) return;
    int opacity = Opacity();
    if (volume != paintedVolume) Paint(volume, maxVolume);
    if (opacity != paintedOpacity) {
        if (opacity < 255)
            SDL_SetAlpha(picture.get(), SDL_SRCALPHA, static_cast<Uint8>(opacity));
        else
            SDL_SetAlpha(picture.get(), 0, 255);
    }
    paintedVolume = volume;
    paintedOpacity = opacity;
    uint32_t version = static_cast<uint32_t>(volume) << 8 | static_cast<uint32_t>(opacity);
    window.DrawSurface(picture.get(), (screen->w - WIDTH) / 2, TOP, version);
}

// The bar is painted on a surface of its own so that it can fade as a whole.
bool VolumeBar::Prepare(SDL_Surface* screen) {
    const SDL_PixelFormat* format = screen->format;
    if (picture != nullptr && picture->format->BitsPerPixel == format->BitsPerPixel) return true;
    paintedVolume = -1;
    paintedOpacity = -1;
    picture.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, WIDTH, HEIGHT, format->BitsPerPixel, format->Rmask,
                                       format->Gmask, format->Bmask, 0));
    return picture != nullptr;
}

void VolumeBar::Paint(int volume, int maxVolume) {
    auto fill = [this](int x, int y, int w, int h, Colour c) { Fill(x, y, w, h, c.r, c.g, c.b); };
    // Frame: an ink outline round a steel plate, lit from above.
    fill(0, 0, WIDTH, HEIGHT, kInk);
    fill(1, 1, WIDTH - 2, HEIGHT - 2, kSteel);
    fill(1, 1, WIDTH - 2, 1, kSteelLight);
    fill(1, HEIGHT - 2, WIDTH - 2, 1, kSteelDark);
    // A loudspeaker: the box and its widening cone.
    fill(4, 5, 3, 4, kPaper);
    fill(7, 4, 1, 6, kPaper);
    fill(8, 3, 1, 8, kPaper);
    fill(10, 6, 1, 2, kPaper);
    // The gauge: a sunken trough and the charge of cyan inside it.
    fill(GAUGE_X - 1, GAUGE_Y - 1, GAUGE_WIDTH + 2, GAUGE_HEIGHT + 2, kInk);
    fill(GAUGE_X, GAUGE_Y, GAUGE_WIDTH, GAUGE_HEIGHT, kNight);
    int width = FillWidth(volume, maxVolume);
    if (width == 0) return;
    fill(GAUGE_X, GAUGE_Y, width, GAUGE_HEIGHT, kVolt);
    fill(GAUGE_X, GAUGE_Y, width, 1, kVoltLight);
    fill(GAUGE_X, GAUGE_Y + GAUGE_HEIGHT - 1, width, 1, kVoltDark);
}

void VolumeBar::Fill(int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Rect area;
    area.x = static_cast<Sint16>(x);
    area.y = static_cast<Sint16>(y);
    area.w = static_cast<Uint16>(w);
    area.h = static_cast<Uint16>(h);
    SDL_FillRect(picture.get(), &area, SDL_MapRGB(picture->format, r, g, b));
}

} // namespace zel
