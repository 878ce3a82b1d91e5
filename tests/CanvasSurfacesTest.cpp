/*
 * Checks the pixel work done for the browser's canvases: cutting a picture to a clip rectangle,
 * turning the key colour into alpha, copying with an offset and darkening an area. The clip cases
 * are plain arithmetic on rectangles and need no window. The others fill small surfaces in memory
 * with known colours, run an operation on them and compare the result pixel by pixel through a
 * common helper that packs and unpacks the channels.
 */
#include "engine/CanvasSurfaces.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devtools/Harness.h"

namespace {

using zel::CanvasSurfaces;

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// GoogleTest picks this operator up by argument lookup, so a failed comparison prints the four
// channels as numbers instead of a dump of bytes.
std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// A 32-bit picture with alpha, laid out as the browser's canvases are (R in
// the lowest byte).
struct Surface {
    // The masks and the shifts in Set and Get describe the same layout, red in bits 0 to 7 up to
    // alpha in bits 24 to 31, and must change together. The surface is freed with the struct by
    // the deleter given here.
    explicit Surface(int w, int h)
        : surface(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000),
                  SDL_FreeSurface) {}
    SDL_Surface* get() { return surface.get(); }
    Uint32& at(int x, int y) {
        // The pitch counts bytes and may be more than four times the width, so the row is found on
        // a byte pointer before the cast to whole pixels.
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x];
    }
    // Channels must lie between 0 and 255: nothing is masked here, so a larger value would spill
    // into the next channel.
    void Set(int x, int y, Rgba c) { at(x, y) = Uint32(c.r | c.g << 8 | c.b << 16 | c.a << 24); }
    Rgba Get(int x, int y) {
        Uint32 p = at(x, y);
        return {int(p & 0xff), int(p >> 8 & 0xff), int(p >> 16 & 0xff), int(p >> 24)};
    }
    void FillAll(Rgba c) {
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) Set(x, y, c);
    }
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface;
};

// SDL's rectangle holds a signed 16-bit corner and an unsigned 16-bit size. A negative x or y
// therefore survives the cast, but a negative width or height would wrap round to a huge one.
SDL_Rect Rect(int x, int y, int w, int h) {
    SDL_Rect r;
    r.x = static_cast<Sint16>(x);
    r.y = static_cast<Sint16>(y);
    r.w = static_cast<Uint16>(w);
    r.h = static_cast<Uint16>(h);
    return r;
}

class CanvasSurfacesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Harness::OpenWindow()); }
};

// The browser's SDL neither moves the source's corner nor clips by anything
// but the destination's size: the clipping done here must be exact.
TEST(CanvasClipTest, CutsThePictureToTheClipRectangle) {
    struct Case {
        const char* what;
        SDL_Rect clip;
        int x, y, w, h;
        bool shows;
        // The part to read, in the picture's own coordinates, and the place it goes to on the
        // screen. Nothing is scaled, so both have the same size.
        SDL_Rect from, to;
    };
    const SDL_Rect screen = Rect(0, 0, 320, 240);
    // A picture 8 wide at x = -3 loses its first 3 columns and shows the other 5 from column 0; at
    // x = 316 only 320 - 316 = 4 columns fit. Touching is not overlapping: at x = -8 the picture
    // ends at column -1, and x = 104 is the first column after a region 4 wide at 100.
    const Case cases[] = {
        {"inside", screen, 10, 20, 8, 6, true, Rect(0, 0, 8, 6), Rect(10, 20, 8, 6)},
        {"over the left and top edges", screen, -3, -2, 8, 6, true, Rect(3, 2, 5, 4), Rect(0, 0, 5, 4)},
        {"over the right and bottom edges", screen, 316, 236, 8, 6, true, Rect(0, 0, 4, 4), Rect(316, 236, 4, 4)},
        {"larger than the screen", screen, -10, -10, 400, 300, true, Rect(10, 10, 320, 240), screen},
        {"a changed region cuts it on all sides", Rect(100, 50, 4, 3), 98, 49, 8, 6, true, Rect(2, 1, 4, 3),
         Rect(100, 50, 4, 3)},
        {"left of the screen", screen, -8, 10, 8, 6, false, {}, {}},
        {"below the screen", screen, 10, 240, 8, 6, false, {}, {}},
        {"beside a changed region", Rect(100, 50, 4, 3), 104, 50, 8, 6, false, {}, {}},
        {"empty", screen, 10, 10, 0, 6, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Rect from = {}, to = {};
        ASSERT_EQ(CanvasSurfaces::Clip(c.clip, c.x, c.y, c.w, c.h, from, to), c.shows);
        // When nothing shows, only the return value counts; the two rectangles are not looked at.
        if (!c.shows) continue;
        EXPECT_EQ(from.x, c.from.x);
        EXPECT_EQ(from.y, c.from.y);
        EXPECT_EQ(from.w, c.from.w);
        EXPECT_EQ(from.h, c.from.h);
        EXPECT_EQ(to.x, c.to.x);
        EXPECT_EQ(to.y, c.to.y);
        EXPECT_EQ(to.w, c.to.w);
        EXPECT_EQ(to.h, c.to.h);
    }
}

// The key is magenta as the 16-bit screen sees it: what the native game
// lets through, the browser must let through, and nothing else.
TEST_F(CanvasSurfacesTest, KeyColourAsTheScreenSeesItBecomesTransparent) {
    struct Case {
        Rgba pixel;
        bool keyed;
    };
    // The 16-bit screen drops the low 3 bits of red and blue and the low 2 of green. So 248 to 255
    // all read as 31 and green 0 to 3 as 0, which makes them the key, while 247 reads as 30 and
    // green 4 as 1. Alpha plays no part: the pixel with 128 is keyed too.
    const Case cases[] = {
        {{255, 0, 255, 255}, true},  {{248, 3, 248, 255}, true},  {{252, 1, 250, 128}, true},
        {{247, 0, 255, 255}, false}, {{255, 4, 255, 255}, false}, {{255, 0, 247, 255}, false},
        {{0, 0, 0, 255}, false},     {{255, 255, 255, 255}, false},
    };
    const int count = sizeof cases / sizeof cases[0];
    Surface picture(count, 1);
    for (int i = 0; i < count; ++i) picture.Set(i, 0, cases[i].pixel);
    // Starts as the opposite of the expected answer, so a call that never writes it fails the
    // test.
    bool blank = true;
    ASSERT_TRUE(CanvasSurfaces::KeyToAlpha(picture.get(), blank));
    EXPECT_FALSE(blank);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        // A keyed pixel loses its colour along with its alpha. The extra parentheses keep the
        // macro from splitting its arguments at the commas inside the braces.
        EXPECT_EQ(picture.Get(i, 0), (cases[i].keyed ? Rgba{0, 0, 0, 0} : cases[i].pixel));
    }
}

TEST_F(CanvasSurfacesTest, APictureOfOnlyTheKeyIsBlankAndOtherFormatsAreLeftAlone) {
    Surface keyOnly(3, 2);
    keyOnly.FillAll({255, 0, 255, 255});
    bool blank = false;
    ASSERT_TRUE(CanvasSurfaces::KeyToAlpha(keyOnly.get(), blank));
    EXPECT_TRUE(blank);

    // A 5-6-5 surface without an alpha mask has no bits to hold transparency, so the conversion
    // must refuse it.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> noAlpha(
        SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 16, 0xf800, 0x07e0, 0x001f, 0), SDL_FreeSurface);
    EXPECT_FALSE(CanvasSurfaces::KeyToAlpha(noAlpha.get(), blank));
}

TEST_F(CanvasSurfacesTest, BlitPutsEachPixelWhereItBelongsWithinTheClip) {
    Surface picture(4, 3);
    // Each pixel's colour carries its own column and row, so a copy that is off by one shows up as
    // a wrong number.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) picture.Set(x, y, {10 + x, 20 + y, 30, 255});
    // Turns blending off for the source, so the blit copies its pixels as they are.
    SDL_SetAlpha(picture.get(), 0, 255);
    Surface target(8, 8);
    target.FillAll({1, 2, 3, 255});
    SDL_Rect clip = Rect(0, 0, 3, 8);
    SDL_SetClipRect(target.get(), &clip);
    CanvasSurfaces::Blit(picture.get(), target.get(), -1, -1);
    // The picture's (1, 1) lands on the target's corner; column 3 of the target is outside the clip.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            // Target (x, y) takes picture (x + 1, y + 1), hence red 11 + x and green 21 + y below.
            // The picture has 3 rows, so target row 2 gets nothing.
            bool drawn = x < 3 && y < 2;
            EXPECT_EQ(target.Get(x, y), (drawn ? Rgba{11 + x, 21 + y, 30, 255} : Rgba{1, 2, 3, 255}));
        }
}

// Cut to the screen's 5, 6 and 5 bits, a quarter of an 8-bit channel is a
// quarter of the 16-bit screen's: the level's title band looks the same.
TEST_F(CanvasSurfacesTest, DarkenQuartersEveryChannelInsideAreaAndClipOnly) {
    Surface target(6, 4);
    target.FillAll({255, 130, 7, 255});
    SDL_Rect clip = Rect(1, 0, 5, 4);
    SDL_SetClipRect(target.get(), &clip);
    CanvasSurfaces::Darken(target.get(), Rect(0, 1, 4, 2));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            // The area covers columns 0 to 3 and rows 1 to 2; the clip starts at column 1 and
            // takes column 0 away. Quarters are rounded down, 255 to 63, 130 to 32 and 7 to 1, and
            // alpha stays at 255.
            bool darkened = x >= 1 && x < 4 && y >= 1 && y < 3;
            EXPECT_EQ(target.Get(x, y), (darkened ? Rgba{63, 32, 1, 255} : Rgba{255, 130, 7, 255}));
        }
}

} // namespace
