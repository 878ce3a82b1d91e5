#include "scenes/Scenesplash.h"

#include <string>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "engine/ResourceManager.h"
#include "generated/BuildVersion.h"
#include "ui/Text.h"

SceneSplash* splash = new SceneSplash();

namespace {
const char* const kEntryLine = "Made for Linux handhelds, 2026";
}

// The release's major and minor number: "v1.1" for 1.1.0.
std::string SceneSplash::VersionText() {
    return "v" + std::to_string(BuildVersion::MAJOR) + "." + std::to_string(BuildVersion::MINOR);
}

SceneSplash::SceneSplash() : zel::Scene("splash") {}

SceneSplash::~SceneSplash() { Terminate(); }

void SceneSplash::Initialize() {
    zel::Application* app = zel::Application::GetInstance();
    float width = static_cast<float>(app->GetWidth());
    float height = static_cast<float>(app->GetHeight());
    background = zel::Sprite(zel::ResourceManager::GetInstance()->GetImage("splash"));
    texts.push_back(new Text("Quillorn", 58, 100, Text::Medium));
    texts.push_back(new Text("presents", 124, 130, Text::Small));
    texts.push_back(new Text(kEntryLine, 6, height - 16, Text::Small));
    version = new Text(VersionText(), 0, 0, Text::Small);
    version->SetPosition(width - version->GetWidth() - 6, height - 16);
    texts.push_back(version);
}

std::string SceneSplash::GetShownVersion() { return version != nullptr ? version->GetText() : ""; }

void SceneSplash::Terminate() {
    background = zel::Sprite();
    for (Text* text : texts) delete text;
    texts.clear();
    version = nullptr;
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
