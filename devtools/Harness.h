#pragma once

#include <SDL.h>

#include <string>


// Drives the real application headless: opens the window once per process,
// feeds scripted input through SDL's queue and runs the loop's own stages.
class Harness {
public:
    struct Color {
        int r, g, b;
    };

    // Opens the 320x240 window (dummy drivers in tests) and marks the
    // application running, without switching scenes; the frame-rate overlay
    // writes as in the game. Safe to call often.
    static bool OpenWindow();

    static void PressKey(SDLKey key);
    static void ReleaseKey(SDLKey key);
    static void MoveTouch(int x, int y);
    static void Touch(int x, int y);
    static void ReleaseTouch();
    // Presses a key, runs the steps the scenes need to see it, releases it.
    static void TapKey(SDLKey key, int heldSteps = 3, int releasedSteps = 3);
    static void TapTouch(int x, int y, int heldSteps = 3, int releasedSteps = 3);

    // Joystick events as a pad sends them; no device needs to be open.
    static void PressPadButton(int button, int pad = 0);
    static void ReleasePadButton(int button, int pad = 0);
    static void TapPadButton(int button, int pad = 0, int heldSteps = 3, int releasedSteps = 3);
    static void MoveHat(Uint8 value, int pad = 0, int hat = 0);
    static void MoveStick(int axis, Sint16 value, int pad = 0);

    // Full physics steps of the main loop, then optionally one draw.
    static void RunSteps(int steps);
    static void DrawFrame();

    // Empties the input state (keys, touch and pads) and SDL's input queue.
    static void ResetInput();

    static Color PixelAt(int x, int y);
    // Each pixel of the screen becomes scale x scale pixels of the picture.
    static bool SaveScreenshot(const std::string& path, int scale = 1);
};
