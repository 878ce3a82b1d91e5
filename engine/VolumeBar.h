#pragma once

#include <SDL.h>

#include <memory>

namespace zel {

class RenderWindow;

// The master volume shown as a small bar at the top of the screen while a
// volume key is held. After the release it stays a second, then fades out.
class VolumeBar {
public:
    static const int WIDTH = 104;
    static const int HEIGHT = 14;
    static const int TOP = 4;
    // The gauge inside the frame, relative to the bar's top-left corner; its
    // fill is as wide as the volume is loud.
    static const int GAUGE_X = 15;
    static const int GAUGE_Y = 4;
    static const int GAUGE_WIDTH = 84;
    static const int GAUGE_HEIGHT = 6;
    // In physics steps: a second at the game's rate, then the fade.
    static const int STAY_STEPS = 100;
    static const int FADE_STEPS = 30;

    VolumeBar();
    virtual ~VolumeBar();

    // Once per physics step, with whether a volume key is down.
    void Step(bool volumeKeyDown);
    bool IsVisible() const;
    // 255 while it stays, falling to 0 over the fade.
    int Opacity() const;
    // Draws the bar centred at the top of the window's screen when it is visible.
    void Draw(RenderWindow& window, int volume, int maxVolume);
    // How many gauge pixels the fill covers at a volume.
    static int FillWidth(int volume, int maxVolume);

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };

    bool Prepare(SDL_Surface* screen);
    void Paint(int volume, int maxVolume);
    void Fill(int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b);

    int stepsLeft;
    // What the picture shows now: the volume and the opacity it was painted with.
    int paintedVolume;
    int paintedOpacity;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> picture;
};

} // namespace zel
