#pragma once

#include <istream>
#include <string>
#include <vector>

class Level;
class Object;
class RouteMap;

// Checks a level file against what the game needs of it: the format the
// reader understands, a board the player can see, belts that visibly join,
// and routes that let every crate reach a gate of its colour.
class LevelChecker {
public:
    struct Problem {
        int line;  // 1-based line of the file, 0 when the problem has none
        int x, y;  // the board cell, -1 when the problem has none
        std::string message;
    };

    // The screen shows the cells with 10 <= x + y < 26 and -12 <= y - x < 12.
    static bool IsOnScreen(int x, int y);
    // The score line and the lives cover the bottom of the screen.
    static bool IsUnderScoreBar(int x, int y);
    // A gate's tall picture is cut at the top and left edges of the diamond.
    static bool IsGateCut(int x, int y);
    static bool IsTruckCut(int direction, int dockX, int dockY);
    // The pause button covers the top right corner; a touch there pauses.
    static bool IsUnderPauseButton(int x, int y);

    // Fixed belts from this one on that carry crates off the board. Crates
    // may ride them off the screen: they are lost out of sight.
    static bool IsRunOff(const Level& level, const Object& cell);

    static std::vector<Problem> CheckFile(const std::string& path);
    static std::vector<Problem> Check(const std::string& text);

    // "line 4: ...", "cell (3, 7): ..." or both, for printing after a name.
    static std::string Describe(const Problem& problem);

private:
    LevelChecker(const std::string& text);

    void CheckLines();
    void CheckLine(int number, const std::string& key, const std::string& value);
    void CheckNumbers(const Level& level);
    void CheckTiles(const Level& level);
    void CheckBoard(const Level& level);
    void CheckPlaces(const Level& level, const RouteMap& routes);
    void CheckTrucks(const Level& level, const RouteMap& routes);
    void CheckRoutes(const Level& level, const RouteMap& routes);
    void CheckPictures(const Level& level, const RouteMap& routes);
    void CheckPlace(int x, int y, const std::string& what);

    void Report(int line, const std::string& message);
    void Report(int x, int y, const std::string& message);
    void Report(int line, int x, int y, const std::string& message);
    int LineOf(const std::string& key) const;

    std::string text;
    std::vector<Problem> problems;
    // Line of the first entry of each of the reader's keys, 0 when absent.
    std::vector<std::pair<std::string, int>> firstLines;
    std::string tiles;
};
