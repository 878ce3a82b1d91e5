/*
 * Runs the game in fixed physics steps: Initialize opens the window and the pads, Run starts the
 * clock and the splash scene, and each RunPass turns elapsed time into steps and, after enough of
 * them, a frame. Input goes from SDL's queue into buttons, touch and gamepad, and reaches the
 * scenes through the window's fields. Requests to change scene or quit come through the game event
 * queue, emptied in each step before the scene moves. Initialize has to come before Run, with the
 * splash scene registered by then if it is to show.
 */
#include "engine/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "engine/Animation.h"
#include "engine/AudioDevice.h"
#include "engine/EventManager.h"
#include "engine/Scene.h"
#include "engine/StepSchedule.h"
#include "engine/Timer.h"
#ifdef DOCKVOLT_WEB
#include "engine/web/BrowserLoop.h"
#endif

namespace zel {

namespace {
const int kStartVolume = 40;
const int kMaxVolume = 128;
const uint16_t kTouchBit = 1;
const SDLKey kFullScreenKey = SDLK_F11;
} // namespace

Application* Application::instance = nullptr;

Application* Application::GetInstance() {
    if (instance == nullptr) instance = new Application();
    return instance;
}

Application::Application()
    : running(false), timer(nullptr), stepsSinceFrame(0), physicsFPS(100.0f), width(0), height(0), bpp(0),
      volume(kStartVolume), currentScene(nullptr), fullScreenKeyHeld(false), drawnFrames(0), physicsSteps(0),
      frameRateSince(0), framesThisSecond(0), frameRate(0) {}

Application::~Application() {
    if (window.IsOpened()) window.Close();
    delete timer;
}

bool Application::Initialize(int width, int height, int bpp, std::string title) {
    delete timer;
    timer = new Timer();
    this->width = width;
    this->height = height;
    this->bpp = bpp;
    this->title = title;
    buttons.Clear();
    touch.Clear();
    // Only the number is set; Start hands it to the mixer, which has no effect unless the audio
    // device is open by then.
    volume = kStartVolume;
    srand(static_cast<unsigned>(time(nullptr)));
    window.Create(width, height, bpp, title);
    if (window.IsOpened()) gamepad.OpenAll();
    return window.IsOpened();
}

// Each pass runs the physics steps that are due as one batch, and draws one
// frame after them once STEPS_PER_FRAME steps have run since the last frame.
// A pass with no step due draws nothing: the picture could not have changed,
// so the processor is given back until the next step.
void Application::Run() {
    if (!window.IsOpened()) return;
    Start();
    // Made after Start, so a rate set by the first scene's Initialize is already in physicsFPS,
    // and begun at 0 because Start has just reset the clock.
    schedule = std::make_unique<StepSchedule>(physicsFPS);
    schedule->Start(0);
    // As if a frame were already owed: the first pass with a step due draws at once instead of
    // waiting for four.
    stepsSinceFrame = STEPS_PER_FRAME;
#ifdef DOCKVOLT_WEB
    // The page's timer runs the passes; this does not return.
    BrowserLoop::Run();
#else
    while (running) {
        uint32_t wait = RunPass();
        if (wait > 0) timer->Wait(wait);
    }
    window.Close();
#endif
}

uint32_t Application::RunPass() {
    uint64_t now = timer->GetElapsedMilliseconds();
    int due = RunDueSteps(*schedule, now);
    stepsSinceFrame += due;
    if (due == 0) return static_cast<uint32_t>(schedule->NextStepAt() - now);
    if (stepsSinceFrame >= STEPS_PER_FRAME) {
        Draw();
        // Steps beyond the four are dropped, not carried over: 3 steps from earlier passes and a
        // batch of 2 give one frame and a count of 0.
        stepsSinceFrame = 0;
    }
    return 0;
}

// A rate set during a step holds from the next step on: the steps of the
// batch not yet run are given back and counted anew at the new rate.
int Application::RunDueSteps(StepSchedule& schedule, uint64_t now) {
    int due = schedule.TakeDueSteps(now);
    for (int step = 0; step < due; ++step) {
        PhysicsStep();
        if (schedule.Rate() == physicsFPS) continue;
        // If 5 steps were due and the second (step 1) changed the rate, 5 - 1 - 1 = 3 go back, and
        // due becomes the 2 already run plus what the new rate makes due by the same now.
        schedule.ChangeRate(physicsFPS, due - step - 1);
        due = step + 1 + schedule.TakeDueSteps(now);
    }
    return due;
}

void Application::Start() {
    ApplyVolume();
    timer->Reset();
    running = true;
    SetScene("splash");
}

void Application::PhysicsStep() {
    ++physicsSteps;
    ProcessSystemEvents();
    ProcessGameEvents();
    Step();
    // The scene has just had its chance to read what this step's poll typed; dropping it now keeps
    // the next step from reading it twice.
    window.ForgetTyped();
    StepAnimations();
    PublishInput();
    ApplyVolumeKeys();
}

void Application::ProcessSystemEvents() {
    // Each source forgets the previous poll's presses before new events arrive; done after the
    // loop, this would wipe out quick taps.
    buttons.StartPoll();
    touch.StartPoll();
    gamepad.StartPoll();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_KEYDOWN: OnKeyDown(event.key); break;
        case SDL_KEYUP: OnKeyUp(event.key); break;
        case SDL_MOUSEMOTION: OnMouseMotion(event.motion); break;
        case SDL_MOUSEBUTTONDOWN: OnMouseButtonDown(event.button); break;
        case SDL_MOUSEBUTTONUP: OnMouseButtonUp(event.button); break;
        case SDL_QUIT: OnQuit(); break;
        default: gamepad.Handle(event); break;
        }
    }
    // A touch that began in this poll is seen by this step even if it ended.
    window.mouseButtonDown = touch.IsDown(kTouchBit);
}

void Application::OnKeyDown(const SDL_KeyboardEvent& event) {
    if (event.keysym.sym == kFullScreenKey) {
        // Once per press: a key repeat while it is held does nothing.
        if (!fullScreenKeyHeld) window.ToggleFullScreen();
        fullScreenKeyHeld = true;
        return;
    }
    buttons.Press(RenderWindow::KeyBit(event.keysym.sym));
    RecordTyped(event.keysym.sym);
}

void Application::OnKeyUp(const SDL_KeyboardEvent& event) {
    if (event.keysym.sym == kFullScreenKey) fullScreenKeyHeld = false;
    buttons.Release(RenderWindow::KeyBit(event.keysym.sym));
}

void Application::OnMouseMotion(const SDL_MouseMotionEvent& event) {
    window.mouseX = static_cast<float>(event.x);
    window.mouseY = static_cast<float>(event.y);
}

// Any button; the button event's own position is not used.
void Application::OnMouseButtonDown(const SDL_MouseButtonEvent&) {
    touch.Press(kTouchBit);
}

void Application::OnMouseButtonUp(const SDL_MouseButtonEvent&) { touch.Release(kTouchBit); }

void Application::OnQuit() { running = false; }

// A name can be typed on a desktop keyboard as well as with the buttons.
void Application::RecordTyped(SDLKey key) { window.AddTyped(RenderWindow::TypedCharacter(key)); }

void Application::ProcessGameEvents() {
    EventManager* events = EventManager::GetInstance();
    // Runs until the queue is empty, even past a QUIT. The event is popped only after SetScene
    // returns, so one that the new scene's Initialize pushes for the application waits behind it
    // and is handled in this same loop.
    while (events->HasEvent(RECEIVER_APPLICATION)) {
        GameEvent& event = events->PeekEvent(RECEIVER_APPLICATION);
        if (event.type == GameEvent::CHANGE_SCENE) {
            std::string name = *event.text;
            SetScene(name);
        } else if (event.type == GameEvent::QUIT) {
            running = false;
        }
        events->PopEvent(RECEIVER_APPLICATION);
    }
}

void Application::Step() {
    if (currentScene != nullptr) currentScene->Step();
}

void Application::StepAnimations() {
    // An animation's Step must not destroy an animation: RemoveAnimation could erase the list node
    // this loop stands on.
    for (Animation* animation : animations) animation->Step();
}

void Application::PublishInput() { window.keys = HeldButtons(); }

uint16_t Application::HeldButtons() const {
    return static_cast<uint16_t>(buttons.Down() | gamepad.Down());
}

void Application::ApplyVolumeKeys() {
    // One unit a step while the key is down: at 100 steps a second, going from 40 to 128 takes 88
    // steps, or 0.88 s. The gamepad's bits are not looked at.
    if (buttons.IsDown(Key::VolumeUp) && volume < kMaxVolume) SetVolume(volume + 1);
    if (buttons.IsDown(Key::VolumeDown) && volume > 0) SetVolume(volume - 1);
    volumeBar.Step(buttons.IsDown(Key::VolumeUp | Key::VolumeDown));
}

void Application::SetVolume(int volume) {
    this->volume = std::clamp(volume, 0, kMaxVolume);
    ApplyVolume();
}

void Application::ApplyVolume() { AudioDevice::SetVolume(volume); }

void Application::Draw() {
    Compose();
    window.Present();
}

void Application::Compose() {
    ++drawnFrames;
    if (currentScene != nullptr) currentScene->Draw();
    volumeBar.Draw(window, volume, kMaxVolume);
    DrawFrameRate();
    window.Compose();
}

long Application::GetDrawnFrames() { return drawnFrames; }

long Application::GetPhysicsSteps() { return physicsSteps; }

// The frames drawn over the last whole second, shown while Backspace is held.
void Application::DrawFrameRate() {
    if (timer == nullptr) return;
    uint64_t now = timer->GetElapsedMilliseconds();
    ++framesThisSecond;
    // The first test catches a clock that was reset since the last count: the unsigned difference
    // would wrap, so a new count just begins. Otherwise 26 frames in 1040 ms give 26 * 1000 / 1040
    // = 25.
    if (now < frameRateSince || now - frameRateSince >= 1000) {
        if (now > frameRateSince)
            frameRate = static_cast<int>(framesThisSecond * 1000 / (now - frameRateSince));
        frameRateSince = now;
        framesThisSecond = 0;
    }
    if (!(HeldButtons() & Key::Backspace) || !overlayWriter) return;
    overlayWriter("FPS: " + std::to_string(frameRate));
}

void Application::SetOverlayWriter(std::function<void(const std::string& line)> writer) {
    overlayWriter = std::move(writer);
}

// Only stores the rate; RunDueSteps compares it with the schedule's after each step and switches
// there.
void Application::SetPhysicsFPS(float fps) { physicsFPS = fps; }
float Application::GetFPS() { return physicsFPS; }
int Application::GetWidth() { return width; }
int Application::GetHeight() { return height; }
int Application::GetBPP() { return bpp; }
int Application::GetVolume() { return volume; }
RenderWindow* Application::GetWindow() { return &window; }
ButtonState& Application::GetButtons() { return buttons; }
Gamepad& Application::GetGamepad() { return gamepad; }
bool Application::IsRunning() { return running; }
Scene* Application::GetCurrentScene() { return currentScene; }

Scene* Application::FindScene(const std::string& name) {
    auto found = scenes.find(name);
    return found != scenes.end() ? found->second : nullptr;
}

void Application::AddScene(Scene* scene) { scenes[scene->GetName()] = scene; }

void Application::SetScene(std::string name) {
    Scene* next = FindScene(name);
    // An unknown name leaves the current scene running, without a Terminate.
    if (next == nullptr) return;
    // The old scene ends before the new one begins, and currentScene already points to the new one
    // during its Initialize. Naming the current scene restarts it.
    if (currentScene != nullptr) currentScene->Terminate();
    currentScene = next;
    currentScene->Initialize();
    window.Invalidate();
}

void Application::AddAnimation(Animation* animation) {
    if (animation != nullptr) animations.push_back(animation);
}

// Takes out the first match; a pointer that is not in the list changes nothing. The loop has to
// end after erase, which invalidates the iterator.
void Application::RemoveAnimation(Animation* animation) {
    for (auto it = animations.begin(); it != animations.end(); ++it) {
        if (*it == animation) {
            animations.erase(it);
            return;
        }
    }
}

} // namespace zel
