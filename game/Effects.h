#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/Vector2f.h"
#include "game/Board.h"
#include "game/LevelTitle.h"
#include "game/Star.h"

// What flies and slides over the board without touching play: score stars,
// the lives row with its icons, the overlay picture (paused, won, failed)
// that drops in from above, and the level's title as it starts. Positions
// are screen pixels.
class Effects {
public:
    // Nothing in flight, no overlay, and the five empty slots of the lives
    // row at the bottom right of a screen of the given size.
    void Reset(float screenWidth, float screenHeight);
    void Clear();

    // Stars burst from a point and fly to the target, one for each throw.
    void ThrowScoreStars(const zel::Vector2f& from, const zel::Vector2f& target,
                         const std::vector<Board::StarThrow>& throws);
    // The icon of the n-th lost life waits at a point, then flies to its slot.
    void ThrowLifeIcon(const zel::Vector2f& from, int livesLost);
    // One step of every star: score stars vanish at the score line, life
    // icons stay in their slots.
    void FlyStars();

    // A picture that starts just above the screen and drops in.
    void ShowMessage(const std::string& picture);
    void HideMessage();
    void SlideMessage();

    LevelTitle& GetTitle() { return title; }
    const std::list<Star>& GetStars() const { return stars; }
    std::list<Star>& GetStars() { return stars; }
    zel::Sprite* GetMessage() { return message.get(); }

    static const int LIVES = 5;

private:
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    std::list<Star> stars;
    std::unique_ptr<zel::Sprite> message;
    LevelTitle title;
};
