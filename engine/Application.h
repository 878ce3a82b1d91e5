#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "engine/RenderWindow.h"

namespace zel {

class Animation;
class Scene;
class Timer;

// Owns the run: the window, the scene registry, the live animations and the
// fixed-step main loop. Reached through GetInstance().
class Application {
public:
    static Application* GetInstance();
    virtual ~Application();

    bool Initialize(int width, int height, int bpp, std::string title);
    void Run();
    // What Run does before its loop: apply the volume, reset the clock, mark
    // the application running and show the splash scene.
    void Start();

    void SetPhysicsFPS(float fps);
    float GetFPS();
    int GetWidth();
    int GetHeight();
    int GetBPP();
    int GetVolume();
    RenderWindow* GetWindow();
    bool IsRunning();

    void AddScene(Scene* scene);
    void SetScene(std::string name);
    Scene* GetCurrentScene();
    // The scene registered under name, or null.
    Scene* FindScene(const std::string& name);

    void AddAnimation(Animation* animation);
    void RemoveAnimation(Animation* animation);

    // One physics step, in this order: SDL events, the application's game
    // events, the current scene, every animation, then the key state is
    // published (scenes see it one step late) and the volume keys act.
    void PhysicsStep();

    // The stages of the loop. Run drives them; tests drive them directly.
    void ProcessSystemEvents();
    void ProcessGameEvents();
    void Step();
    void StepAnimations();
    void PublishInput();
    void ApplyVolumeKeys();
    void Draw();

private:
    Application();
    void ApplyVolume();
    void DrawFrameRate();
    void RecordTyped(SDLKey key);

    static Application* instance;

    RenderWindow window;
    bool running;
    Timer* timer;
    float physicsFPS;
    int width;
    int height;
    int bpp;
    int volume;
    std::string title;
    Scene* currentScene;
    std::map<std::string, Scene*> scenes;
    std::list<Animation*> animations;
    uint16_t rawKeys;
};

} // namespace zel
