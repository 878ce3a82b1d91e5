#include "engine/Image.h"

#include <SDL_image.h>

namespace zel {

Image::Image() : texture(nullptr) {}

Image::~Image() {
    if (texture != nullptr) SDL_FreeSurface(texture);
}

bool Image::LoadFromFile(std::string path, bool keepFormat) {
    if (texture != nullptr) {
        SDL_FreeSurface(texture);
        texture = nullptr;
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (keepFormat || loaded == nullptr) {
        texture = loaded;
        return texture != nullptr;
    }
    texture = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    if (texture != nullptr)
        SDL_SetColorKey(texture, SDL_SRCCOLORKEY, SDL_MapRGB(texture->format, 255, 0, 255));
    return texture != nullptr;
}

int Image::GetWidth() { return texture != nullptr ? texture->w : 0; }
int Image::GetHeight() { return texture != nullptr ? texture->h : 0; }
SDL_Surface* Image::GetTexture() { return texture; }

} // namespace zel
