#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Key.h"

namespace zel {

class Image;
class Sprite;

// The screen surface and the input state that scenes read. The application
// writes the input fields; the window only reads them.
//
// Drawing is recorded, not done at once: Draw and Clear add to the frame's
// list, and Compose puts on the screen only the regions where this frame's
// list differs from the last one's (a picture that moved, appeared, vanished
// or changed; pictures whose order changed), replaying there, clipped, every
// entry of the list that overlaps them, in order. Present hands only those
// regions to the display. A frame like the last draws and presents nothing.
class RenderWindow {
public:
    RenderWindow();
    virtual ~RenderWindow();

    bool Create(int width, int height, int bpp, std::string title);
    bool IsOpened();
    void Clear(unsigned char r, unsigned char g, unsigned char b);
    void Draw(Sprite& sprite);
    // A surface that is not a stored picture, with its top-left at (x, y).
    // Its content is known by `version`: a new version redraws it.
    void DrawSurface(SDL_Surface* surface, int x, int y, uint32_t version);
    // A rectangle of one colour.
    void Fill(const SDL_Rect& area, unsigned char r, unsigned char g, unsigned char b);
    // Whatever was drawn before in the rectangle drops to a quarter of its
    // brightness, so that light text over it stands out.
    void Darken(const SDL_Rect& area);
    // Compose, then Present.
    void Display();
    // Puts the frame's changes on the screen surface without showing them.
    void Compose();
    // Shows on the display the regions every Compose since the last present
    // changed; false when there were none.
    bool Present();
    // The next frame redraws the whole screen.
    void Invalidate();
    // Drawing recorded since the last Compose.
    bool HasPendingDrawing();
    // Replays the whole list of the last composed frame onto a surface of
    // the screen's size: what the screen must show.
    void RedrawLastFrame(SDL_Surface* target);
    void Close();
    // Between window and full screen; false when the display refused.
    bool ToggleFullScreen();
    bool IsFullScreen();

    bool IsKeyDown(Key::Code code);
    bool IsMouseButtonDown();
    float GetMouseX();
    float GetMouseY();
    SDL_Surface* GetScreen();

    // One surface put on the screen: the surface and where its top-left lands.
    struct Blit {
        SDL_Surface* surface;
        SDL_Rect place;
    };
    // The surfaces the last composed frame is made of, in drawing order.
    std::vector<Blit> GetLastFrameBlits();
    // The regions the last Compose redrew.
    const std::vector<SDL_Rect>& GetChangedRegions();
    // Frames handed to the display since the program started.
    long GetPresentedFrames();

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
    // One entry of a frame's list: a picture, a surface or a fill.
    struct DrawOp {
        Image* image;
        SDL_Surface* surface;
        SDL_Rect place;
        // The fill colour, or the surface's content version.
        uint32_t value;
        // Fills and darkened rectangles have neither picture nor surface.
        bool darken = false;

        bool IsFill() const { return image == nullptr && surface == nullptr && !darken; }
        bool SameAs(const DrawOp& other) const;
        uint64_t Fingerprint() const;
    };

    void Record(const DrawOp& op);
    void FindChangedRegions();
    void MarkChanged(const SDL_Rect& area);
    void MergeChangedRegions();
    void KeepUnshown();
    void Replay(const DrawOp& op, SDL_Surface* target);
    static void DarkenArea(SDL_Surface* target, const SDL_Rect& area);

    SDL_Surface* screen;
    std::string typed;
    std::vector<DrawOp> frame;
    std::vector<DrawOp> lastFrame;
    std::vector<SDL_Rect> changed;
    // Changed since the last present.
    std::vector<SDL_Rect> unshown;
    std::vector<int> lastByFingerprint;
    std::vector<Uint8> lastMatched;
    std::vector<Uint8> mergedAway;
    bool redrawAll;
    long presentedFrames;
};

} // namespace zel
