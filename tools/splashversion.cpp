// Prints the version line the title card shows, read from the card itself as
// the game puts it up, for the release check to compare with the build's.
//
//   splashversion     (run from the folder that holds media/)

#include <cstdlib>
#include <iostream>

#include "engine/Application.h"
#include "scenes/SceneCatalogue.h"
#include "scenes/Scenesplash.h"
#include "devtools/Harness.h"

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SceneCatalogue::All();  // link every scene in
    if (!Harness::OpenWindow()) return 2;
    zel::Application* app = zel::Application::GetInstance();
    app->SetScene("splash");
    Harness::DrawFrame();
    std::cout << splash->GetShownVersion() << std::endl;
    app->GetWindow()->Close();
    return 0;
}
