#pragma once

#include <string>
#include <vector>

#include "game/Level.h"

// A level text for tests: the rows are padded with empty cells ('A') to the
// 18-cell row length; `keys` are "key=value" lines put before the tiles.
std::string LevelText(const std::vector<std::string>& rows, const std::string& keys = "");
Level LevelFromText(const std::string& text);
// The cratespeed line for a speed in tiles per step.
std::string CrateSpeedLine(float tilesPerStep);
