/*
 * Probes the numbered files in turn with stat; a directory or pipe named 3.lvl ends the count at
 * 2.
 */
#include "game/Campaign.h"

#include <sys/stat.h>

std::string Campaign::LevelPath(const std::string& folder, int number) {
    return folder + std::to_string(number) + ".lvl";
}

int Campaign::CountLevels(const std::string& folder) {
    int count = 0;
    struct stat info;
    while (count < MOST_LEVELS && stat(LevelPath(folder, count + 1).c_str(), &info) == 0 && S_ISREG(info.st_mode))
        ++count;
    return count;
}
