#include "game/Level.h"

#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>
#include <utility>

#include "engine/SafeFile.h"
#include "game/Conveyor.h"
#include "game/FromString.h"
#include "game/Gate.h"
#include "game/Object.h"
#include "game/Truck.h"

namespace {
const int kDefaultCratesPerTruck = 10;
const int kDefaultTruckDelay = 500;
const int kDefaultAmountOfTrucks = 5;
// A truck interval larger than this would not fit the truck's counter.
const float kLongestInterval = 1000000000.0f;

int ReadInt(const std::string& value, int fallback) {
    FromString<int>(value, fallback, std::dec);
    return fallback;
}

// A number that changes the field only when it is read.
bool ReadNumber(const std::string& value, int& number) { return FromString<int>(value, number, std::dec); }
}

const std::vector<Level::FileKey>& Level::FileKeys() {
    static const std::vector<FileKey> keys = {
        {"width", FileKey::NUMBER, true, [](Level& l, const std::string& v) { l.width = ReadInt(v, l.width); }},
        {"height", FileKey::NUMBER, true, [](Level& l, const std::string& v) { l.height = ReadInt(v, l.height); }},
        {"cratespeed", FileKey::NUMBER, false,
         [](Level& l, const std::string& v) {
             int n = 0;
             if (ReadNumber(v, n)) l.crateSpeed = static_cast<float>(n) / 10000000.0f;
         }},
        {"crateinterval", FileKey::NUMBER, true,
         [](Level& l, const std::string& v) {
             int n = 0;
             if (ReadNumber(v, n)) l.crateInterval = static_cast<float>(n);
         }},
        {"cratespeedincrement", FileKey::NUMBER, false,
         [](Level& l, const std::string& v) {
             int n = 0;
             if (ReadNumber(v, n)) l.crateSpeedIncrement = static_cast<float>(n) / 100000000.0f;
         }},
        {"cratespertruck", FileKey::NUMBER, true,
         [](Level& l, const std::string& v) { l.cratesPerTruck = ReadInt(v, l.cratesPerTruck); }},
        {"truckdelay", FileKey::NUMBER, true,
         [](Level& l, const std::string& v) { l.truckDelay = ReadInt(v, l.truckDelay); }},
        {"amountoftrucks", FileKey::NUMBER, false,
         [](Level& l, const std::string& v) { l.amountOfTrucks = ReadInt(v, l.amountOfTrucks); }},
        {"name", FileKey::TEXT, false, [](Level& l, const std::string& v) { l.name = v; }},
        {"tiles", FileKey::TILES, false, [](Level& l, const std::string& v) { l.ReadTiles(v); }},
    };
    return keys;
}

const Level::FileKey* Level::FindFileKey(const std::string& name) {
    for (const FileKey& key : FileKeys())
        if (name == key.name) return &key;
    return nullptr;
}

Level::Level()
    : width(0), height(0), crateSpeed(0.0f), crateInterval(0.0f), crateSpeedIncrement(0.0f),
      stepCount(0), cratesPerTruck(kDefaultCratesPerTruck), truckDelay(kDefaultTruckDelay),
      amountOfTrucks(kDefaultAmountOfTrucks) {}

// No file is simply no such level. Anything else that cannot be read (a
// pipe, a device, a file far too long to be a level) is said on the error
// stream, and the level stays empty all the same.
Level::Level(const std::string& path) : Level() {
    zel::SafeFile file(path);
    std::string contents;
    zel::SafeFile::Status status = file.Read(LARGEST_FILE, contents);
    if (status == zel::SafeFile::Status::Unreadable)
        std::cerr << "Could not read " << path << ": " << file.GetReason() << std::endl;
    if (status != zel::SafeFile::Status::Read) return;
    std::istringstream in(contents);
    Read(in);
}

Level::Level(std::istream& in) : Level() { Read(in); }

Level::Level(Level&& other) noexcept
    : width(other.width), height(other.height), crateSpeed(other.crateSpeed),
      crateInterval(other.crateInterval), crateSpeedIncrement(other.crateSpeedIncrement),
      stepCount(other.stepCount), objects(std::move(other.objects)), colors(std::move(other.colors)),
      cratesPerTruck(other.cratesPerTruck), truckDelay(other.truckDelay),
      amountOfTrucks(other.amountOfTrucks), name(std::move(other.name)) {
    other.objects.clear();
}

Level& Level::operator=(Level&& other) noexcept {
    if (this == &other) return *this;
    Terminate();
    width = other.width;
    height = other.height;
    crateSpeed = other.crateSpeed;
    crateInterval = other.crateInterval;
    crateSpeedIncrement = other.crateSpeedIncrement;
    stepCount = other.stepCount;
    objects = std::move(other.objects);
    other.objects.clear();
    colors = std::move(other.colors);
    cratesPerTruck = other.cratesPerTruck;
    truckDelay = other.truckDelay;
    amountOfTrucks = other.amountOfTrucks;
    name = std::move(other.name);
    return *this;
}

Level::~Level() { Terminate(); }

// Each line is "key=value"; a line without "=" is its own key and value.
// Nothing is trimmed, and keys other than those of FileKeys() are ignored. The
// grid keeps the size it was laid out with: a width or height given after
// the tiles line changes nothing.
void Level::Read(std::istream& in) {
    std::string line;
    int gridWidth = 0;
    int gridHeight = 0;
    while (std::getline(in, line)) {
        size_t equals = line.find('=');
        std::string key = equals == std::string::npos ? line : line.substr(0, equals);
        if (const FileKey* known = FindFileKey(key))
            known->read(*this, equals == std::string::npos ? line : line.substr(equals + 1));
        if (key == "tiles") {
            gridWidth = width;
            gridHeight = height;
        }
    }
    if (!objects.empty()) {
        width = gridWidth;
        height = gridHeight;
    }
}

bool Level::HasSaneSize() const {
    return width > 0 && height > 0 && width <= MAX_SIDE && height <= MAX_SIDE;
}

// The code at index r stands for the cell (r mod 18, r div 18). Codes whose
// cell lies outside the grid make nothing. A second tiles line replaces the
// first grid.
void Level::ReadTiles(const std::string& codes) {
    Terminate();
    colors.clear();
    if (!HasSaneSize()) return;
    objects.assign(static_cast<size_t>(width * height), nullptr);
    for (size_t r = 0; r < codes.size(); ++r) {
        int x = static_cast<int>(r % ROW_LENGTH);
        int y = static_cast<int>(r / ROW_LENGTH);
        if (y >= height) break;
        if (x < width) MakeObject(codes[r], x, y);
    }
    CollectColors();
}

// 'B'-'E' fixed conveyors, 'F'-'I' switchable ones (directions 0 to 3);
// 'J'-'U' gates, two codes per colour: side 0 in its own cell, side 1 one
// row further down; 'V' a truck docking at (x + 1, y) and driving along +x,
// 'W' one docking at (x, y) and driving along -y.
void Level::MakeObject(char code, int x, int y) {
    float fx = static_cast<float>(x);
    float fy = static_cast<float>(y);
    if (code >= 'B' && code <= 'E') {
        Put(x, y, new Conveyor(fx, fy, code - 'B', false, true));
    } else if (code >= 'F' && code <= 'I') {
        Put(x, y, new Conveyor(fx, fy, code - 'F', true, true));
    } else if (code >= 'J' && code <= 'U') {
        GameColor::ColorType color = static_cast<GameColor::ColorType>((code - 'J') / 2);
        int side = (code - 'J') % 2;
        if (side == 0)
            Put(x, y, new Gate(fx, fy, 0, color, false));
        else if (y + 1 < height)
            Put(x, y + 1, new Gate(fx, fy + 1.0f, 1, color, false));
    } else if (code == 'V') {
        Put(x, y, MakeTruck(fx + 1.0f, fy, 0));
    } else if (code == 'W') {
        Put(x, y, MakeTruck(fx, fy, 1));
    }
}

// A later code for a cell replaces what an earlier one put there.
void Level::Put(int x, int y, Object* object) {
    Object*& slot = objects[static_cast<size_t>(GetIndex(x, y))];
    delete slot;
    slot = object;
}

// An interval below one step is one step; a truck delay below one step is
// one step, so that every truck can come back.
Object* Level::MakeTruck(float dockX, float dockY, int direction) {
    Truck* truck = new Truck(dockX, dockY, direction);
    float interval = crateInterval < 1.0f ? 1.0f : (crateInterval > kLongestInterval ? kLongestInterval : crateInterval);
    truck->crateInterval = static_cast<int>(interval);
    truck->crateCountdown = rand() % truck->crateInterval;
    truck->waitCountdown = 0;
    truck->delay = truckDelay < 1 ? 1 : truckDelay;
    truck->cratesPerLoad = cratesPerTruck;
    truck->cratesLeft = truck->cratesPerLoad;
    truck->docked = false;
    truck->engineSoundPlayed = false;
    return truck;
}

void Level::CollectColors() {
    std::set<GameColor::ColorType> found;
    for (Object* object : objects)
        if (object != nullptr && object->type == Object::GATE) found.insert(object->color);
    colors.assign(found.begin(), found.end());
}

int Level::GetIndex(int x, int y) const { return x + y * width; }

Object* Level::GetObjectAt(int x, int y) const {
    if (x < 0 || x >= width || y < 0 || y >= height) return nullptr;
    size_t slot = static_cast<size_t>(GetIndex(x, y));
    return slot < objects.size() ? objects[slot] : nullptr;
}

GameColor::ColorType Level::GetRandomColor() const {
    if (colors.empty()) return GameColor::BLUE;
    return colors[static_cast<unsigned>(rand()) % colors.size()];
}

float Level::GetCrateSpeed() const { return crateSpeed; }

void Level::Update() {
    crateSpeed += crateSpeedIncrement;
    stepCount += 1;
}

void Level::Terminate() {
    for (Object* object : objects) delete object;
    objects.clear();
}
