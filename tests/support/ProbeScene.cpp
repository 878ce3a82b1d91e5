/*
 * Records the application's calls in one log shared by all probes, which shows their order across
 * scenes.
 */
#include "tests/support/ProbeScene.h"

#include "engine/Application.h"

ProbeScene::ProbeScene(const std::string& name) : zel::Scene(name), tag(name) {}

std::vector<std::string>& ProbeScene::Log() {
    // Lives as long as the process, so entries pile up until a test clears them.
    static std::vector<std::string> log;
    return log;
}

void ProbeScene::Initialize() {
    Log().push_back(tag + ":init");
    if (onInitialize) onInitialize();
}

void ProbeScene::Terminate() { Log().push_back(tag + ":term"); }

void ProbeScene::Step() {
    zel::RenderWindow* window = zel::Application::GetInstance()->GetWindow();
    Log().push_back(tag + ":step");
    upSeen.push_back(window->IsKeyDown(zel::Key::Up));
    touchSeen.push_back(window->IsMouseButtonDown());
    ++steps;
    // Runs after counting and sampling: the first call gets 1, and input changed here cannot alter
    // this step's samples.
    if (onStep) onStep(steps);
}

void ProbeScene::Draw() {
    Log().push_back(tag + ":draw");
    ++draws;
}
