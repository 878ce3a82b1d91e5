#pragma once

#include <string>
#include <vector>

#include "engine/ButtonLatch.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "ui/Text.h"

// The way out: the credits scroll up over the background until the last line
// reaches the middle of the screen, and a new press ends the program.
class SceneCredits : public zel::Scene {
public:
    SceneCredits();
    virtual ~SceneCredits();

    void Initialize() override;
    void Terminate() override;
    void Step() override;
    void Draw() override;

    // Appends one line below the last: the gap and the left edge follow the
    // size; a centred line is centred on the screen.
    void AddText(std::string text, Text::Size size, bool centred);

    std::vector<Text>& GetTexts();

private:
    void Scroll();

    std::vector<Text> texts;
    zel::ButtonLatch quitPress;
    zel::Sprite background;
};

extern SceneCredits* credits;
