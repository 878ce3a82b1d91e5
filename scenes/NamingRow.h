#pragma once

#include <string>

#include "ui/Text.h"

// The row a new entry will take in the table, shown above the keyboard while
// its name is typed: the keyboard covers the table, so this is where the
// player sees the score being named and the place it takes.
class NamingRow {
public:
    NamingRow();

    // The entry's rank (1 for the best) and its score as the table shows it,
    // placed like a row of the table: its rank, name and score texts.
    void Show(int rank, const std::string& points, Text& rankAt, Text& nameAt, Text& pointsAt);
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
