#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/Key.h"

namespace zel {

class Sprite;

// The screen surface and the input state that scenes read. The application
// writes the input fields; the window only reads them.
class RenderWindow {
public:
    RenderWindow();
    virtual ~RenderWindow();

    bool Create(int width, int height, int bpp, std::string title);
    bool IsOpened();
    void Clear(unsigned char r, unsigned char g, unsigned char b);
    void Draw(Sprite& sprite);
    void Display();
    void Close();
    // Between window and full screen; false when the display refused.
    bool ToggleFullScreen();
    bool IsFullScreen();

    bool IsKeyDown(Key::Code code);
    bool IsMouseButtonDown();
    float GetMouseX();
    float GetMouseY();
    SDL_Surface* GetScreen();

    // The button bit of an SDL key, 0 for keys that are no button.
    static uint16_t KeyBit(SDLKey key);

    // Typing a name on a desktop keyboard. The characters of the keys pressed
    // in this physics step, in order: capital letters, ' ', 8 for backspace
    // and 10 for return. Taking them empties the queue; the application
    // forgets what no scene took at the end of each step.
    static char TypedCharacter(SDLKey key);
    void AddTyped(char c);
    std::string TakeTyped();
    void ForgetTyped();

    float mouseX;
    float mouseY;
    bool mouseButtonDown;
    uint16_t keys;

private:
    SDL_Surface* screen;
    std::string typed;
};

} // namespace zel
