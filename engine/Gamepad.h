#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>

#include "engine/ButtonState.h"

namespace zel {

// Every joystick as the handheld's buttons: the D-pad (a hat or four
// buttons) and the left stick give the arrow bits, the other buttons the key
// bits of the handheld's convention (A = Left Ctrl, B = Left Alt, X = Left
// Shift, Y = Space, Select = Escape, Start = Return, L = Tab, R = Backspace).
// Each control of each pad holds its own bits under the rule of ButtonState,
// so two controls that give the same bit, or a control and a key, count once
// and releasing one leaves the other held.
class Gamepad {
public:
    // How a pad numbers its buttons. With SDL12COMPAT_USE_GAME_CONTROLLERS
    // sdl12-compat reports SDL2's game-controller order with the D-pad as
    // buttons; a raw joystick numbers them itself, most often A, B, X, Y, L,
    // R, Select, Start, with the D-pad as a hat. A web browser's pads come
    // in the browser's standard order: A, B, X, Y, L, R, the two triggers,
    // Select, Start, the two stick buttons, D-pad up, down, left, right.
    enum Layout { RAW_JOYSTICK, GAME_CONTROLLER, STANDARD_GAMEPAD };

    Gamepad();
    virtual ~Gamepad();

    // Starts SDL's joysticks and opens every one plugged in; the layout
    // follows sdl12-compat's mode. Without joysticks the game plays on.
    void OpenAll();
    // Opens the joysticks that came after the last opened one; a browser
    // shows a pad only once a button of it was pressed on the page.
    void OpenNew();
    int GetOpenCount();
    void SetLayout(Layout layout);
    Layout GetLayout();
    static Layout LayoutOfEnvironment();

    // Same use as ButtonState: StartPoll, then Handle every polled event.
    void StartPoll();
    // False for events that come from no joystick.
    bool Handle(const SDL_Event& event);
    void Clear();
    // The bits of all pads: held now, or pressed during this poll.
    uint16_t Down() const;

    static uint16_t ButtonBit(Layout layout, int button);
    static uint16_t HatBits(Uint8 hat);
    // Only the left stick (axes 0 and 1) gives bits, and only past the dead zone.
    static uint16_t StickBits(int axis, Sint16 value);

private:
    enum ControlKind { BUTTON, HAT, AXIS };
    static int ControlOf(int joystick, ControlKind kind, int index);
    // The control now holds exactly these bits.
    void Hold(int control, uint16_t bits);

    std::map<int, ButtonState> controls;
    Layout layout;
    int openCount;
};

} // namespace zel
