#include "engine/Application.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <ctime>

#include "engine/Animation.h"
#include "engine/EventManager.h"
#include "engine/Scene.h"
#include "engine/Timer.h"
#include "ui/Text.h"

namespace zel {

namespace {
const int kStartVolume = 40;
const int kMaxVolume = 128;
}

Application* Application::instance = nullptr;

Application* Application::GetInstance() {
    if (instance == nullptr) instance = new Application();
    return instance;
}

Application::Application()
    : running(false), timer(nullptr), physicsFPS(100.0f), width(0), height(0), bpp(0),
      volume(kStartVolume), currentScene(nullptr), rawKeys(0) {}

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
    rawKeys = 0;
    volume = kStartVolume;
    srand(static_cast<unsigned>(time(nullptr)));
    window.Create(width, height, bpp, title);
    return window.IsOpened();
}

void Application::Run() {
    if (!window.IsOpened()) return;
    Start();
    float nextStep = 0.0f;
    while (running) {
        float now = timer->GetElapsedTime();
        while (now >= nextStep) {
            PhysicsStep();
            nextStep += 1.0f / physicsFPS;
        }
        Draw();
    }
    window.Close();
}

void Application::Start() {
    ApplyVolume();
    timer->Reset();
    running = true;
    SetScene("splash");
}

void Application::PhysicsStep() {
    ProcessSystemEvents();
    ProcessGameEvents();
    Step();
    window.ForgetTyped();
    StepAnimations();
    PublishInput();
    ApplyVolumeKeys();
}

void Application::ProcessSystemEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_KEYDOWN:
            rawKeys |= RenderWindow::KeyBit(event.key.keysym.sym);
            RecordTyped(event.key.keysym.sym);
            break;
        case SDL_KEYUP:
            rawKeys &= ~RenderWindow::KeyBit(event.key.keysym.sym);
            break;
        case SDL_MOUSEMOTION:
            window.mouseX = static_cast<float>(event.motion.x);
            window.mouseY = static_cast<float>(event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            window.mouseButtonDown = true;
            break;
        case SDL_MOUSEBUTTONUP:
            window.mouseButtonDown = false;
            break;
        case SDL_QUIT:
            running = false;
            break;
        default:
            break;
        }
    }
}

// A name can be typed on a desktop keyboard as well as with the buttons.
void Application::RecordTyped(SDLKey key) { window.AddTyped(RenderWindow::TypedCharacter(key)); }

void Application::ProcessGameEvents() {
    EventManager* events = EventManager::GetInstance();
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
    for (Animation* animation : animations) animation->Step();
}

void Application::PublishInput() { window.keys = rawKeys; }

void Application::ApplyVolumeKeys() {
    if ((rawKeys & Key::VolumeUp) && volume < kMaxVolume) {
        ++volume;
        ApplyVolume();
    }
    if ((rawKeys & Key::VolumeDown) && volume > 0) {
        --volume;
        ApplyVolume();
    }
}

void Application::ApplyVolume() {
    Mix_Volume(-1, volume);
    Mix_VolumeMusic(volume);
}

void Application::Draw() {
    if (currentScene != nullptr) currentScene->Draw();
    DrawFrameRate();
    window.Display();
}

// The smoothed rate of drawn frames, shown while Backspace is held.
void Application::DrawFrameRate() {
    static float avgFPS = 0.0f;
    static bool started = false;
    static float lastFrame = 0.0f;
    static Text* overlay = nullptr;
    if (timer == nullptr) return;
    if (!started) {
        lastFrame = timer->GetElapsedTime() - 0.01f;
        started = true;
    }
    float now = timer->GetElapsedTime();
    if (now > lastFrame) avgFPS = avgFPS * 0.95f + (1.0f / (now - lastFrame)) * 0.05f;
    lastFrame = now;
    if (!(rawKeys & Key::Backspace)) return;
    if (overlay == nullptr) overlay = new Text("", 0, 0, Text::Small);
    overlay->SetText("FPS: " + std::to_string(static_cast<int>(avgFPS)));
    overlay->Draw();
}

void Application::SetPhysicsFPS(float fps) { physicsFPS = fps; }
float Application::GetFPS() { return physicsFPS; }
int Application::GetWidth() { return width; }
int Application::GetHeight() { return height; }
int Application::GetBPP() { return bpp; }
int Application::GetVolume() { return volume; }
RenderWindow* Application::GetWindow() { return &window; }
bool Application::IsRunning() { return running; }
Scene* Application::GetCurrentScene() { return currentScene; }

Scene* Application::FindScene(const std::string& name) {
    auto found = scenes.find(name);
    return found != scenes.end() ? found->second : nullptr;
}

void Application::AddScene(Scene* scene) { scenes[scene->GetName()] = scene; }

void Application::SetScene(std::string name) {
    Scene* next = FindScene(name);
    if (next == nullptr) return;
    if (currentScene != nullptr) currentScene->Terminate();
    currentScene = next;
    currentScene->Initialize();
}

void Application::AddAnimation(Animation* animation) {
    if (animation != nullptr) animations.push_back(animation);
}

void Application::RemoveAnimation(Animation* animation) {
    for (auto it = animations.begin(); it != animations.end(); ++it) {
        if (*it == animation) {
            animations.erase(it);
            return;
        }
    }
}

} // namespace zel
