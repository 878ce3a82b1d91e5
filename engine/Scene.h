#pragma once

#include <string>

namespace zel {

class RenderWindow;

// One screen of the game. Every scene is created once, before main, and
// registers itself with the application under its name.
//
// The contract:
// - The constructor only sets up members: no window, no resources, no mixer.
// - Initialize() runs each time the scene becomes current (also when it is
//   switched to itself). It builds what the scene shows, drains the game
//   events addressed to it and starts its music.
// - Terminate() runs when another switch replaces it and releases what
//   Initialize built.
// - Step() runs once per physics step (100 a second): it changes state,
//   reads input and pushes game events. It never draws.
// - Draw() runs once per drawn frame: it paints the whole screen and
//   changes no state. It does not flip.
// A scene never calls another scene: it asks for a switch with a
// CHANGE_SCENE event, and the switch happens between physics steps.
class Scene {
public:
    explicit Scene(std::string name);
    virtual ~Scene();

    virtual void Initialize() = 0;
    virtual void Terminate() = 0;
    virtual void Step() = 0;
    virtual void Draw() = 0;

    std::string GetName();

protected:
    // The application's window: the input a scene reads and the screen it
    // draws on.
    static RenderWindow* Window();
    // Asks the application for the scene registered under name; the switch
    // happens at the start of the next physics step.
    static void ChangeScene(const std::string& name);

private:
    std::string name;
};

} // namespace zel
