/*
 * Lays the title out once, in Show, and afterwards only counts down and draws: Step lowers the
 * counter that IsShowing tests, and Draw paints the band and its lines from the stored layout.
 * Show needs the application's screen size and the glyph pictures of the resource manager.
 */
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

void LevelTitle::Show(int levelNumber, int levelCount, const std::string& name, int steps) {
    stepsLeft = steps;
    std::string number = "Level " + std::to_string(levelNumber);
    if (levelNumber >= 1 && levelNumber <= levelCount) number += " of " + std::to_string(levelCount);
    numberLine.SetText(number);
    std::string shown = name;
    // A file with CRLF line ends leaves '\r' on the name; a name of '\r' alone becomes empty and
    // gets no line.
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
    // Back to medium first, or a short name shown after a long one would stay in small letters.
    nameLine.SetSize(Text::Medium);
    if (nameLine.GetWidth() > screenWidth - 2 * kMargin) nameLine.SetSize(Text::Small);
    bool named = !nameLine.GetText().empty();
    int numberHeight = LineHeight(Text::Large);
    int nameHeight = named ? LineHeight(nameLine.GetSize()) + kLineGap : 0;
    // With digits 20 high and a name line of 12, the band is 6 + 20 + (12 + 2) + 6 = 46; on a
    // screen 480 high its top is (480 - 46) / 2 = 217.
    bandHeight = kPadding + numberHeight + nameHeight + kPadding;
    bandTop = (App().GetHeight() - bandHeight) / 2;
    Centre(numberLine, static_cast<float>(bandTop + kPadding));
    Centre(nameLine, static_cast<float>(bandTop + kPadding + numberHeight + kLineGap));
}

void LevelTitle::Draw() {
    if (!IsShowing()) return;
    zel::RenderWindow& window = *App().GetWindow();
    Uint16 width = static_cast<Uint16>(App().GetWidth());
    window.Darken({0, static_cast<Sint16>(bandTop), width, static_cast<Uint16>(bandHeight)});
    // A thin slate line along each edge of the band.
    window.Fill({0, static_cast<Sint16>(bandTop), width, 1}, 84, 98, 122);
    // The last row still inside the band: top 217 and height 46 give row 262.
    window.Fill({0, static_cast<Sint16>(bandTop + bandHeight - 1), width, 1}, 84, 98, 122);
    numberLine.Draw();
    if (!nameLine.GetText().empty()) nameLine.Draw();
}
