/*
 * Checks a level twice over: first as text, line by line, then as the board that the game's own
 * Level builds from the same text. The line pass must run first, because it records the tiles text
 * and the line of each known key, which the later passes use to judge values and to place their
 * reports. A board that was built with the right width then goes through a cell-by-cell check of
 * the tile codes and, with one shared RouteMap, through checks of places, trucks, routes and belt
 * pictures. Findings collect in a single list in the order they are met, and a finding does not
 * stop the passes that follow.
 */
#include "devtools/LevelChecker.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/Conveyor.h"
#include "game/FromString.h"
#include "game/Level.h"
#include "game/Object.h"
#include "devtools/RouteMap.h"
#include "game/Truck.h"

namespace {

// Indexed by direction number, 0 to 3. Opposite sides are two apart, so (d + 2) % 4 turns a
// direction round.
const char* const kSideNames[] = {"+x", "-y", "-x", "+y"};

std::string Trimmed(const std::string& text) {
    // Text made only of blanks has no first character to keep and becomes empty.
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Stricter than reading a number from the start of the text: "-5" passes, while "12abc", "12 ", a
// lone sign and empty text do not.
bool IsWholeNumber(const std::string& text) {
    size_t start = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (start == text.size()) return false;
    return std::all_of(text.begin() + static_cast<long>(start), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

std::string Cell(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

int CellX(const Object& object) { return static_cast<int>(object.position.x); }
int CellY(const Object& object) { return static_cast<int>(object.position.y); }

// A truck's own cell is where its code stands, whatever its position.
int TruckX(const Truck& truck) { return static_cast<int>(truck.dock.x) - (truck.direction == 0 ? 1 : 0); }
int TruckY(const Truck& truck) { return static_cast<int>(truck.dock.y); }

// The sides of its cell that a belt picture joins.
std::vector<int> SidesShown(const std::string& key) {
    // The two digits are the ends of a straight belt; "con" adds the side where a third belt
    // joins.
    if (key == "conveyor 02") return {0, 2};
    if (key == "conveyor 13") return {1, 3};
    if (key == "conveyor 02 con 1") return {0, 1, 2};
    if (key == "conveyor 02 con 3") return {0, 2, 3};
    if (key == "conveyor 13 con 2") return {1, 2, 3};
    if (key == "conveyor 13 con 0") return {0, 1, 3};
    // "conveyor k turn" joins the sides k + 1 and k + 2.
    int k = key[9] - '0';
    // The digit follows the nine characters of "conveyor ". For k = 3 the sum wraps round, and the
    // picture joins sides 0 and 1.
    return {(k + 1) % 4, (k + 2) % 4};
}

// The picture the game draws for a fixed belt of a direction at a cell.
std::string FixedPicture(const Level& level, int x, int y, int direction) {
    // Any object beside the cell counts as a neighbour here, whatever its type and whether or not
    // crates cross to it. That is why a picture can show a join that CheckPictures has to
    // question.
    bool neighbours[4];
    for (int d = 0; d < 4; ++d)
        neighbours[d] = level.GetObjectAt(x + Object::StepX(d), y + Object::StepY(d)) != nullptr;
    std::string key = Conveyor::FixedPictureKey(direction, neighbours);
    // An empty key means no special picture applies, and the belt keeps the plain one for its
    // direction.
    return key.empty() ? Object::PictureKey(Object::CONVEYOR, direction, GameColor::BLUE) : key;
}

bool Shows(const std::vector<int>& sides, int side) {
    return std::find(sides.begin(), sides.end(), side) != sides.end();
}

} // namespace

LevelChecker::LevelChecker(const std::string& text) : text(text) {}

bool LevelChecker::IsOnScreen(int x, int y) {
    // With a cell's middle at (20 * (x + y) - 200, 10 * (y - x) + 120), the lower bounds 10 and
    // -12 give pixel 0, and the excluded upper bounds 26 and 12 give 320 and 240, the window's
    // size.
    return x + y >= 10 && x + y < 26 && y - x >= -12 && y - x < 12;
}

// A cell's middle lies 10 * (y - x) + 120 pixels down the screen; the bar
// starts about 208 pixels down.
bool LevelChecker::IsUnderScoreBar(int x, int y) { return y - x >= 8; }

// The button's middle is at (300, 20); a cell's middle at
// (20 * (x + y) - 200, 10 * (y - x) + 120).
bool LevelChecker::IsUnderPauseButton(int x, int y) {
    // Cell (17, 8) has its middle at (300, 30), so dx = 0 and dy = 10 and it is covered. Cell (17,
    // 7) gives dx = -20, which is just outside.
    int dx = 20 * (x + y) - 200 - 300;
    int dy = 10 * (y - x) + 120 - 20;
    return dx > -20 && dx < 20 && dy > -20 && dy < 20;
}

std::vector<LevelChecker::Problem> LevelChecker::CheckFile(const std::string& path) {
    // Binary mode keeps carriage returns in the text on every platform, so that CheckLine can
    // report them.
    std::ifstream file(path, std::ios::binary);
    if (!file) return {{0, -1, -1, "cannot read the file"}};
    std::stringstream text;
    text << file.rdbuf();
    return Check(text.str());
}

std::vector<LevelChecker::Problem> LevelChecker::Check(const std::string& text) {
    LevelChecker checker(text);
    checker.CheckLines();
    std::istringstream in(text);
    Level level(in);
    checker.CheckNumbers(level);
    // CheckTiles and the reports turn an index into a cell by rows of ROW_LENGTH codes, so another
    // width would name the wrong cells. CheckNumbers has already reported such a width.
    if (!level.objects.empty() && level.width == Level::ROW_LENGTH) {
        checker.CheckTiles(level);
        checker.CheckBoard(level);
    }
    // Comes last, since the checks above read the level's objects.
    level.Terminate();
    return checker.problems;
}

std::string LevelChecker::Describe(const Problem& problem) {
    std::string text;
    if (problem.line > 0) text += "line " + std::to_string(problem.line) + ": ";
    if (problem.x >= 0) text += "cell " + Cell(problem.x, problem.y) + ": ";
    return text + problem.message;
}

// The number of arguments picks the overload: one number is a line, two are a cell, three are
// both.
void LevelChecker::Report(int line, const std::string& message) { Report(line, -1, -1, message); }
void LevelChecker::Report(int x, int y, const std::string& message) { Report(0, x, y, message); }
void LevelChecker::Report(int line, int x, int y, const std::string& message) {
    problems.push_back({line, x, y, message});
}

// Lines count from 1, so 0 can stand for a key that was not given. Passed on to Report, it gives a
// problem without a line, which suits a value the file leaves at its default.
int LevelChecker::LineOf(const std::string& key) const {
    for (const auto& entry : firstLines)
        if (entry.first == key) return entry.second;
    return 0;
}

// ---- The lines, as the reader splits them ----

void LevelChecker::CheckLines() {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        size_t equals = line.find('=');
        // The split is at the first '=', so later ones stay in the value. A line without '='
        // serves as both key and value.
        std::string key = equals == std::string::npos ? line : line.substr(0, equals);
        std::string value = equals == std::string::npos ? line : line.substr(equals + 1);
        CheckLine(number, key, value);
    }
    // Can be judged only after the whole file, as the tiles line may come anywhere.
    if (LineOf("tiles") == 0) Report(0, "no tiles line: the game reads an empty board and ends the game");
}

void LevelChecker::CheckLine(int number, const std::string& key, const std::string& value) {
    const Level::FileKey* known = Level::FindFileKey(key);
    if (known == nullptr) {
        // An unknown key is let pass, unless trimming turns it into a known one: then the author
        // of the level surely meant that key, and its value would be lost without notice.
        std::string trimmed = Trimmed(key);
        if (Level::FindFileKey(trimmed) != nullptr)
            Report(number, "'" + trimmed + "' has blanks around it: the reader ignores the line");
        return;
    }
    bool carriageReturn = !value.empty() && value.back() == '\r';
    if (carriageReturn) Report(number, "line ends in a carriage return: save the file with plain line feeds");
    // Looked up before this line is recorded; afterwards the key would find itself and every key
    // would look repeated.
    int first = LineOf(key);
    if (first != 0) {
        Report(number, "'" + key + "' is given again (first on line " + std::to_string(first) +
                           "): the later value wins");
        if (known->value == Level::FileKey::TILES) return;
    } else {
        firstLines.push_back({key, number});
    }
    if (known->value == Level::FileKey::TILES) tiles = value;
    if (known->value != Level::FileKey::NUMBER) return;
    int read = 0;
    // Two degrees of failure: no number can be read at all, or one can but more text follows, as
    // in "12abc". A carriage return would also count as such text, so a line already reported for
    // it is spared the second report.
    if (!FromString<int>(value, read, std::dec))
        Report(number, "'" + key + "' is not a number: the reader ignores it");
    else if (!carriageReturn && !IsWholeNumber(value))
        Report(number, "'" + key + "' has more than a whole number: the reader takes only its start");
    // The board is built when the reader meets the tiles line, so a key that shapes it must stand
    // above. The comparison needs a tiles line already seen; while there is none, the order is
    // still fine.
    if (known->beforeTiles && LineOf("tiles") != 0 && LineOf("tiles") < number)
        Report(number, "'" + key + "' comes after the tiles line, which was built without it");
}

// ---- Values of the keys ----

void LevelChecker::CheckNumbers(const Level& level) {
    int tilesLine = LineOf("tiles");
    if (level.width != Level::ROW_LENGTH)
        Report(LineOf("width"), "width must be 18: the tiles line runs in rows of 18 codes");
    if (level.height < 1 || level.height > Level::ROW_LENGTH)
        Report(LineOf("height"), "height must be 1 to 18");
    // Too many codes can be judged only when both sizes are positive. A shorter tiles line is not
    // reported.
    int cells = level.width * level.height;
    if (tilesLine != 0 && level.width > 0 && level.height > 0 && static_cast<int>(tiles.size()) > cells)
        Report(tilesLine, "the tiles line has " + std::to_string(tiles.size()) + " codes for " +
                              std::to_string(cells) + " cells");
    // The codes are searched in the text and not on the built board, so these rules still run when
    // the board checks are skipped.
    bool hasTruck = tiles.find_first_of("VW") != std::string::npos;
    bool hasGate = tiles.find_first_of("JKLMNOPQRSTU") != std::string::npos;
    if (tilesLine == 0) return;
    if (!hasTruck) Report(tilesLine, "no truck: no crate ever comes");
    if (hasTruck && level.crateInterval < 1.0f)
        Report(LineOf("crateinterval"), "crateinterval must be at least 1 in a level with trucks");
    if (hasTruck && !hasGate) Report(tilesLine, "trucks but no gate: crates have no colour to take");
    // Either value above 0 is enough: crates that start at speed 0 can still gain speed from the
    // increment.
    if (level.crateSpeed <= 0.0f && level.crateSpeedIncrement <= 0.0f)
        Report(LineOf("cratespeed"), "cratespeed and cratespeedincrement are 0: crates never move");
    if (level.cratesPerTruck < 1) Report(LineOf("cratespertruck"), "cratespertruck must be at least 1");
    if (level.amountOfTrucks < 0) Report(LineOf("amountoftrucks"), "amountoftrucks must not be negative");
}

// Codes the reader skips or that write over another code's cell.
void LevelChecker::CheckTiles(const Level& level) {
    int line = LineOf("tiles");
    // For each cell, the index of the code that last filled it, or -1. The extra row leaves room
    // for a side-1 gate, which fills the cell one row below its code.
    std::vector<int> writer(tiles.size() + Level::ROW_LENGTH, -1);
    for (size_t r = 0; r < tiles.size(); ++r) {
        int x = static_cast<int>(r % Level::ROW_LENGTH);
        int y = static_cast<int>(r / Level::ROW_LENGTH);
        char code = tiles[r];
        if (code < 'A' || code > 'W') {
            // A carriage return is reported with its line.
            if (code != '\r') Report(line, x, y, std::string("'") + code + "' is not a tile code: the cell stays empty");
            continue;
        }
        if (code == 'A') continue;
        // From J to U the codes alternate between the two sides, so an odd distance from J means
        // side 1: K is one, J is not.
        bool sideOneGate = code >= 'J' && code <= 'U' && (code - 'J') % 2 == 1;
        if (sideOneGate && y + 1 >= level.height) {
            Report(line, x, y, "a side-1 gate code in the last row: its gate would stand below the board");
            continue;
        }
        // A K at index 20 stands at (2, 1) but fills index 38, which is cell (2, 2). A code at
        // index 38 itself would then clash with it.
        size_t target = sideOneGate ? r + Level::ROW_LENGTH : r;
        if (writer[target] != -1)
            Report(line, x, y,
                   "this code and the one at index " + std::to_string(writer[target]) + " both fill cell " +
                       Cell(static_cast<int>(target % Level::ROW_LENGTH), static_cast<int>(target / Level::ROW_LENGTH)));
        writer[target] = static_cast<int>(r);
    }
}

// ---- The board ----

void LevelChecker::CheckBoard(const Level& level) {
    // Built once from the finished board and shared, so that the four checks judge the same
    // routes.
    RouteMap routes(level);
    CheckPlaces(level, routes);
    CheckTrucks(level, routes);
    CheckRoutes(level, routes);
    CheckPictures(level, routes);
}

// Gates stand 49 pixels tall on their cell and 40 wide: the top rows and the
// left column of the diamond would cut them.
bool LevelChecker::IsGateCut(int x, int y) { return y - x < -8 || x + y < 11; }

// A docked truck reaches two cells back from its dock and stands 30 pixels
// tall: a left-side truck needs room towards the left edge, a right-side one
// towards the right edge, and both must stay clear of the score bar.
bool LevelChecker::IsTruckCut(int direction, int dockX, int dockY) {
    // The limit on y - x keeps the truck clear of the score bar and holds for both sides; only the
    // limit on x + y depends on the direction. Dock (6, 6) has a sum of 12 and is cut for
    // direction 0, but not for the other side.
    if (dockY - dockX > 6) return true;
    return direction == 0 ? dockX + dockY < 13 : dockX + dockY > 24;
}

void LevelChecker::CheckPlace(int x, int y, const std::string& what) {
    // The tests form a chain, so a place gets at most one of these reports, with being off the
    // screen named first.
    if (!IsOnScreen(x, y))
        Report(x, y, what + " is off the screen (10 <= x + y < 26 and -12 <= y - x < 12)");
    else if (IsUnderScoreBar(x, y))
        Report(x, y, what + " is hidden under the score line (keep y - x below 8)");
    else if (IsUnderPauseButton(x, y))
        Report(x, y, what + " is under the pause button");
}

// A run-off lane: fixed belts that carry crates off the board, out of sight.
bool LevelChecker::IsRunOff(const Level& level, const Object& cell) {
    const Object* belt = &cell;
    // Belts can form a ring that is never left. No path without a repeat is longer than the number
    // of objects, so the walk gives up after that many steps and the ring does not count as a
    // run-off.
    for (size_t cells = 0; cells <= level.objects.size(); ++cells) {
        if (belt->type != Object::CONVEYOR || static_cast<const Conveyor*>(belt)->switchable) return false;
        int x = CellX(*belt) + Object::StepX(belt->direction);
        int y = CellY(*belt) + Object::StepY(belt->direction);
        belt = level.GetObjectAt(x, y);
        if (belt == nullptr) return true;
    }
    return false;
}

void LevelChecker::CheckPlaces(const Level& level, const RouteMap& routes) {
    for (Object* cell : level.objects) {
        if (cell == nullptr) continue;
        // A cell outside the belts has no slot, so that is tested before the slot is used as an
        // index.
        int slot = routes.SlotOf(CellX(*cell), CellY(*cell));
        bool reached = slot != RouteMap::OFF_BELTS && routes.Reached()[static_cast<size_t>(slot)];
        // Being off the screen is excused only for a fixed belt that crates do reach and that
        // leads off the board. An unused one, or one that turns back to the game, is reported
        // below.
        if (cell->type == Object::CONVEYOR && reached && !IsOnScreen(CellX(*cell), CellY(*cell)) && IsRunOff(level, *cell))
            continue;
        if (cell->type != Object::TRUCK) {
            bool gate = cell->type == Object::GATE;
            CheckPlace(CellX(*cell), CellY(*cell), gate ? "a gate" : "a belt");
            if (gate && IsOnScreen(CellX(*cell), CellY(*cell)) && IsGateCut(CellX(*cell), CellY(*cell)))
                Report(CellX(*cell), CellY(*cell), "the gate's picture sticks out of the screen (keep x + y >= 11 and y - x >= -8)");
            continue;
        }
        Truck& truck = static_cast<Truck&>(*cell);
        int dockX = static_cast<int>(truck.dock.x);
        int dockY = static_cast<int>(truck.dock.y);
        CheckPlace(dockX, dockY, "a truck's dock");
        if (IsOnScreen(dockX, dockY) && IsTruckCut(truck.direction, dockX, dockY))
            Report(dockX, dockY, "the docked truck's picture is cut by the screen edge or the score bar "
                                 "(keep x + y >= 13 for a left-side truck, x + y <= 24 for a right-side one, "
                                 "and y - x <= 6)");
        // For direction 0 the dock lies one cell in +x from the truck's own cell and must be free.
        // Otherwise the dock is the truck's own cell, so finding an object there would prove
        // nothing.
        if (truck.direction == 0 && level.GetObjectAt(dockX, dockY) != nullptr)
            Report(dockX, dockY, "a truck docks here, but the cell is not empty");
    }
}

void LevelChecker::CheckTrucks(const Level& level, const RouteMap& routes) {
    for (Truck* truck : routes.Trucks()) {
        int x = TruckX(*truck);
        int y = TruckY(*truck);
        // Without a front cell there is no slot to start a route from, so one report replaces a
        // line for each colour.
        if (routes.FrontOf(*truck) == RouteMap::OFF_BELTS) {
            Report(x, y, "the truck's front cell is empty: it can never put a crate down");
            continue;
        }
        for (GameColor::ColorType color : level.colors)
            if (routes.CellsToGate(routes.FrontOf(*truck), color) == RouteMap::NO_ROUTE)
                Report(x, y, "no route takes this truck's " + GameColor::name[color] + " crates to a " +
                                 GameColor::name[color] + " gate");
    }
    // The loop above reports single pairs of truck and colour. This one finds a colour that no
    // truck can deliver, which concerns the whole level and so names no cell. A level without
    // trucks is left to CheckNumbers.
    for (GameColor::ColorType color : level.colors) {
        bool delivered = false;
        for (Truck* truck : routes.Trucks())
            delivered = delivered || routes.CellsToGate(routes.FrontOf(*truck), color) != RouteMap::NO_ROUTE;
        if (!delivered && !routes.Trucks().empty())
            Report(0, "no truck's crates can reach a " + GameColor::name[color] + " gate");
    }
}

void LevelChecker::CheckRoutes(const Level& level, const RouteMap& routes) {
    const std::vector<bool>& reached = routes.Reached();
    for (int slot = 0; slot < routes.SlotCount(); ++slot) {
        Object* cell = routes.CellAt(slot);
        if (cell == nullptr) continue;
        // Slots run row by row: with a width of 18, slot 40 is cell (4, 2).
        int x = slot % level.width;
        int y = slot / level.width;
        bool isSwitch = cell->type == Object::CONVEYOR && static_cast<Conveyor*>(cell)->switchable;
        // Off the screen a crate may run off the belts: it is lost out of
        // sight, and a lost crate costs no life.
        if (cell->type == Object::CONVEYOR && IsOnScreen(x, y))
            for (int direction : routes.ExitDirections(slot))
                if (routes.Next(slot, direction) == RouteMap::OFF_BELTS)
                    Report(x, y, std::string("the belt leads off the board towards ") + kSideNames[direction] +
                                     " in sight: carry it on off the screen");
        if (cell->type == Object::GATE && !reached[static_cast<size_t>(slot)])
            Report(x, y, "no route reaches this " + GameColor::name[cell->color] + " gate");
        if (isSwitch && !reached[static_cast<size_t>(slot)])
            Report(x, y, "no crate can ever pass this switch");
        // Asked only of cells that crates reach, so a closed ring of belts that no crate ever
        // enters draws no report here.
        if (reached[static_cast<size_t>(slot)] && !routes.CanLeave(slot))
            Report(x, y, "crates here circle for ever: no way leads to a gate");
    }
}

// The game picks a fixed belt's picture from the cells around it; every side
// crates come in by, and the side they leave by, must show a belt joining.
void LevelChecker::CheckPictures(const Level& level, const RouteMap& routes) {
    for (int slot = 0; slot < routes.SlotCount(); ++slot) {
        Object* cell = routes.CellAt(slot);
        if (cell == nullptr || (cell->type != Object::CONVEYOR && cell->type != Object::GATE)) continue;
        int x = CellX(*cell);
        int y = CellY(*cell);
        // The sides by which crates really enter this cell, taken from the routes and not from the
        // picture.
        std::vector<int> entries;
        for (int side = 0; side < 4; ++side) {
            int from = routes.SlotOf(x + Object::StepX(side), y + Object::StepY(side));
            // A neighbour feeds this cell when it sends crates the opposite way to the side it
            // stands on: the one at side 0 (+x) must have an exit towards 2 (-x) that leads to
            // this slot.
            for (int direction : routes.ExitDirections(from))
                if (direction == (side + 2) % 4 && routes.Next(from, direction) == slot) entries.push_back(side);
        }
        // A truck also feeds the cell in front of it. Facing direction 0, it puts crates in from
        // side 2.
        for (Truck* truck : routes.Trucks())
            if (routes.FrontOf(*truck) == slot) entries.push_back((truck->direction + 2) % 4);
        int behind = (cell->direction + 2) % 4;
        bool isSwitch = cell->type == Object::CONVEYOR && static_cast<Conveyor*>(cell)->switchable;
        if (isSwitch || cell->type == Object::GATE) {
            for (int side : entries)
                if (side != behind)
                    Report(x, y, std::string(isSwitch ? "a switch" : "a gate") +
                                     " takes crates only from behind, but crates come in from side " + kSideNames[side]);
            // The picture rules below are for fixed pictures, so a switch is done here, while a
            // gate goes on to them.
            if (isSwitch) continue;
        }
        std::string picture = FixedPicture(level, x, y, cell->direction);
        std::vector<int> shown = SidesShown(picture);
        // Three separate faults of a picture follow: it hides the exit, it hides an entry, or it
        // shows a join that is not used.
        if (!Shows(shown, cell->direction))
            Report(x, y, "the belt shows \"" + picture + "\", which hides its way out");
        for (int side : entries)
            if (!Shows(shown, side))
                Report(x, y, "the belt shows \"" + picture + "\", but crates come in from side " + kSideNames[side]);
        // A join drawn towards a belt that neither feeds this one nor is fed
        // by it shows a way crates never take.
        for (int side : shown) {
            Object* beside = level.GetObjectAt(x + Object::StepX(side), y + Object::StepY(side));
            // A shown side is accepted when crates leave or enter by it. An unused one is reported
            // only if a belt stands there, since a join towards an empty cell, a gate or a truck
            // does not suggest a crossing between belts.
            bool used = side == cell->direction || Shows(entries, side);
            if (!used && beside != nullptr && beside->type == Object::CONVEYOR)
                Report(x, y, "the belt shows \"" + picture + "\", joining a belt at side " + kSideNames[side] +
                                 " that crates never cross to");
        }
    }
}
