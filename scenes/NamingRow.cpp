/*
 * Fills one row of three texts from the places of a table row, then lets the name change while it
 * is typed. Show empties the name, so SetName comes after it.
 */
#include "scenes/NamingRow.h"

NamingRow::NamingRow() : rank("", 0, 0, Text::Medium), name("", 0, 0, Text::Medium), points("", 0, 0, Text::Medium) {}

// The score is right-aligned: it ends where the row's score ends.
void NamingRow::Show(int rankNumber, const std::string& pointsText, Text& rankAt, Text& nameAt, Text& pointsAt) {
    rank.SetText(std::to_string(rankNumber) + ".");
    rank.SetPosition(rankAt.GetPosition());
    name.SetText("");
    name.SetPosition(nameAt.GetPosition());
    points.SetText(pointsText);
    // The new width counts, so the text is set first: a score at x 260 and 30 wide ends at 290,
    // and one 45 wide then starts at 245.
    float right = pointsAt.GetPosition().x + static_cast<float>(pointsAt.GetWidth());
    points.SetPosition(right - static_cast<float>(points.GetWidth()), pointsAt.GetPosition().y);
}

void NamingRow::SetName(const std::string& text) { name.SetText(text); }

void NamingRow::Draw() {
    rank.Draw();
    name.Draw();
    points.Draw();
}

std::string NamingRow::GetRank() { return rank.GetText(); }
std::string NamingRow::GetName() { return name.GetText(); }
std::string NamingRow::GetPoints() { return points.GetText(); }
