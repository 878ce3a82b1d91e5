#pragma once

#include <string>
#include <vector>

#include "engine/ButtonLatch.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "ui/Text.h"

// The title card that opens every run; the first press goes on to the menu.
class SceneSplash : public zel::Scene {
public:
    SceneSplash();
    virtual ~SceneSplash();

    void Initialize() override;
    void Terminate() override;
    void Step() override;
    void Draw() override;

    // The version the card shows, made from the build's release number.
    static std::string VersionText();
    // The text of the version line while the card is up, "" otherwise.
    std::string GetShownVersion();

private:
    zel::Sprite background;
    // Any of them goes on; there is no latch: each step they are held asks again.
    zel::ButtonLatch buttons;
    // The last is the version line.
    std::vector<Text> texts;
};

extern SceneSplash* splash;
