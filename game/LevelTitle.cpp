#include "game/LevelTitle.h"

#include "engine/Application.h"
#include "engine/Image.h"
#include "engine/RenderWindow.h"
#include "engine/ResourceManager.h"

namespace {
const int kPadding = 6;
const int kLineGap = 2;
const int kMargin = 8;

zel::Application& App() { return *zel::Application::GetInstance(); }

// The height of a line of text: that of its digit glyphs.
int LineHeight(Text::Size size) {
    return zel::ResourceManager::GetInstance()->GetImage(Text::GlyphKey('0', size)).GetHeight();
}

void Centre(Text& line, float top) {
    float width = static_cast<float>(App().GetWidth());
    line.SetPosition((width - static_cast<float>(line.GetWidth())) / 2.0f, top);
}
}

LevelTitle::LevelTitle()
    : stepsLeft(0), bandTop(0), bandHeight(0), numberLine(" ", 0, 0, Text::Large),
      nameLine(" ", 0, 0, Text::Medium) {}

void LevelTitle::Show(int levelNumber, const std::string& name, int steps) {
    stepsLeft = steps;
    numberLine.SetText("Level " + std::to_string(levelNumber));
    std::string shown = name;
    if (!shown.empty() && shown.back() == '\r') shown.pop_back();
    nameLine.SetText(shown);
    Lay();
}

void LevelTitle::Step() {
    if (stepsLeft > 0) --stepsLeft;
}

void LevelTitle::Hide() { stepsLeft = 0; }

bool LevelTitle::IsShowing() const { return stepsLeft > 0; }

// The band sits in the middle of the screen; a name too wide for the
// medium letters is written in small ones.
void LevelTitle::Lay() {
    int screenWidth = App().GetWidth();
    nameLine.SetSize(Text::Medium);
    if (nameLine.GetWidth() > screenWidth - 2 * kMargin) nameLine.SetSize(Text::Small);
    bool named = !nameLine.GetText().empty();
    int numberHeight = LineHeight(Text::Large);
    int nameHeight = named ? LineHeight(nameLine.GetSize()) + kLineGap : 0;
    bandHeight = kPadding + numberHeight + nameHeight + kPadding;
    bandTop = (App().GetHeight() - bandHeight) / 2;
    Centre(numberLine, static_cast<float>(bandTop + kPadding));
    Centre(nameLine, static_cast<float>(bandTop + kPadding + numberHeight + kLineGap));
}

void LevelTitle::Draw() {
    if (!IsShowing()) return;
    SDL_Surface* screen = App().GetWindow()->GetScreen();
    DarkenRows(screen, bandTop, bandHeight);
    EdgeRow(screen, bandTop);
    EdgeRow(screen, bandTop + bandHeight - 1);
    numberLine.Draw();
    if (!nameLine.GetText().empty()) nameLine.Draw();
}

// A thin slate line along the band's edge.
void LevelTitle::EdgeRow(SDL_Surface* screen, int y) {
    if (screen == nullptr || y < 0 || y >= screen->h) return;
    SDL_Rect row = {0, static_cast<Sint16>(y), static_cast<Uint16>(screen->w), 1};
    SDL_FillRect(screen, &row, SDL_MapRGB(screen->format, 84, 98, 122));
}

// Each colour channel of the rows drops to a quarter: the board shows
// through, dim enough for the letters' white to stand out.
void LevelTitle::DarkenRows(SDL_Surface* screen, int top, int height) {
    if (screen == nullptr) return;
    int first = top < 0 ? 0 : top;
    int last = top + height > screen->h ? screen->h : top + height;
    if (first >= last) return;
    SDL_PixelFormat* format = screen->format;
    if (format->BytesPerPixel != 2) {
        SDL_Rect band = {0, static_cast<Sint16>(first), static_cast<Uint16>(screen->w),
                         static_cast<Uint16>(last - first)};
        SDL_FillRect(screen, &band, SDL_MapRGB(format, 16, 20, 28));
        return;
    }
    // The two lowest bits of every channel are cleared before the shift so
    // that none spills into the channel beneath it.
    Uint16 lowBits = static_cast<Uint16>((3u << format->Rshift) | (3u << format->Gshift) | (3u << format->Bshift));
    Uint16 keep = static_cast<Uint16>(~lowBits);
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return;
    for (int y = first; y < last; ++y) {
        Uint16* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(screen->pixels) + y * screen->pitch);
        for (int x = 0; x < screen->w; ++x) row[x] = static_cast<Uint16>((row[x] & keep) >> 2);
    }
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
}
