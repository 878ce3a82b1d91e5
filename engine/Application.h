#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "engine/ButtonState.h"
#include "engine/Gamepad.h"
#include "engine/RenderWindow.h"
#include "engine/VolumeBar.h"

namespace zel {

class Animation;
class Scene;
class StepSchedule;
class Timer;
} // namespace zel

namespace zel {

// Owns the run: the window, the scene registry, the live animations and the
// fixed-step main loop. Reached through GetInstance().
class Application {
public:
    static Application* GetInstance();
    virtual ~Application();

    bool Initialize(int width, int height, int bpp, std::string title);
    void Run();
    // One pass of Run's loop: the physics steps that are due, as one batch,
    // and a frame after them when STEPS_PER_FRAME have run since the last.
    // With none due it draws nothing and returns how many milliseconds are
    // left until the next; otherwise 0.
    uint32_t RunPass();
    // What Run does before its loop: apply the volume, reset the clock, mark
    // the application running and show the splash scene.
    void Start();

    void SetPhysicsFPS(float fps);
    float GetFPS();
    int GetWidth();
    int GetHeight();
    int GetBPP();
    int GetVolume();
    // Sets and applies the master volume, kept within 0..128.
    void SetVolume(int volume);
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

    // The buttons as input leaves them, before they are published. A new
    // source of buttons presses and releases them here while events are
    // polled (see ButtonState for the rule of quick taps).
    ButtonState& GetButtons();
    // Every joystick, opened by Initialize; its bits join the keys'.
    Gamepad& GetGamepad();
    // The keys' and the pads' buttons together, as PublishInput publishes them.
    uint16_t HeldButtons() const;

    // The stages of the loop. Run drives them; tests drive them directly.
    void ProcessSystemEvents();
    void ProcessGameEvents();
    void Step();
    void StepAnimations();
    void PublishInput();
    // Also keeps the volume bar up while a volume key is down.
    void ApplyVolumeKeys();
    // One frame: Compose, then the window presents it.
    void Draw();
    // Run draws a frame once this many physics steps have run since the last
    // one: 25 frames a second. sdl12-compat shows the whole screen again on
    // every present, however little changed, and drawing four steps' changes
    // at once costs little more than drawing one step's.
    static const int STEPS_PER_FRAME = 4;
    // The scene and the overlays drawn into the screen, not yet shown.
    void Compose();
    // Frames drawn since the program started.
    long GetDrawnFrames();
    // Physics steps run since the program started.
    long GetPhysicsSteps();
    // The frame-rate overlay's line is written in the game's font, which the
    // engine does not know: the program hands it a writer that draws a line
    // at the top left of the screen (ui/OverlayLine). Without one the overlay
    // shows nothing.
    void SetOverlayWriter(std::function<void(const std::string& line)> writer);

private:
    Application();
    // Runs the steps due by now; how many ran.
    int RunDueSteps(StepSchedule& schedule, uint64_t now);
    void ApplyVolume();
    void DrawFrameRate();
    void RecordTyped(SDLKey key);

    // One handler per kind of SDL event, called while polling.
    void OnKeyDown(const SDL_KeyboardEvent& event);
    void OnKeyUp(const SDL_KeyboardEvent& event);
    void OnMouseMotion(const SDL_MouseMotionEvent& event);
    void OnMouseButtonDown(const SDL_MouseButtonEvent& event);
    void OnMouseButtonUp(const SDL_MouseButtonEvent& event);
    void OnQuit();

    static Application* instance;

    RenderWindow window;
    bool running;
    Timer* timer;
    std::unique_ptr<StepSchedule> schedule;
    int stepsSinceFrame;
    float physicsFPS;
    int width;
    int height;
    int bpp;
    int volume;
    std::string title;
    Scene* currentScene;
    std::map<std::string, Scene*> scenes;
    std::list<Animation*> animations;
    ButtonState buttons;
    Gamepad gamepad;
    // The pointer's button as one bit, under the same rule as the keys.
    ButtonState touch;
    bool fullScreenKeyHeld;
    VolumeBar volumeBar;
    long drawnFrames;
    long physicsSteps;
    uint64_t frameRateSince;
    uint64_t framesThisSecond;
    int frameRate;
    std::function<void(const std::string&)> overlayWriter;
};

} // namespace zel
