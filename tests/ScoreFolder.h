#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A scratch working folder for tests that read and write "highscores.dkv":
// the test runs inside it (with media/ and levels/ linked from the
// repository) and it disappears afterwards with everything written there.
class ScoreFolder {
public:
    ScoreFolder() : home(std::filesystem::current_path()) {
        char pattern[] = "/tmp/dockvolt-scores-XXXXXX";
        path = mkdtemp(pattern);
        std::filesystem::path source(DOCKVOLT_SOURCE_DIR);
        std::filesystem::create_directory_symlink(source / "media", path / "media");
        std::filesystem::create_directory_symlink(source / "levels", path / "levels");
        std::filesystem::current_path(path);
    }

    ~ScoreFolder() {
        std::filesystem::current_path(home);
        std::filesystem::remove_all(path);
    }

    // Puts a fixture from tests/data/highscores/ in place as "highscores.dkv".
    static void UseFixture(const std::string& name) {
        std::filesystem::copy_file(std::filesystem::path(DOCKVOLT_SOURCE_DIR) / "tests/data/highscores" / name,
                                   "highscores.dkv",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    static void WriteFile(const std::string& name, const std::string& contents) {
        std::ofstream(name, std::ios::binary) << contents;
    }

    static std::string ReadFile(const std::string& name) {
        std::ifstream file(name, std::ios::binary);
        std::ostringstream contents;
        contents << file.rdbuf();
        return contents.str();
    }

    static bool Exists(const std::string& name) { return std::filesystem::exists(name); }

    std::filesystem::path path;

private:
    std::filesystem::path home;
};
