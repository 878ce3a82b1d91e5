#pragma once

#include <string>

#include "engine/ButtonLatch.h"
#include "engine/Scene.h"
#include "engine/Sound.h"
#include "engine/Sprite.h"
#include "ui/Text.h"

// Where a game starts, once the player has got further than level 1: "Play"
// in the menu leads here, and the player chooses a level from 1 up to the
// highest reached (Progress), which is chosen to begin with. Left and Right
// (or Up and Down) choose, Return or Left Ctrl (A on a pad) starts, Escape or
// Left Alt (B) goes back to the menu; by touch, the two arrows choose and the
// play and back plates do what they say. A game started here begins with 0
// points, so the highscore table still rewards whole runs.
class SceneLevelChoice : public zel::Scene {
public:
    SceneLevelChoice();
    virtual ~SceneLevelChoice();

    void Initialize() override;
    void Terminate() override;
    void Step() override;
    void Draw() override;

    // The folder the levels are counted and named from, "levels/" unless changed.
    void SetLevelFolder(const std::string& folder);
    void SetProgressFile(const std::string& path);

    int GetChosen() const { return chosen; }
    int GetHighest() const { return highest; }
    int GetLevelCount() const { return levelCount; }
    Text& GetNumberLine() { return numberLine; }
    Text& GetNameLine() { return nameLine; }

    // The touch areas, in screen pixels.
    struct Area {
        float left, top, right, bottom;
        bool Holds(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    };
    static const Area EARLIER;
    static const Area LATER;
    static const Area PLAY;
    static const Area BACK;

private:
    void ReadButtons();
    void ReadTouch();
    void Choose(int level);
    void Start();
    void Back();
    void ShowChoice();

    std::string levelFolder;
    std::string progressFile;
    int chosen;
    int highest;
    int levelCount;
    zel::ButtonLatch buttons;
    zel::ButtonLatch touch;
    int heldSteps;
    bool leaving;
    zel::Sprite background;
    zel::Sound click;
    Text numberLine;
    Text nameLine;
};

extern SceneLevelChoice* levelChoice;
