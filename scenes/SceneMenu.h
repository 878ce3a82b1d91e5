#pragma once

#include <string>
#include <vector>

#include "engine/ButtonLatch.h"
#include "engine/Scene.h"
#include "engine/Sound.h"
#include "engine/Sprite.h"

// The hub: "Play", "How to Play", "Highscore" and "Quit", chosen with Up and
// Down and confirmed with a button, or touched and released.
class SceneMenu : public zel::Scene {
public:
    SceneMenu();
    virtual ~SceneMenu();

    void Initialize() override;
    void Terminate() override;
    void Step() override;
    void Draw() override;

    // The highlighted item, 0 to 3, or -1 for none.
    int GetSelected();

private:
    void MoveSelection();
    void FollowTouch(bool touchDown, float x, float y);
    int ItemAt(float x, float y);
    void Confirm();

    int selected;
    zel::ButtonLatch touch;
    zel::ButtonLatch buttons;
    std::vector<std::string> items;
    zel::Sprite background;
    zel::Sprite highlight;
    zel::Sound click;
};

extern SceneMenu* menu;
