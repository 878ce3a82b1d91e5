#pragma once

#include <string>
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

    // The version the card shows, made from the build's release number.
    static std::string VersionText();
    // The text of the version line while the card is up, "" otherwise.
    std::string GetShownVersion();

private:
    bool IsAnyButtonHeld();

    zel::Sprite background;
    std::vector<Text*> texts;
    // The version line, one of texts.
    Text* version = nullptr;
};

extern SceneSplash* splash;
