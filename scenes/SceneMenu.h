#pragma once

#include <string>
#include <vector>

#include "engine/ButtonLatch.h"
#include "engine/Scene.h"
#include "engine/Sound.h"
#include "engine/Sprite.h"

// The hub: "Play", "How to Play", "Highscore" and "Quit", chosen with Up and
// Down and confirmed with a button, or touched and released. "Play" starts
// at level 1, or, once the player has got further (Progress), leads to the
// level choice.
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
    // The file of the highest level reached, "progress.dkv" unless changed.
    void SetProgressFile(const std::string& path);

private:
    void MoveSelection();
    void FollowTouch(bool touchDown, float x, float y);
    int ItemAt(float x, float y);
    void Confirm();
    bool HasProgress();

    int selected;
    zel::ButtonLatch touch;
    zel::ButtonLatch buttons;
    std::vector<std::string> items;
    zel::Sprite background;
    zel::Sprite highlight;
    zel::Sound click;
    std::string progressFile;
};

extern SceneMenu* menu;
