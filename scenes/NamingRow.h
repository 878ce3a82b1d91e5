#pragma once

#include <string>

#include "ui/Text.h"

// The row a new entry will take in the table, shown above the keyboard while
// its name is typed: the keyboard covers the table, so this is where the
// player sees the score being named and the place it takes.
class NamingRow {
public:
    NamingRow();

    // The entry's rank (1 for the best) and its score as the table shows it;
    // the row stands where the table's first row stands.
    void Show(int rank, const std::string& points, float screenWidth);
    void SetName(const std::string& name);
    void Draw();

    std::string GetRank();
    std::string GetName();
    std::string GetPoints();

private:
    Text rank;
    Text name;
    Text points;
};
