// Reads every picture and sound of a media folder through SDL_image and
// SDL_mixer, as the game does, and prints one line a file: a picture's size,
// pixel format and a checksum of its pixels and palette; a sound's length
// as a sound effect, and that it opens as music too. The handheld port's
// check runs it on its bundled libraries and on this machine's, and compares.
//   media-probe MEDIA-FOLDER
// Exit status 1 when a file does not load.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Checksum {
    uint32_t value = 2166136261u;
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 16777619u;
    }
};

std::vector<std::string> FilesOf(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.') names.push_back(entry->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool EndsWith(const std::string& name, const std::string& end) {
    return name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

bool ProbePicture(const std::string& path, const std::string& name) {
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (picture == nullptr) {
        std::printf("%s: does not load: %s\n", name.c_str(), IMG_GetError());
        return false;
    }
    const SDL_PixelFormat* format = picture->format;
    Checksum sum;
    SDL_LockSurface(picture);
    const auto* rows = static_cast<const unsigned char*>(picture->pixels);
    for (int y = 0; y < picture->h; ++y) sum.Add(rows + y * picture->pitch, picture->w * format->BytesPerPixel);
    SDL_UnlockSurface(picture);
    if (format->palette != nullptr)
        sum.Add(format->palette->colors, format->palette->ncolors * sizeof(SDL_Color));
    std::printf("%s: %dx%d, %d bits, masks %08x %08x %08x %08x, colour key %s, pixels %08x\n", name.c_str(),
                picture->w, picture->h, format->BitsPerPixel, format->Rmask, format->Gmask, format->Bmask,
                format->Amask, (picture->flags & SDL_SRCCOLORKEY) != 0 ? "on" : "off", sum.value);
    SDL_FreeSurface(picture);
    return true;
}

bool ProbeSound(const std::string& path, const std::string& name) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    bool loaded = chunk != nullptr && chunk->alen > 0 && music != nullptr;
    if (loaded)
        std::printf("%s: %u bytes of samples, opens as music\n", name.c_str(), chunk->alen);
    else
        std::printf("%s: does not load: %s\n", name.c_str(), Mix_GetError());
    if (chunk != nullptr) Mix_FreeChunk(chunk);
    if (music != nullptr) Mix_FreeMusic(music);
    return loaded;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: media-probe MEDIA-FOLDER\n");
        return 2;
    }
    // The game's own audio format, so sounds are converted as they are there.
    if (SDL_Init(SDL_INIT_AUDIO) < 0 || Mix_OpenAudio(22050, AUDIO_S16LSB, 1, 512) < 0) {
        std::printf("no audio device: %s\n", SDL_GetError());
        return 1;
    }
    const std::string folder = argv[1];
    int pictures = 0;
    int sounds = 0;
    bool all = true;
    for (const std::string& name : FilesOf(folder)) {
        const std::string path = folder + "/" + name;
        if (EndsWith(name, ".png")) {
            all = ProbePicture(path, name) && all;
            ++pictures;
        } else if (EndsWith(name, ".wav")) {
            all = ProbeSound(path, name) && all;
            ++sounds;
        }
    }
    std::printf("%d pictures, %d sounds\n", pictures, sounds);
    Mix_CloseAudio();
    SDL_Quit();
    return all && pictures > 0 && sounds > 0 ? 0 : 1;
}
