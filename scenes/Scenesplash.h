#pragma once

#include <vector>

#include "engine/Scene.h"
#include "engine/Sprite.h"

class Text;

// The title card that opens every run; the first press goes on to the menu.
class SceneSplash : public zel::Scene {
public:
    SceneSplash();
    virtual ~SceneSplash();

    void Initialize() override;
    void Terminate() override;
    void Step() override;
    void Draw() override;

private:
    bool IsAnyButtonHeld();

    zel::Sprite background;
    std::vector<Text*> texts;
};

extern SceneSplash* splash;
