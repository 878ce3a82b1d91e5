/*
 * Lays out a fixed table of lines below the screen and moves them up a little in each step until
 * the last reaches the middle. Initialize turns the table into placed texts through AddText, Step
 * moves them through Scroll, and Draw paints those near the screen. They share one vector of
 * texts, whose last element both places the next line and tells when to stop, so its order
 * matters. Quitting does not wait for the roll to end.
 */
#include "scenes/SceneCredits.h"

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "engine/ResourceManager.h"

SceneCredits* credits = new SceneCredits();

namespace {

// A Medium line's gap of 50 pixels takes about 167 steps to pass.
const float SCROLL_SPEED = 0.3f; // pixels per physics step
// A line is still drawn while its y is a little above the screen, since its lower part may show
// there.
const float VISIBLE_ABOVE = -40.0f;

struct LineStyle {
    float gap; // below the previous line
    float x;   // when not centred
};

// The gap belongs to the line being added, not to the one above it: a Small line after a Medium
// one sits 25 pixels lower, a Medium one after a Small one 50.
LineStyle StyleOf(Text::Size size) {
    switch (size) {
    case Text::Small: return {25, 100};
    case Text::Medium: return {50, 60};
    case Text::Large: return {10, 30};
    }
    return {25, 100};
}

struct CreditLine {
    const char* text;
    Text::Size size;
    bool centred;
};

// Everything here is true of Dockvolt: it was made by its developers with
// their own code, over SDL, with one free font from Debian.
const CreditLine CREDIT_LINES[] = {
    {"CREDITS", Text::Large, true},
    {"", Text::Medium, false},
    {"Producer", Text::Medium, false},
    {"The Dockvolt developers", Text::Small, false},
    {"Game Design", Text::Medium, false},
    {"The Dockvolt developers", Text::Small, false},
    {"Game Programmer", Text::Medium, false},
    {"The Dockvolt developers", Text::Small, false},
    {"Engine Programmer", Text::Medium, false},
    {"The Dockvolt developers", Text::Small, false},
    {"Graphics", Text::Medium, false},
    {"Drawn by our own code", Text::Small, false},
    {"Concept artist", Text::Medium, false},
    {"The Dockvolt developers", Text::Small, false},
    {"Handheld Testers", Text::Medium, false},
    {"Our scripted test runs", Text::Small, false},
    {"A headless SDL screen", Text::Small, false},
    {"Everyone who plays it", Text::Small, false},
    {"Fonts", Text::Medium, false},
    {"From Terminus Font, OFL 1.1", Text::Small, false},
    {"Debian fonts-terminus-otb", Text::Small, false},
    {"Sound Effects", Text::Medium, false},
    {"Synthesised from scratch", Text::Small, false},
    {"by our own generator code", Text::Small, false},
    {"Nothing sampled or recorded", Text::Small, false},
    {"Menu Music", Text::Medium, false},
    {"Composed in our synth code", Text::Small, false},
    {"Highscore Music", Text::Medium, false},
    {"Composed in our synth code", Text::Small, false},
    {"Game Music", Text::Medium, false},
    {"Composed in our synth code", Text::Small, false},
    {"", Text::Medium, false},
    {"Special thanks to", Text::Medium, true},
    {"Everyone who plays Dockvolt", Text::Small, true},
    {"Anyone who provided feedback", Text::Small, true},
    {"Everyone who participated", Text::Small, true},
    {"The SDL developers", Text::Small, true},
    {"Dimitar Zhekov, for Terminus", Text::Small, true},
    {"", Text::Medium, false},
    {"And a big shout-out to", Text::Small, true},
    {"Free software makers", Text::Small, true},
    {"", Text::Medium, false},
    {"Thank you for playing", Text::Medium, true},
    {"", Text::Small, false},
    {"The Dockvolt repository", Text::Medium, true},
};

float ScreenHeight() { return static_cast<float>(zel::Application::GetInstance()->GetHeight()); }

} // namespace

SceneCredits::SceneCredits() : zel::Scene("credits"), quitPress(zel::Key::ACTION_BUTTONS, true) {}

SceneCredits::~SceneCredits() { Terminate(); }

void SceneCredits::Initialize() {
    // AddText goes by the screen height only while there are no texts, so lines left from an
    // earlier visit would put the new roll below the old one.
    Terminate();
    quitPress.Close();
    background = zel::Sprite(zel::ResourceManager::GetInstance()->GetImage("general"));
    for (const CreditLine& line : CREDIT_LINES) AddText(line.text, line.size, line.centred);
}

void SceneCredits::AddText(std::string text, Text::Size size, bool centred) {
    LineStyle style = StyleOf(size);
    // The first line starts just under the screen: with a height of 240 the Large heading gets y
    // 250, and the empty Medium line after it 300.
    float y = (texts.empty() ? ScreenHeight() : texts.back().GetPosition().y) + style.gap;
    Text& line = texts.emplace_back(text, 0, 0, Text::Small);
    line.SetSize(size);
    // The size is set before the line is measured, so centring uses the final width: 100 pixels on
    // a screen of 320 start at x 110.
    float width = static_cast<float>(zel::Application::GetInstance()->GetWidth());
    float x = centred ? width / 2 - line.GetWidth() / 2.0f : style.x;
    line.SetPosition(x, y);
}

void SceneCredits::Terminate() { texts.clear(); }

void SceneCredits::Step() {
    if (quitPress.TakePress(*Window()))
        zel::EventManager::GetInstance()->PushEvent(zel::RECEIVER_APPLICATION, zel::GameEvent::QuitEvent());
    Scroll();
}

// Up until the last line stands at the middle of the screen.
void SceneCredits::Scroll() {
    if (texts.empty()) return;
    float middle = static_cast<float>(zel::Application::GetInstance()->GetHeight() / 2);
    // The last line alone decides for all, so the spacing never changes. With the middle at 120, a
    // last line at 120.2 moves once more, to 119.9, and the roll stands still.
    if (!(texts.back().GetPosition().y > middle)) return;
    for (Text& text : texts) {
        zel::Vector2f& position = text.GetPosition();
        text.SetPosition(position.x, position.y - SCROLL_SPEED);
    }
}

void SceneCredits::Draw() {
    zel::RenderWindow* window = Window();
    window->Clear(0, 0, 0);
    window->Draw(background);
    float height = ScreenHeight();
    for (Text& text : texts) {
        float y = text.GetPosition().y;
        if (y > VISIBLE_ABOVE && y < height) text.Draw();
    }
}

std::vector<Text>& SceneCredits::GetTexts() { return texts; }
