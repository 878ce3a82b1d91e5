/*
 * Shows a picture with four lines of text over it and asks for the menu while a button or key is
 * held. Initialize allocates the lines, Draw paints them over the background, and Terminate
 * deletes them.
 */
#include "scenes/Scenesplash.h"

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "engine/ResourceManager.h"
#include "ui/Text.h"

SceneSplash* splash = new SceneSplash();

namespace {
const char* const kEntryLine = "Made for Linux handhelds, 2026";
const char* const kVersion = "v1.1";
}

SceneSplash::SceneSplash() : zel::Scene("splash") {}

SceneSplash::~SceneSplash() { Terminate(); }

void SceneSplash::Initialize() {
    zel::Application* app = zel::Application::GetInstance();
    float width = static_cast<float>(app->GetWidth());
    float height = static_cast<float>(app->GetHeight());
    background = zel::Sprite(zel::ResourceManager::GetInstance()->GetImage("splash"));
    // Lines are appended without emptying texts first, so Terminate has to run before Initialize
    // is called again, or the old lines would be drawn as well.
    texts.push_back(new Text("Quillorn", 58, 100, Text::Medium));
    texts.push_back(new Text("presents", 124, 130, Text::Small));
    texts.push_back(new Text(kEntryLine, 6, height - 16, Text::Small));
    Text* version = new Text(kVersion, 0, 0, Text::Small);
    // The width can be asked only once the Text exists, so it is made at 0, 0 and then moved. On a
    // screen 320 wide, a text 40 wide goes to x = 320 - 40 - 6 = 274.
    version->SetPosition(width - version->GetWidth() - 6, height - 16);
    texts.push_back(version);
}

void SceneSplash::Terminate() {
    background = zel::Sprite();
    for (Text* text : texts) delete text;
    // Emptied so that the destructor's own call to Terminate does not delete the same lines again.
    texts.clear();
}

bool SceneSplash::IsAnyButtonHeld() {
    zel::RenderWindow* window = zel::Application::GetInstance()->GetWindow();
    return window->IsMouseButtonDown() || window->IsKeyDown(zel::Key::Escape) ||
           window->IsKeyDown(zel::Key::Return) || window->IsKeyDown(zel::Key::LControl) ||
           window->IsKeyDown(zel::Key::LShift) || window->IsKeyDown(zel::Key::Space) ||
           window->IsKeyDown(zel::Key::LAlt);
}

// No latch: every step with a press held asks again; the switch happens once.
void SceneSplash::Step() {
    if (IsAnyButtonHeld())
        zel::EventManager::GetInstance()->PushEvent(zel::RECEIVER_APPLICATION,
                                                    zel::GameEvent::ChangeSceneEvent("menu"));
}

void SceneSplash::Draw() {
    zel::Application::GetInstance()->GetWindow()->Draw(background);
    for (Text* text : texts) text->Draw();
}
