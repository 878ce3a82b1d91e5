/*
 * Builds a fixed list of the game's pictures, sounds and music, loads each row once and hands out
 * the loaded objects by string key. The first GetInstance call constructs the manager and so does
 * all the loading; Music refuses to load while the audio device is closed, so the device has to be
 * open by then. Catalogue feeds both the loading and MediaProblem's search for files. A key that
 * is not in the list yields the shared "dummy" entry, while a listed file that failed to load
 * keeps an empty entry of its own.
 */
#include "engine/ResourceManager.h"

#include <filesystem>

namespace zel {

namespace {

// A relative path, so the files are looked for from the process's working directory.
const char* const kMediaFolder = "media";

const char* const kColors[] = {"blue", "green", "orange", "purple", "red", "yellow"};
const char* const kSizes[] = {"small", "medium", "large"};

struct Glyph {
    const char* key;
    const char* file;
};

// The key keeps the character itself while the file name spells it out: "/" in the small size has
// the key "/ small" and the file font_slash_small.png.
const Glyph kPunctuation[] = {
    {" ", "space"}, {"/", "slash"},     {".", "dot"},  {",", "comma"},
    {":", "colon"}, {";", "semicolon"}, {"-", "dash"}, {"\"", "quote"},
};

// Appends to the vector it was given by reference, so it must not outlive that vector. Callers
// pass bare file names; each method puts the media folder in front.
class CatalogueBuilder {
public:
    explicit CatalogueBuilder(std::vector<ResourceManager::Entry>& rows) : rows(rows) {}

    void Picture(const std::string& key, const std::string& file, bool keepFormat) {
        rows.push_back({ResourceManager::PICTURE, key, std::string(kMediaFolder) + "/" + file, keepFormat});
    }
    void Sound(const std::string& key, const std::string& file) {
        rows.push_back({ResourceManager::SOUND, key, std::string(kMediaFolder) + "/" + file, false});
    }
    void Music(const std::string& key, const std::string& file) {
        rows.push_back({ResourceManager::MUSIC, key, std::string(kMediaFolder) + "/" + file, false});
    }

private:
    std::vector<ResourceManager::Entry>& rows;
};

// Pads only below ten: 7 gives "07", 10 gives "10".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void AddBackgrounds(CatalogueBuilder& add) {
    add.Picture("splash", "bg_splash.png", false);
    add.Picture("title", "bg_title.png", false);
    add.Picture("general", "bg_general.png", false);
    add.Picture("level choice", "bg_levelchoice.png", false);
    add.Picture("level", "bg_level.png", false);
    for (int n = 1; n <= 4; ++n)
        add.Picture("tutorial " + std::to_string(n), "bg_tutorial_" + std::to_string(n) + ".png", false);
    add.Picture("menu selected", "menu_selected.png", true);
    for (std::string key : {"normal", "backspace", "return", "space"})
        add.Picture("key " + key + " selected", "key_" + key + "_selected.png", true);
    // Only the file name is padded: n = 3 has the key "click 3" and the file click_03.png.
    for (int n = 1; n <= 10; ++n)
        add.Picture("click " + std::to_string(n), "click_" + TwoDigits(n) + ".png", true);
}

// Directions run from 0 to 3 and wrap round modulo 4, so the switch arrows of turn 3 lead to sides
// 0 and 1, under the keys "switch exit 3 0" and "switch exit 3 1".
void AddBoardPieces(CatalogueBuilder& add) {
    add.Picture("conveyor 02", "conveyor_dir_02.png", false);
    add.Picture("conveyor 13", "conveyor_dir_13.png", false);
    add.Picture("conveyor 02 con 1", "conveyor_dir_02_con_1.png", false);
    add.Picture("conveyor 02 con 3", "conveyor_dir_02_con_3.png", false);
    add.Picture("conveyor 13 con 0", "conveyor_dir_13_con_0.png", false);
    add.Picture("conveyor 13 con 2", "conveyor_dir_13_con_2.png", false);
    add.Picture("conveyor 02 cross", "conveyor_dir_02_cross.png", false);
    add.Picture("conveyor 13 cross", "conveyor_dir_13_cross.png", false);
    for (int d = 0; d < 4; ++d)
        add.Picture("conveyor " + std::to_string(d) + " turn", "conveyor_dir_" + std::to_string(d) + "_turn.png", false);
    for (int d = 0; d < 4; ++d)
        add.Picture("conveyor " + std::to_string(d) + " turn high",
                    "conveyor_dir_" + std::to_string(d) + "_turn_high.png", false);
    // Over a switch: the arrow of each turn towards each of its two exits,
    // and the key cursor's frame.
    for (int turn = 0; turn < 4; ++turn)
        for (int side : {(turn + 1) % 4, (turn + 2) % 4})
            add.Picture("switch exit " + std::to_string(turn) + " " + std::to_string(side),
                        "switch_exit_" + std::to_string(turn) + "_" + std::to_string(side) + ".png", false);
    add.Picture("switch cursor", "switch_cursor.png", false);
    for (std::string color : kColors) add.Picture("crate " + color, "crate-" + color + ".png", false);
    // In the keys 0 stands for the right-hand files and 1 for the left-hand ones: "gate bg 1 red"
    // is gate-red-left-bg.png.
    for (std::string color : kColors) {
        add.Picture("gate 0 " + color, "gate-" + color + "-right-fg.png", false);
        add.Picture("gate bg 0 " + color, "gate-" + color + "-right-bg.png", false);
        add.Picture("gate 1 " + color, "gate-" + color + "-left-fg.png", false);
        add.Picture("gate bg 1 " + color, "gate-" + color + "-left-bg.png", false);
    }
    add.Picture("truck 0", "truck_dir0.png", false);
    add.Picture("truck 1", "truck_dir1.png", false);
}

void AddInterface(CatalogueBuilder& add) {
    add.Picture("button pause", "button_pause.png", true);
    add.Picture("button pause active", "button_pause_on.png", true);
    add.Picture("button quit", "button_quit.png", true);
    add.Picture("button quit active", "button_quit_on.png", true);
    add.Picture("text paused", "text_paused.png", true);
    add.Picture("text fail", "text_fail.png", true);
    add.Picture("text win", "text_win.png", true);
    add.Picture("keyboard", "keyboard.png", false);
    add.Picture("star", "star.png", false);
    add.Picture("life", "life.png", false);
    add.Picture("life shadow", "life_shadow.png", true);
}

// Each size gets 10 digits, 26 capitals and 8 punctuation marks, 44 glyphs, so 132 pictures in
// all. Small letters have no key and would come back from GetImage as the dummy. The key of a
// space holds two blanks before the size: the character and the separator.
void AddFont(CatalogueBuilder& add) {
    for (std::string size : kSizes) {
        for (char c = '0'; c <= '9'; ++c)
            add.Picture(std::string(1, c) + " " + size, "font_" + std::string(1, c) + "_" + size + ".png", false);
        for (char c = 'A'; c <= 'Z'; ++c)
            add.Picture(std::string(1, c) + " " + size, "font_" + std::string(1, c) + "_" + size + ".png", false);
        for (const Glyph& glyph : kPunctuation)
            add.Picture(std::string(glyph.key) + " " + size,
                        std::string("font_") + glyph.file + "_" + size + ".png", false);
    }
}

void AddSounds(CatalogueBuilder& add) {
    add.Sound("switch", "snd_button-25.wav");
    add.Sound("click", "snd_button-30.wav");
    for (std::string name : {"drive", "back", "crate", "point", "life", "fail", "win"})
        add.Sound(name, "snd_" + name + ".wav");
}

void AddMusic(CatalogueBuilder& add) {
    add.Music("game over", "music_game_over.wav");
    add.Music("menu", "music_menu.wav");
    add.Music("game", "music_game.wav");
}

} // namespace

ResourceManager* ResourceManager::instance = nullptr;

ResourceManager* ResourceManager::GetInstance() {
    if (instance == nullptr) instance = new ResourceManager();
    return instance;
}

// The rows are built on the first call and stay as they are afterwards, so the returned reference
// remains good for later use.
const std::vector<ResourceManager::Entry>& ResourceManager::Catalogue() {
    static std::vector<Entry> rows;
    if (rows.empty()) {
        CatalogueBuilder add(rows);
        AddBackgrounds(add);
        AddBoardPieces(add);
        AddInterface(add);
        AddFont(add);
        AddSounds(add);
        AddMusic(add);
    }
    return rows;
}

ResourceManager::ResourceManager() { Initialize(); }

void ResourceManager::Initialize() {
    // No catalogue row uses the key "dummy", so the loading below leaves these fallbacks empty.
    images["dummy"] = Image();
    sounds["dummy"] = SoundBuffer();
    musics["dummy"] = Music();
    for (const Entry& entry : Catalogue()) Load(entry);
}

// Missing files are silent placeholders by design, but without a single one
// there is nothing to show: the game was started from the wrong place.
std::string ResourceManager::MediaProblem() {
    // Passing the error code picks the filesystem calls that do not throw on failure; a query that
    // fails counts as not found.
    std::error_code error;
    std::filesystem::path where = std::filesystem::absolute(kMediaFolder, error);
    std::string advice = "; start Dockvolt from its own folder, the one holding media/ and levels/, "
                         "or with the installed dockvolt command";
    if (!std::filesystem::is_directory(kMediaFolder, error))
        return "no media: there is no folder " + where.string() + advice;
    // One existing file is enough to end the search, and the empty string means there is no
    // problem. Only the file's presence is tested, not whether it loads.
    for (const Entry& entry : Catalogue())
        if (std::filesystem::is_regular_file(entry.file, error)) return "";
    return "no media: " + where.string() + " holds none of the game's pictures and sounds" + advice;
}

// A file that does not load leaves an empty entry under its key.
void ResourceManager::Load(const Entry& entry) {
    switch (entry.kind) {
    case PICTURE:
        images[entry.key].LoadFromFile(entry.file, entry.keepFormat);
        break;
    case SOUND:
        sounds[entry.key].LoadFromFile(entry.file);
        break;
    case MUSIC: {
        Music& music = musics[entry.key];
        music.LoadFromFile(entry.file);
        // Set whether or not the file loaded; Play reads the flag later, so catalogue music
        // repeats until it is stopped or replaced.
        music.SetLoop(true);
        break;
    }
    }
}

// Uses find because operator[] would add an empty entry for an unknown key. The dummy is one
// object handed out by reference, so a change made to it through one missing key shows under the
// others too.
Image& ResourceManager::GetImage(std::string key) {
    auto found = images.find(key);
    return found != images.end() ? found->second : images["dummy"];
}

SoundBuffer& ResourceManager::GetSound(std::string key) {
    auto found = sounds.find(key);
    return found != sounds.end() ? found->second : sounds["dummy"];
}

Music& ResourceManager::GetMusic(std::string key) {
    auto found = musics.find(key);
    return found != musics.end() ? found->second : musics["dummy"];
}

// Tells whether the key is known, not whether its picture loaded: Load creates the entry before it
// tries the file.
bool ResourceManager::HasImage(const std::string& key) { return images.count(key) != 0; }

} // namespace zel
