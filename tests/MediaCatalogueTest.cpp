/*
 * Loads every catalogue row through the engine class for its kind, then plays pieces from the
 * shared store to see which one counts as current. A picture row that does not keep its format is
 * read a second time with IMG_Load, so that ColourKeyFault judges the pixels as stored in the
 * file, not what zel::Image made of them. ReadPixel supplies it with channel values whatever the
 * surface's pixel size. Both tests need the harness window open before they touch a loader.
 */
#include "engine/ResourceManager.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/Music.h"
#include "engine/SoundBuffer.h"
#include "devtools/Harness.h"

namespace {

struct Rgba {
    Uint8 r, g, b, a;
};

Rgba ReadPixel(SDL_Surface* surface, int x, int y) {
    // The pitch counts bytes and may include padding at the end of a row, so the row offset is
    // taken on a byte pointer, not as y times width.
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const Uint8* at = row + x * surface->format->BytesPerPixel;
    Uint32 pixel = 0;
    switch (surface->format->BytesPerPixel) {
    case 1: pixel = *at; break;
    case 2: pixel = *reinterpret_cast<const Uint16*>(at); break;
    // No integer type has three bytes, so the value is put together with the first byte lowest:
    // 0x10, 0x20, 0x30 give 0x302010.
    case 3: pixel = at[0] | at[1] << 8 | at[2] << 16; break;
    default: pixel = *reinterpret_cast<const Uint32*>(at); break;
    }
    Rgba c;
    // SDL looks up the palette for 8-bit surfaces and reports alpha 255 where the format has no
    // alpha channel, so such files pass the opacity check.
    SDL_GetRGBA(pixel, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// A colour-keyed picture has hard edges: each pixel is exactly magenta (seen
// through) or fully opaque and far enough from magenta that the 16-bit screen
// cannot turn it into the key.
std::string ColourKeyFault(SDL_Surface* surface) {
    SDL_LockSurface(surface);
    std::string fault;
    for (int y = 0; y < surface->h && fault.empty(); ++y)
        for (int x = 0; x < surface->w && fault.empty(); ++x) {
            Rgba c = ReadPixel(surface, x, y);
            bool magenta = c.r == 255 && c.g == 0 && c.b == 255;
            int dr = 255 - c.r, dg = c.g, db = 255 - c.b;
            // Squared distance from magenta: 255,0,240 gives 225, below 576, and is a fault;
            // 255,24,255 gives exactly 576 and passes.
            bool nearMagenta = dr * dr + dg * dg + db * db < 24 * 24;
            if (!magenta && (c.a != 255 || nearMagenta))
                fault = "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
                        std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
                        " alpha " + std::to_string(c.a);
        }
    SDL_UnlockSurface(surface);
    return fault;
}

TEST(MediaCatalogueTest, EveryFileLoadsThroughTheGamesOwnLoaders) {
    ASSERT_TRUE(Harness::OpenWindow());
    for (const zel::ResourceManager::Entry& row : zel::ResourceManager::Catalogue()) {
        SCOPED_TRACE(row.file);
        if (row.kind == zel::ResourceManager::PICTURE) {
            zel::Image image;
            // A failed ASSERT leaves the whole test, so the rows after a picture or sound that
            // does not load go unchecked; failed EXPECTs let the loop go on.
            ASSERT_TRUE(image.LoadFromFile(row.file, row.keepFormat));
            EXPECT_GT(image.GetWidth(), 0);
            EXPECT_GT(image.GetHeight(), 0);
            if (!row.keepFormat) {
                SDL_Surface* asStored = IMG_Load(row.file.c_str());
                ASSERT_NE(asStored, nullptr);
                EXPECT_EQ(ColourKeyFault(asStored), "");
                SDL_FreeSurface(asStored);
            }
        } else if (row.kind == zel::ResourceManager::SOUND) {
            zel::SoundBuffer sound;
            ASSERT_TRUE(sound.LoadFromFile(row.file));
            EXPECT_GT(sound.GetBuffer()->alen, 0u);
        } else {
            zel::Music music;
            EXPECT_TRUE(music.LoadFromFile(row.file));
        }
    }
}

TEST(MediaCatalogueTest, TheStoreHandsOutLoopingMusicByIdentity) {
    ASSERT_TRUE(Harness::OpenWindow());
    zel::ResourceManager* store = zel::ResourceManager::GetInstance();
    zel::Music& menu = store->GetMusic("menu");
    zel::Music& game = store->GetMusic("game");
    // An unknown key still yields a Music that can be called.
    zel::Music& silent = store->GetMusic("no such music");

    menu.Play();
    EXPECT_TRUE(menu.IsPlaying());
    EXPECT_TRUE(Mix_PlayingMusic());
    game.Play();
    EXPECT_FALSE(menu.IsPlaying());
    EXPECT_TRUE(game.IsPlaying());
    menu.Stop();  // not the current piece: nothing happens
    EXPECT_TRUE(Mix_PlayingMusic());
    silent.Play();  // no stream: the current piece stays current
    EXPECT_TRUE(game.IsPlaying());
    game.Stop();
    EXPECT_TRUE(game.IsPlaying());
}

} // namespace
