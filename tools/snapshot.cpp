// Runs the game headless through the real loop stages from a little script
// of scripted input and writes pictures of the screen.
//
//   snapshot <script> <outdir>     (run from the folder that holds media/ and levels/)
//
// One command per line; '#' starts a comment:
//   scene NAME            switch to a scene directly
//   event game level N    event game score N    event highscore score N
//   event app scene NAME  push a game event
//   seed N                seed the random generator
//   steps N               run N physics steps, then draw once
//   press KEY | release KEY | tap KEY
//                         KEY: RIGHT UP LEFT DOWN LCTRL SPACE LSHIFT LALT
//                              ESCAPE RETURN BACKSPACE TAB PLUS MINUS
//   move X Y | touch X Y | untouch | taptouch X Y
//   shot NAME.png [N]     draw and save the screen to outdir/NAME.png, each
//                         pixel N x N (default 1)

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "scenes/SceneCatalogue.h"
#include "devtools/Harness.h"

namespace {

bool ParseKey(const std::string& name, SDLKey& key) {
    static const std::map<std::string, SDLKey> keys = {
        {"RIGHT", SDLK_RIGHT},   {"UP", SDLK_UP},         {"LEFT", SDLK_LEFT},
        {"DOWN", SDLK_DOWN},     {"LCTRL", SDLK_LCTRL},   {"SPACE", SDLK_SPACE},
        {"LSHIFT", SDLK_LSHIFT}, {"LALT", SDLK_LALT},     {"ESCAPE", SDLK_ESCAPE},
        {"RETURN", SDLK_RETURN}, {"BACKSPACE", SDLK_BACKSPACE}, {"TAB", SDLK_TAB},
        {"PLUS", SDLK_PLUS},     {"MINUS", SDLK_MINUS}};
    auto found = keys.find(name);
    if (found == keys.end()) return false;
    key = found->second;
    return true;
}

bool PushEvent(std::istringstream& words) {
    std::string receiver, what, value;
    words >> receiver >> what >> value;
    zel::EventManager* events = zel::EventManager::GetInstance();
    if (receiver == "app" && what == "scene") {
        events->PushEvent(zel::RECEIVER_APPLICATION, zel::GameEvent::ChangeSceneEvent(value));
        return true;
    }
    int number = std::atoi(value.c_str());
    if (receiver == "game" && what == "level")
        events->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeLevelEvent(number));
    else if (receiver == "game" && what == "score")
        events->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeScoreEvent(number));
    else if (receiver == "highscore" && what == "score")
        events->PushEvent(zel::RECEIVER_HIGHSCORE, zel::GameEvent::HighscoreEvent(number));
    else
        return false;
    return true;
}

// Runs one line; false when the line is not understood.
bool RunCommand(const std::string& line, const std::string& outdir) {
    std::istringstream words(line);
    std::string command;
    if (!(words >> command) || command[0] == '#') return true;
    zel::Application* app = zel::Application::GetInstance();
    std::string name;
    int x = 0, y = 0;
    SDLKey key;
    if (command == "scene" && words >> name) {
        app->SetScene(name);
    } else if (command == "event") {
        return PushEvent(words);
    } else if (command == "seed" && words >> x) {
        srand(static_cast<unsigned>(x));
    } else if (command == "steps" && words >> x) {
        Harness::RunSteps(x);
        Harness::DrawFrame();
    } else if ((command == "press" || command == "release" || command == "tap") && words >> name &&
               ParseKey(name, key)) {
        if (command == "press") Harness::PressKey(key);
        if (command == "release") Harness::ReleaseKey(key);
        if (command == "tap") Harness::TapKey(key);
    } else if (command == "move" && words >> x >> y) {
        Harness::MoveTouch(x, y);
    } else if (command == "touch" && words >> x >> y) {
        Harness::Touch(x, y);
    } else if (command == "untouch") {
        Harness::ReleaseTouch();
    } else if (command == "taptouch" && words >> x >> y) {
        Harness::TapTouch(x, y);
    } else if (command == "shot" && words >> name) {
        int scale = 1;
        if (!(words >> scale)) scale = 1;
        Harness::DrawFrame();
        std::string path = outdir + "/" + name;
        if (!Harness::SaveScreenshot(path, scale)) {
            std::cerr << "snapshot: cannot write " << path << std::endl;
            return false;
        }
        std::cout << path << std::endl;
    } else {
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: snapshot <script> <outdir>" << std::endl;
        return 2;
    }
    std::ifstream script(argv[1]);
    if (!script) {
        std::cerr << "snapshot: cannot read " << argv[1] << std::endl;
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SceneCatalogue::All();  // link every scene in
    if (!Harness::OpenWindow()) return 1;
    zel::Application::GetInstance()->Start();
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (!RunCommand(line, argv[2])) {
            std::cerr << argv[1] << ":" << number << ": cannot run: " << line << std::endl;
            return 1;
        }
    }
    zel::Application::GetInstance()->GetWindow()->Close();
    return 0;
}
