#pragma once

#include <string>

#include "game/Object.h"

// A belt cell. A fixed conveyor passes crates on in its own direction; a
// switchable one takes crates arriving in its direction and turns them left
// or right, whichever side the player last set.
class Conveyor : public Object {
public:
    Conveyor(float x, float y, int direction, bool switchable, bool switchState);

    // The direction in which a crate leaves this conveyor.
    int GetCurDirection() const;
    void Switch();

    // The number k of the curve picture "conveyor k turn" a switchable
    // conveyor shows: the curve from the crate's way in to its way out.
    int GetTurnPicture() const;

    // The picture of a fixed conveyor of the given direction whose neighbour
    // cells in the directions 0 to 3 are taken (true) or empty. Empty when
    // no rule applies and the constructor's straight picture stays.
    static std::string FixedPictureKey(int direction, const bool neighbours[4]);

    bool switchable;
    bool switchState;
};
