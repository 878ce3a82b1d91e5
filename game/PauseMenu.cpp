/*
 * Switches two button sprites between plain and lit pictures and keeps the open and chosen flags
 * in step with them. Reset comes first: it centres both sprites and places them, and the later
 * calls swap pictures without setting a new place. Hit tests work from the picture a button shows
 * at that moment.
 */
#include "game/PauseMenu.h"

#include <string>

#include "engine/Image.h"
#include "engine/Key.h"
#include "engine/RenderWindow.h"
#include "engine/ResourceManager.h"
#include "game/BoardGeometry.h"

namespace {
zel::Image& Picture(const std::string& key) { return zel::ResourceManager::GetInstance()->GetImage(key); }

// A sprite of a whole picture placed by its middle.
void ShowCentred(zel::Sprite& sprite, const std::string& key) {
    zel::Image& image = Picture(key);
    sprite.SetImage(image);
    sprite.SetCenter(image.GetWidth() / 2.0f, image.GetHeight() / 2.0f);
}
}

void PauseMenu::FindPictures() {
    // The first pointer stands for all four, since they are set together.
    if (pausePicture != nullptr) return;
    pausePicture = &Picture("button pause");
    pauseLitPicture = &Picture("button pause active");
    quitPicture = &Picture("button quit");
    quitLitPicture = &Picture("button quit active");
}

void PauseMenu::Reset(float screenWidth) {
    FindPictures();
    paused = false;
    quitChosen = false;
    ShowCentred(pauseButton, "button pause");
    float pauseWidth = static_cast<float>(pauseButton.GetImage()->GetWidth());
    pauseButton.SetPosition(screenWidth - pauseWidth / 2.0f - 5.0f, pauseWidth / 2.0f + 5.0f);
    ShowCentred(quitButton, "button quit");
    float quitWidth = static_cast<float>(quitButton.GetImage()->GetWidth());
    float quitHeight = static_cast<float>(quitButton.GetImage()->GetHeight());
    // With a 480 pixel screen, a 40 wide pause button and a 60 wide quit button, the middles lie
    // at x 455 and 400, leaving 5 pixels between the buttons.
    quitButton.SetPosition(screenWidth - pauseWidth - quitWidth / 2.0f - 10.0f, quitHeight / 2.0f + 5.0f);
}

void PauseMenu::Open() {
    FindPictures();
    paused = true;
    pauseButton.SetImage(*pauseLitPicture);
}

void PauseMenu::Close() {
    FindPictures();
    paused = false;
    pauseButton.SetImage(*pausePicture);
    quitButton.SetImage(*quitPicture);
    // Cleared here because Open leaves it alone: the next pause starts with playing on chosen.
    quitChosen = false;
}

void PauseMenu::ConfirmQuit() {
    FindPictures();
    quitButton.SetImage(*quitLitPicture);
    quitChosen = true;
}

void PauseMenu::ReadChoice(zel::RenderWindow& window) {
    FindPictures();
    // Left wins when both keys are down; with neither, the last choice stays.
    if (window.IsKeyDown(zel::Key::Left)) {
        quitButton.SetImage(*quitLitPicture);
        pauseButton.SetImage(*pausePicture);
        quitChosen = true;
    } else if (window.IsKeyDown(zel::Key::Right)) {
        quitButton.SetImage(*quitPicture);
        pauseButton.SetImage(*pauseLitPicture);
        quitChosen = false;
    }
}

void PauseMenu::LightPauseButton(bool lit) {
    FindPictures();
    pauseButton.SetImage(lit ? *pauseLitPicture : *pausePicture);
}

bool PauseMenu::IsOnPauseButton(const zel::Vector2f& point) { return IsOn(pauseButton, point); }
bool PauseMenu::IsOnQuitButton(const zel::Vector2f& point) { return IsOn(quitButton, point); }

// A touch counts within half the button's width of its middle.
bool PauseMenu::IsOn(zel::Sprite& button, const zel::Vector2f& point) {
    float radius = button.GetImage()->GetWidth() / 2.0f;
    // Comparing squares spares a root; at width 40 a touch exactly 20 pixels away misses, as 400 <
    // 400 fails.
    return BoardGeometry::GetDistanceSQ(point, button.GetPosition()) < radius * radius;
}
