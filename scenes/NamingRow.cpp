#include "scenes/NamingRow.h"

namespace {
// The table's first row: rank, name and the score right-aligned.
const float ROW_Y = 35;
const float RANK_X = 30;
const float NAME_X = 60;
const float SCORE_MARGIN = 30;
} // namespace

NamingRow::NamingRow() : rank("", RANK_X, ROW_Y, Text::Medium), name("", NAME_X, ROW_Y, Text::Medium),
                         points("", 0, ROW_Y, Text::Medium) {}

void NamingRow::Show(int rankNumber, const std::string& pointsText, float screenWidth) {
    rank.SetText(std::to_string(rankNumber) + ".");
    name.SetText("");
    points.SetText(pointsText);
    points.SetPosition(screenWidth - points.GetWidth() - SCORE_MARGIN, ROW_Y);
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
