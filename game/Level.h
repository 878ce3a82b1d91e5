#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "game/GameColor.h"

class Object;

// One level as read from its file, with the board grid of conveyors, gates
// and trucks. A file is plain text, one "key=value" per line:
//
//   width, height         the grid in cells (rows are 18 codes long)
//   cratespeed            tiles per step x 10 000 000
//   crateinterval         steps between two crates of one truck
//   cratespeedincrement   tiles per step per step x 100 000 000
//   cratespertruck        crates in a truck load
//   truckdelay            steps a truck stays away before it comes back
//   amountoftrucks        truck returns in the whole level
//   name                  the level's name, shown as it starts
//   tiles                 the cells row by row, one code 'A'..'W' each
//
// The tiles line comes last: it uses the values read before it. The keys
// are those of FileKeys(), which the reader and the level checker share.
//
// A Level owns its grid: it cannot be copied, only moved, and the objects
// go with it when it is destroyed.
class Level {
public:
    // Tile codes run in rows of this many cells.
    static const int ROW_LENGTH = 18;
    // A grid wider or higher than this is not read: the level stays empty.
    static const int MAX_SIDE = 64;
    // A level file is well under a kilobyte; a longer one is not read.
    static constexpr size_t LARGEST_FILE = 64 * 1024;

    // One key a level file may give, and what the reader does with it.
    struct FileKey {
        enum Value { NUMBER, TEXT, TILES };
        const char* name;
        Value value;
        // The tiles line builds the board with this key's value: the key
        // must come before it.
        bool beforeTiles;
        void (*read)(Level& level, const std::string& value);
    };
    static const std::vector<FileKey>& FileKeys();
    // The key of FileKeys() named name exactly, or null.
    static const FileKey* FindFileKey(const std::string& name);

    Level();
    explicit Level(const std::string& path);
    explicit Level(std::istream& in);
    Level(Level&& other) noexcept;
    Level& operator=(Level&& other) noexcept;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    ~Level();

    int GetIndex(int x, int y) const;
    // Null outside the grid and on empty cells.
    Object* GetObjectAt(int x, int y) const;
    // A random colour of the level's gates; BLUE when it has none.
    GameColor::ColorType GetRandomColor() const;
    float GetCrateSpeed() const;
    // One game step: the crates speed up and the step is counted.
    void Update();
    // Deletes every object of the grid and empties it.
    void Terminate();

    int width;
    int height;
    float crateSpeed;
    float crateInterval;
    float crateSpeedIncrement;
    int stepCount;
    // The grid, owned by the level; only the level adds or deletes objects.
    std::vector<Object*> objects;
    std::vector<GameColor::ColorType> colors;
    int cratesPerTruck;
    int truckDelay;
    int amountOfTrucks;
    // As written in the file, empty when it gives none.
    std::string name;

private:
    void Read(std::istream& in);
    void ReadTiles(const std::string& codes);
    void MakeObject(char code, int x, int y);
    void Put(int x, int y, Object* object);
    Object* MakeTruck(float dockX, float dockY, int direction);
    void CollectColors();
    bool HasSaneSize() const;
};
