#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Scene.h"

// A scene that writes down what the application does to it, for tests of the
// loop and of scene switching. Register each probe under a name of its own.
class ProbeScene : public zel::Scene {
public:
    explicit ProbeScene(const std::string& name);

    void Initialize() override;
    void Terminate() override;
    void Step() override;
    void Draw() override;

    // "name:init", "name:term", "name:step", "name:draw", shared by all probes.
    static std::vector<std::string>& Log();

    // Called at the end of every Step with the number of steps so far.
    std::function<void(int)> onStep;
    std::function<void()> onInitialize;
    int steps = 0;
    int draws = 0;
    std::vector<bool> upSeen;     // IsKeyDown(Up) in each step
    std::vector<bool> touchSeen;  // IsMouseButtonDown() in each step

private:
    std::string tag;
};
