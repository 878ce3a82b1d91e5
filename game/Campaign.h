#pragma once

#include <string>

// The campaign's level files: levels/1.lvl, levels/2.lvl, … numbered from 1
// without gaps; the first missing number ends the campaign.
class Campaign {
public:
    // The most level files looked for.
    static const int MOST_LEVELS = 999;

    // The file of level n in a folder that ends in '/'.
    static std::string LevelPath(const std::string& folder, int number);
    // How many levels the folder holds counted from 1: 0 when it has no 1.lvl.
    static int CountLevels(const std::string& folder);
};
