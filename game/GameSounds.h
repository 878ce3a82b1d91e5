#pragma once

#include "engine/Sound.h"

// The game scene's sound effects, each bound to its sound in the store.
class GameSounds {
public:
    void Bind();

    zel::Sound switchSound, clickSound, crateSound, backSound, driveSound, pointSound, lifeSound, winSound,
        failSound;
};
