/*
 * Opens the screen and the sound device, draws on the screen surface and translates SDL keys into
 * button bits and typed characters. A null screen pointer marks the window as closed: Draw,
 * Display and Close then do nothing, while Clear needs a successful Create first. Typed characters
 * wait in a queue that AddTyped fills and TakeTyped or ForgetTyped empties.
 */
#include "engine/RenderWindow.h"

#include <iostream>

#include "engine/AudioDevice.h"
#include "engine/Image.h"
#include "engine/Sprite.h"

namespace zel {

namespace {

struct KeyBinding {
    SDLKey key;
    uint16_t bit;
};

// The handheld's twelve buttons, plus the volume keys of a desktop keyboard.
const KeyBinding kKeyTable[] = {
    {SDLK_RIGHT, Key::Right},         {SDLK_UP, Key::Up},
    {SDLK_LEFT, Key::Left},           {SDLK_DOWN, Key::Down},
    {SDLK_LCTRL, Key::LControl},      {SDLK_SPACE, Key::Space},
    {SDLK_LSHIFT, Key::LShift},       {SDLK_LALT, Key::LAlt},
    {SDLK_ESCAPE, Key::Escape},       {SDLK_RETURN, Key::Return},
    {SDLK_BACKSPACE, Key::Backspace}, {SDLK_TAB, Key::Tab},
    {SDLK_PLUS, Key::VolumeUp},       {SDLK_EQUALS, Key::VolumeUp},
    {SDLK_KP_PLUS, Key::VolumeUp},    {SDLK_MINUS, Key::VolumeDown},
    {SDLK_KP_MINUS, Key::VolumeDown},
};

// Truncates toward zero like the blit rectangle wants, kept inside its range.
Sint16 ToScreenCoordinate(float value) {
    // Written as a negation so that NaN, which fails every comparison, ends here and never reaches
    // the cast. Otherwise 12.9 gives 12 and 40000 gives 32767.
    if (!(value > -32768.0f)) return -32768;
    if (value > 32767.0f) return 32767;
    return static_cast<Sint16>(static_cast<int>(value));
}

} // namespace

RenderWindow::RenderWindow()
    : mouseX(0.0f), mouseY(0.0f), mouseButtonDown(false), keys(0), screen(nullptr) {}

RenderWindow::~RenderWindow() {
    if (IsOpened()) Close();
}

uint16_t RenderWindow::KeyBit(SDLKey key) {
    for (const KeyBinding& binding : kKeyTable)
        if (binding.key == key) return binding.bit;
    return 0;
}

char RenderWindow::TypedCharacter(SDLKey key) {
    // Relies on SDL numbering the letter keys in a row: SDLK_c is two past SDLK_a and gives 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<char>('A' + (key - SDLK_a));
    switch (key) {
    case SDLK_SPACE: return ' ';
    case SDLK_BACKSPACE: return 8;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 10;
    default: return 0;
    }
}

void RenderWindow::AddTyped(char c) {
    // 0 is TypedCharacter's answer for keys that type nothing, so its result can be passed in
    // unchecked.
    if (c != 0) typed += c;
}

std::string RenderWindow::TakeTyped() {
    std::string taken;
    taken.swap(typed);
    return taken;
}

void RenderWindow::ForgetTyped() { typed.clear(); }

bool RenderWindow::Create(int width, int height, int bpp, std::string title) {
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::cerr << "Failed to initialize SDL" << std::endl;
        return false;
    }
    // Without a sound device the game plays on in silence.
    if (!AudioDevice::Open()) std::cerr << "Failed to open audio" << std::endl;
    screen = SDL_SetVideoMode(width, height, bpp, 0);
    if (screen == nullptr) {
        std::cerr << "Failed to open screen buffer" << std::endl;
        // What was already started is taken down again, sound before SDL itself, and the screen
        // stays null.
        AudioDevice::Close();
        SDL_Quit();
        return false;
    }
    SDL_ShowCursor(0);
    SDL_WM_SetCaption(title.c_str(), nullptr);
    keys = 0;
    return true;
}

bool RenderWindow::IsOpened() { return screen != nullptr; }

void RenderWindow::Clear(unsigned char r, unsigned char g, unsigned char b) {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, r, g, b));
}

void RenderWindow::Draw(Sprite& sprite) {
    Image* image = sprite.GetImage();
    if (image == nullptr || image->GetTexture() == nullptr || screen == nullptr) return;
    SDL_Rect destination;
    // The sprite's centre lands on its position: position 100 with centre 16 puts the left edge at
    // 84.
    destination.x = ToScreenCoordinate(sprite.GetPosition().x - sprite.GetCenter().x);
    destination.y = ToScreenCoordinate(sprite.GetPosition().y - sprite.GetCenter().y);
    destination.w = static_cast<Uint16>(image->GetWidth());
    destination.h = static_cast<Uint16>(image->GetHeight());
    SDL_BlitSurface(image->GetTexture(), nullptr, screen, &destination);
}

void RenderWindow::Display() {
    if (IsOpened()) SDL_Flip(screen);
}

void RenderWindow::Close() {
    // A second call returns here, so SDL is shut down once per Create.
    if (!IsOpened()) return;
    AudioDevice::Close();
    SDL_Quit();
    screen = nullptr;
}

// sdl12-compat scales the small screen up to the display with crisp pixels.
bool RenderWindow::ToggleFullScreen() {
    if (!IsOpened() || SDL_WM_ToggleFullScreen(screen) == 0) return false;
    // The switch may leave SDL with another screen surface, so the pointer is fetched anew;
    // drawing to the old one might not show.
    if (SDL_GetVideoSurface() != nullptr) screen = SDL_GetVideoSurface();
    return true;
}

bool RenderWindow::IsFullScreen() { return IsOpened() && (screen->flags & SDL_FULLSCREEN) != 0; }

bool RenderWindow::IsKeyDown(Key::Code code) { return (keys & code) != 0; }
bool RenderWindow::IsMouseButtonDown() { return mouseButtonDown; }
float RenderWindow::GetMouseX() { return mouseX; }
float RenderWindow::GetMouseY() { return mouseY; }
SDL_Surface* RenderWindow::GetScreen() { return screen; }

} // namespace zel
