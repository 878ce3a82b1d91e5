#include "engine/Gamepad.h"

#include <cstdlib>
#include <strings.h>

#include "engine/Key.h"

namespace zel {

namespace {

// About a third of the way out: a stick resting off centre gives nothing.
const int kStickDeadZone = 12000;

// Buttons by number in SDL2's game-controller order: A, B, X, Y, Back,
// Guide, Start, left stick, right stick, left and right shoulder, D-pad up,
// down, left, right.
const uint16_t kGameControllerButtons[] = {
    Key::LControl, Key::LAlt,      Key::LShift, Key::Space, Key::Escape,
    0,             Key::Return,    0,           0,          Key::Tab,
    Key::Backspace, Key::Up,       Key::Down,   Key::Left,  Key::Right,
};

// The common raw order of Linux pads: A, B, X, Y, L, R, Select, Start.
const uint16_t kRawJoystickButtons[] = {
    Key::LControl, Key::LAlt, Key::LShift, Key::Space,
    Key::Tab,      Key::Backspace, Key::Escape, Key::Return,
};

// The browser's standard order: A, B, X, Y, L, R, left and right trigger,
// Select, Start, left and right stick, D-pad up, down, left, right.
const uint16_t kStandardGamepadButtons[] = {
    Key::LControl, Key::LAlt, Key::LShift, Key::Space, Key::Tab, Key::Backspace, 0, 0,
    Key::Escape,   Key::Return, 0,         0,          Key::Up,  Key::Down,      Key::Left, Key::Right,
};

template <size_t N> uint16_t Lookup(const uint16_t (&table)[N], int button) {
    return button >= 0 && static_cast<size_t>(button) < N ? table[button] : 0;
}

bool IsTrue(const char* value) {
    if (value == nullptr || *value == '\0') return false;
    return std::atoi(value) != 0 || strcasecmp(value, "true") == 0 ||
           strcasecmp(value, "yes") == 0 || strcasecmp(value, "on") == 0;
}

} // namespace

Gamepad::Gamepad() : layout(RAW_JOYSTICK), openCount(0) {}
Gamepad::~Gamepad() {}

void Gamepad::OpenAll() {
    Clear();
    openCount = 0;
    layout = LayoutOfEnvironment();
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) < 0) return;
    SDL_JoystickEventState(SDL_ENABLE);
#ifndef DOCKVOLT_WEB
    // A browser's pads are opened as they come (see BrowserLoop): asking for
    // them at all keeps the browser looking for pads as long as the page lives.
    OpenNew();
#endif
}

// SDL closes them at SDL_Quit together with the window.
void Gamepad::OpenNew() {
    for (int i = openCount; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickOpen(i) != nullptr) ++openCount;
}

int Gamepad::GetOpenCount() { return openCount; }
void Gamepad::SetLayout(Layout layout) { this->layout = layout; }
Gamepad::Layout Gamepad::GetLayout() { return layout; }

// The game does not pick the mode: it reads how sdl12-compat was asked to
// report pads, since the button numbers depend on it.
Gamepad::Layout Gamepad::LayoutOfEnvironment() {
#ifdef DOCKVOLT_WEB
    return STANDARD_GAMEPAD;
#endif
    return IsTrue(std::getenv("SDL12COMPAT_USE_GAME_CONTROLLERS")) ? GAME_CONTROLLER : RAW_JOYSTICK;
}

void Gamepad::StartPoll() {
    for (auto& control : controls) control.second.StartPoll();
}

bool Gamepad::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
        const SDL_JoyButtonEvent& button = event.jbutton;
        bool down = event.type == SDL_JOYBUTTONDOWN;
        Hold(ControlOf(button.which, BUTTON, button.button), down ? ButtonBit(layout, button.button) : 0);
        return true;
    }
    case SDL_JOYHATMOTION:
        Hold(ControlOf(event.jhat.which, HAT, event.jhat.hat), HatBits(event.jhat.value));
        return true;
    case SDL_JOYAXISMOTION:
        Hold(ControlOf(event.jaxis.which, AXIS, event.jaxis.axis), StickBits(event.jaxis.axis, event.jaxis.value));
        return true;
    default: return false;
    }
}

void Gamepad::Clear() { controls.clear(); }

uint16_t Gamepad::Down() const {
    uint16_t down = 0;
    for (const auto& control : controls) down |= control.second.Down();
    return down;
}

uint16_t Gamepad::ButtonBit(Layout layout, int button) {
    switch (layout) {
    case GAME_CONTROLLER: return Lookup(kGameControllerButtons, button);
    case STANDARD_GAMEPAD: return Lookup(kStandardGamepadButtons, button);
    default: return Lookup(kRawJoystickButtons, button);
    }
}

uint16_t Gamepad::HatBits(Uint8 hat) {
    uint16_t bits = 0;
    if (hat & SDL_HAT_RIGHT) bits |= Key::Right;
    if (hat & SDL_HAT_UP) bits |= Key::Up;
    if (hat & SDL_HAT_LEFT) bits |= Key::Left;
    if (hat & SDL_HAT_DOWN) bits |= Key::Down;
    return bits;
}

uint16_t Gamepad::StickBits(int axis, Sint16 value) {
    bool back = value <= -kStickDeadZone;
    bool forth = value >= kStickDeadZone;
    if (axis == 0) return back ? Key::Left : forth ? Key::Right : 0;
    if (axis == 1) return back ? Key::Up : forth ? Key::Down : 0;
    return 0;
}

int Gamepad::ControlOf(int joystick, ControlKind kind, int index) {
    return (joystick << 16) | (static_cast<int>(kind) << 8) | (index & 0xff);
}

void Gamepad::Hold(int control, uint16_t bits) { controls[control].HoldOnly(bits); }

} // namespace zel
