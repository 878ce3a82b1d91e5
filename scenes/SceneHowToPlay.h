#pragma once

#include <vector>

#include "engine/ButtonLatch.h"
#include "engine/Scene.h"
#include "engine/Sound.h"
#include "engine/Sprite.h"

// Four pictures of instructions, paged forward and back; paging past the
// last one, Escape or LAlt return to the menu after a short black pause.
class SceneHowToPlay : public zel::Scene {
public:
    SceneHowToPlay();
    virtual ~SceneHowToPlay();

    void Initialize() override;
    void Terminate() override;
    void Step() override;
    void Draw() override;

    // 0 to 3 for the pages, 4 once finished.
    int GetPageIndex();

private:
    void Finish();

    std::vector<zel::Sprite> pages;
    std::vector<zel::Sprite>::iterator currentPage;
    zel::Sound click;
    zel::ButtonLatch forward;
    // A press that turned a page must be let go before the next turns one.
    zel::ButtonLatch pageTurn;
    int exitDelay;
};

extern SceneHowToPlay* howToPlay;
