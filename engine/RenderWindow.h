#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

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
    // Compose, then Present.
    void Display();
    // Puts the frame's pictures on the screen surface without showing it.
    void Compose();
    // Shows the composed frame on the display.
    void Present();
    // The next frame redraws the whole screen.
    void Invalidate();
    void Close();
    // Between window and full screen; false when the display refused.
    bool ToggleFullScreen();
    bool IsFullScreen();

    bool IsKeyDown(Key::Code code);
    bool IsMouseButtonDown();
    float GetMouseX();
    float GetMouseY();
    SDL_Surface* GetScreen();

    // One picture put on the screen: the surface and where its top-left lands.
    struct Blit {
        SDL_Surface* surface;
        SDL_Rect place;
    };
    // The pictures of the last presented frame, in drawing order.
    const std::vector<Blit>& GetLastFrameBlits();
    // Frames handed to the display since the program started.
    long GetPresentedFrames();

    // The button bit of an SDL key, 0 for keys that are no button.
    static uint16_t KeyBit(SDLKey key);

    float mouseX;
    float mouseY;
    bool mouseButtonDown;
    uint16_t keys;

private:
    SDL_Surface* screen;
    std::vector<Blit> frameBlits;
    std::vector<Blit> lastFrameBlits;
    long presentedFrames;
};

} // namespace zel
