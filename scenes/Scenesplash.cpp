/*
 * Fills the title card when the scene opens and asks for the menu while a button is held.
 * Initialize appends the lines of text and Terminate empties the list, so the two must alternate,
 * or the lines would pile up.
 */
#include "scenes/Scenesplash.h"

#include <string>

#include "engine/Application.h"
#include "engine/ResourceManager.h"
#include "generated/BuildVersion.h"

SceneSplash* splash = new SceneSplash();

namespace {
const char* const kEntryLine = "Made for Linux handhelds, 2026";
}

// The release's major and minor number: "v1.1" for 1.1.0.
std::string SceneSplash::VersionText() {
    return "v" + std::to_string(BuildVersion::MAJOR) + "." + std::to_string(BuildVersion::MINOR);
}

SceneSplash::SceneSplash() : zel::Scene("splash"), buttons(zel::Key::ACTION_BUTTONS, true) {}

SceneSplash::~SceneSplash() { Terminate(); }

void SceneSplash::Initialize() {
    zel::Application* app = zel::Application::GetInstance();
    float width = static_cast<float>(app->GetWidth());
    float height = static_cast<float>(app->GetHeight());
    background = zel::Sprite(zel::ResourceManager::GetInstance()->GetImage("splash"));
    texts.emplace_back("Quillorn", 58, 100, Text::Medium);
    texts.emplace_back("presents", 124, 130, Text::Small);
    texts.emplace_back(kEntryLine, 6, height - 16, Text::Small);
    // The width is known only once the text exists, so it is made at 0, 0 and then moved to end 6
    // pixels from the right edge: 20 wide on a 320 wide screen, it starts at 294. It is added last
    // because GetShownVersion reads the back of the list.
    Text& version = texts.emplace_back(VersionText(), 0, 0, Text::Small);
    version.SetPosition(width - version.GetWidth() - 6, height - 16);
}

std::string SceneSplash::GetShownVersion() { return texts.empty() ? "" : texts.back().GetText(); }

void SceneSplash::Terminate() {
    background = zel::Sprite();
    texts.clear();
}

// No latch: every step with a press held asks again; the switch happens once.
void SceneSplash::Step() {
    if (buttons.IsAnyHeld(*Window())) ChangeScene("menu");
}

void SceneSplash::Draw() {
    Window()->Draw(background);
    for (Text& text : texts) text.Draw();
}
