#pragma once

#include <SDL.h>

#include <string>

#include "ui/Text.h"

// The level's number and name over the board as a level starts: "Level 3 of 32"
// in large letters with the name beneath, on a darkened band across the
// screen so that they stay readable over the belts. It is up for a number
// of physics steps and does not hold up play.
class LevelTitle {
public:
    LevelTitle();

    // Puts the title up for `steps` steps: "Level n of N" for level n of a
    // campaign of N levels, "Level n" when the level is not one of them; a
    // level without a name shows its number alone.
    void Show(int levelNumber, int levelCount, const std::string& name, int steps);
    // Counts one step of play.
    void Step();
    void Hide();
    bool IsShowing() const;
    void Draw();

    // The band's rows on the screen, and the two lines, for looking at.
    int GetBandTop() const { return bandTop; }
    int GetBandHeight() const { return bandHeight; }
    Text& GetNumberLine() { return numberLine; }
    Text& GetNameLine() { return nameLine; }

private:
    void Lay();

    int stepsLeft;
    int bandTop;
    int bandHeight;
    Text numberLine;
    Text nameLine;
};
