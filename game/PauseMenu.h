#pragma once

#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Vector2f.h"

namespace zel {
class RenderWindow;
}

// The pause button in the top right corner and, while paused, the quit
// button beside it. The menu's choice, quitting or playing on, shows in
// which of the two buttons is lit.
class PauseMenu {
public:
    // Closed, with both buttons in their corner.
    void Reset(float screenWidth);
    void Open();
    void Close();
    // Lights the quit button for good: the game is being left.
    void ConfirmQuit();
    // Left chooses quitting, right playing on.
    void ReadChoice(zel::RenderWindow& window);
    // While closed the pause button blinks as a hint, or not.
    void LightPauseButton(bool lit);

    bool IsOpen() const { return paused; }
    bool IsQuitChosen() const { return quitChosen; }
    bool IsOnPauseButton(const zel::Vector2f& point);
    bool IsOnQuitButton(const zel::Vector2f& point);

    zel::Sprite& GetPauseButton() { return pauseButton; }
    zel::Sprite& GetQuitButton() { return quitButton; }

private:
    static bool IsOn(zel::Sprite& button, const zel::Vector2f& point);
    void FindPictures();

    bool paused = false;
    bool quitChosen = false;
    zel::Sprite pauseButton;
    zel::Sprite quitButton;
    // The buttons' pictures, looked up once in Reset: the pause button's
    // light is set every frame.
    zel::Image* pausePicture = nullptr;
    zel::Image* pauseLitPicture = nullptr;
    zel::Image* quitPicture = nullptr;
    zel::Image* quitLitPicture = nullptr;
};
