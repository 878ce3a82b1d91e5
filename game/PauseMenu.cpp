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

void PauseMenu::Reset(float screenWidth) {
    paused = false;
    quitChosen = false;
    ShowCentred(pauseButton, "button pause");
    float pauseWidth = static_cast<float>(pauseButton.GetImage()->GetWidth());
    pauseButton.SetPosition(screenWidth - pauseWidth / 2.0f - 5.0f, pauseWidth / 2.0f + 5.0f);
    ShowCentred(quitButton, "button quit");
    float quitWidth = static_cast<float>(quitButton.GetImage()->GetWidth());
    float quitHeight = static_cast<float>(quitButton.GetImage()->GetHeight());
    quitButton.SetPosition(screenWidth - pauseWidth - quitWidth / 2.0f - 10.0f, quitHeight / 2.0f + 5.0f);
}

void PauseMenu::Open() {
    paused = true;
    pauseButton.SetImage(Picture("button pause active"));
}

void PauseMenu::Close() {
    paused = false;
    pauseButton.SetImage(Picture("button pause"));
    quitButton.SetImage(Picture("button quit"));
    quitChosen = false;
}

void PauseMenu::ConfirmQuit() {
    quitButton.SetImage(Picture("button quit active"));
    quitChosen = true;
}

void PauseMenu::ReadChoice(zel::RenderWindow& window) {
    if (window.IsKeyDown(zel::Key::Left)) {
        quitButton.SetImage(Picture("button quit active"));
        pauseButton.SetImage(Picture("button pause"));
        quitChosen = true;
    } else if (window.IsKeyDown(zel::Key::Right)) {
        quitButton.SetImage(Picture("button quit"));
        pauseButton.SetImage(Picture("button pause active"));
        quitChosen = false;
    }
}

void PauseMenu::LightPauseButton(bool lit) {
    pauseButton.SetImage(Picture(lit ? "button pause active" : "button pause"));
}

bool PauseMenu::IsOnPauseButton(const zel::Vector2f& point) { return IsOn(pauseButton, point); }
bool PauseMenu::IsOnQuitButton(const zel::Vector2f& point) { return IsOn(quitButton, point); }

// A touch counts within half the button's width of its middle.
bool PauseMenu::IsOn(zel::Sprite& button, const zel::Vector2f& point) {
    float radius = button.GetImage()->GetWidth() / 2.0f;
    return BoardGeometry::GetDistanceSQ(point, button.GetPosition()) < radius * radius;
}
