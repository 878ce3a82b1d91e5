/*
 * Moves the stars, life icons and overlay picture that lie over the board. Reset stores the screen
 * size, which ThrowLifeIcon, ShowMessage and SlideMessage use for placement, so it comes first.
 * Score stars, life icons and the shadows of the lives row share one list, where removeOnArrival
 * marks the score stars. FlyStars and SlideMessage each advance their part by one step per call.
 */
#include "game/Effects.h"

#include <cmath>

#include "engine/Image.h"
#include "engine/ResourceManager.h"

namespace {
zel::Image& Picture(const std::string& key) { return zel::ResourceManager::GetInstance()->GetImage(key); }
}

void Effects::Reset(float width, float height) {
    screenWidth = width;
    screenHeight = height;
    Clear();
    zel::Image& image = Picture("life shadow");
    for (int j = 0; j < LIVES; ++j) {
        stars.emplace_back(image, static_cast<float>(image.GetWidth() / 2), static_cast<float>(image.GetHeight()), false);
        Star& shadow = stars.back();
        shadow.position = zel::Vector2f(screenWidth - 100.0f + 18.0f * j, screenHeight);
        shadow.target = shadow.position;
    }
}

void Effects::Clear() {
    stars.clear();
    message.reset();
}

void Effects::ThrowScoreStars(const zel::Vector2f& from, const zel::Vector2f& target,
                              const std::vector<Board::StarThrow>& throws) {
    zel::Image& image = Picture("star");
    for (const Board::StarThrow& thrown : throws) {
        stars.emplace_back(image, static_cast<float>(image.GetWidth() / 2), static_cast<float>(image.GetHeight() / 2), true);
        Star& star = stars.back();
        star.target = target;
        star.position = from;
        star.velocity = thrown.velocity;
        star.delay = thrown.delay;
    }
}

void Effects::ThrowLifeIcon(const zel::Vector2f& from, int livesLost) {
    zel::Image& image = Picture("life");
    stars.emplace_back(image, 20.0f, static_cast<float>(image.GetHeight() - 10), false);
    Star& icon = stars.back();
    // Lives lost count from 1 here: the first icon goes to screenWidth - 100, the x of shadow 0,
    // and the second 18 pixels further right.
    icon.target = zel::Vector2f(screenWidth + 18.0f * livesLost - 118.0f, screenHeight - 12.0f);
    icon.position = from;
    icon.delay = 100;
}

// Score stars drift, then are pulled gently to the score line and vanish
// there; life icons wait, then fly stiffly into their slots and stay.
void Effects::FlyStars() {
    auto it = stars.begin();
    while (it != stars.end()) {
        Star& star = *it;
        zel::Vector2f way = star.target - star.position;
        // The limit is a squared distance, so a score star vanishes within 10 pixels of its
        // target. The test comes before the move, so a star that gets there in this step goes in
        // the next one. Since erase already returns the following star, the loop must not advance
        // again.
        if (star.removeOnArrival && way.LengthSQ() < 100.0f) {
            it = stars.erase(it);
            continue;
        }
        if (star.delay > 0)
            --star.delay;
        else
            star.velocity += way / (star.removeOnArrival ? 500.0f : 100.0f);
        // Damping also runs during the delay, so a score star thrown at speed 10 drifts at 9.5,
        // then 9.025, before the pull sets in.
        star.velocity *= star.removeOnArrival ? 0.95f : 0.85f;
        star.position += star.velocity;
        if (std::fabs(star.position.x - star.target.x) < 0.5f &&
            std::fabs(star.position.y - star.target.y) < 0.5f)
            star.position = star.target;
        ++it;
    }
}

void Effects::ShowMessage(const std::string& picture) {
    zel::Image& image = Picture(picture);
    message = std::make_unique<zel::Sprite>();
    message->SetImage(image);
    message->SetCenter(image.GetWidth() / 2.0f, image.GetHeight() / 2.0f);
    message->SetPosition(screenWidth / 2.0f, -message->GetImage()->GetHeight() / 2.0f);
}

void Effects::HideMessage() { message.reset(); }

void Effects::SlideMessage() {
    if (!message) return;
    zel::Vector2f place = message->GetPosition();
    // Each step covers an eighth of the way left, so the picture slows as it nears the middle. On
    // a screen 480 high, a picture 80 high starts at -40 and moves 35 pixels to -5.
    place.y += (screenHeight / 2.0f - place.y) / 8.0f;
    message->SetPosition(place);
}
