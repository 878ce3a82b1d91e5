#pragma once

#include <SDL.h>

#include <string>

namespace zel {

// One loaded picture. Copies share the surface; only empty images are ever
// copied, loaded ones are used in place and shared by pointer.
class Image {
public:
    Image();
    virtual ~Image();

    // keepFormat false: converted to the screen format with magenta as the
    // transparent colour. keepFormat true: kept as loaded, with its own alpha.
    bool LoadFromFile(std::string path, bool keepFormat);
    int GetWidth();
    int GetHeight();
    SDL_Surface* GetTexture();

private:
    SDL_Surface* texture;
};

} // namespace zel
