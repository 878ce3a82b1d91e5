#include <iostream>

#include "engine/Application.h"
#include "game/SceneGame.h"
#include "scenes/SceneCredits.h"
#include "scenes/SceneHighscore.h"
#include "scenes/SceneHowToPlay.h"
#include "scenes/SceneMenu.h"
#include "scenes/Scenesplash.h"

int main(int, char**) {
    // Every scene registers itself before main. Naming each one here keeps the
    // linker from dropping a scene that nothing else refers to.
    const zel::Scene* const allScenes[] = {splash, menu, game, howToPlay, highscore, credits};
    for (const zel::Scene* scene : allScenes)
        if (scene == nullptr) return 1;

    zel::Application* app = zel::Application::GetInstance();
    if (!app->Initialize(320, 240, 16, "Dockvolt")) {
        std::cerr << "Failed to init app" << std::endl;
        return 1;
    }
    app->SetPhysicsFPS(100);
    app->Run();
    return 0;
}
