#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Music.h"
#include "engine/SoundBuffer.h"

namespace zel {

// The one store of every picture, sound effect and piece of music. The first
// GetInstance() loads the whole catalogue; nothing is loaded or freed later.
// A key that is not in the store gives the silent, invisible "dummy".
class ResourceManager {
public:
    enum Kind { PICTURE, SOUND, MUSIC };

    // One row of the media catalogue.
    struct Entry {
        Kind kind;
        std::string key;
        std::string file;
        bool keepFormat;
    };

    static ResourceManager* GetInstance();
    // Every media file the game uses, in load order.
    static const std::vector<Entry>& Catalogue();
    // "" when the media folder in the working folder holds at least one file
    // of the catalogue; otherwise the line to tell the player, beginning
    // "no media: ", with where it looked and how to start the game.
    static std::string MediaProblem();

    void Initialize();
    Image& GetImage(std::string key);
    SoundBuffer& GetSound(std::string key);
    Music& GetMusic(std::string key);
    bool HasImage(const std::string& key);

private:
    ResourceManager();
    void Load(const Entry& entry);

    static ResourceManager* instance;

    std::map<std::string, Image> images;
    std::map<std::string, SoundBuffer> sounds;
    std::map<std::string, Music> musics;
};

} // namespace zel
