#pragma once

#include "engine/Sound.h"

// The game scene's sound effects, each bound to its sound in the store.
class GameSounds {
public:
    void Bind();

    zel::Sound switched, click, crate, back, drive, point, life, win, fail;
};
