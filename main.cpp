/*
 * Starts the program: checks the scene catalogue and the media before initializing the
 * application, then hands control to its loop. A failed check ends with status 1.
 */
#include <iostream>

#include "engine/Application.h"
#include "engine/ResourceManager.h"
#include "scenes/SceneCatalogue.h"
#include "ui/OverlayLine.h"

int main(int, char**) {
    // This exit prints nothing, unlike the two below.
    if (SceneCatalogue::All().size() != 7) return 1;

    std::string noMedia = zel::ResourceManager::MediaProblem();
    if (!noMedia.empty()) {
        std::cerr << noMedia << std::endl;
        return 1;
    }
    zel::Application* app = zel::Application::GetInstance();
    if (!app->Initialize(320, 240, 16, "Dockvolt")) {
        std::cerr << "Failed to init app" << std::endl;
        return 1;
    }
    app->SetPhysicsFPS(100);
    app->SetOverlayWriter(OverlayLine());
    app->Run();
    return 0;
}
