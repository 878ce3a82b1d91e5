/*
 * Loads pictures, draws them and reads the resulting pixels back. The fixture tests go through a
 * sprite and the window, over a dark green that stands for "nothing drawn here". The
 * prepared-picture tests blit the same picture twice, once with SDL's own blit and once with the
 * engine's, onto two surfaces that start out equal, so a difference can only come from the
 * drawing. Both ways need the harness window open first, because pictures are converted to the
 * format of the screen. Two further tests cover a window that was never opened and the table from
 * keys to button bits.
 */
#include "engine/Image.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "devtools/Harness.h"
#include "devtools/ScreenCheck.h"

namespace {

const char* const kKeyed = "tests/data/images/keyed.png";  // 4x2, magenta around three dots
const char* const kAlpha = "tests/data/images/alpha.png";  // 4x1: red, clear, half white, magenta

struct Rgb {
    int r, g, b;
};

// The tolerance absorbs the rounding of a screen with few bits per channel: with five bits,
// neighbouring levels lie about 8 apart on the 0 to 255 scale.
void ExpectPixel(int x, int y, Rgb expected, int tolerance = 8) {
    Harness::Color c = Harness::PixelAt(x, y);
    EXPECT_NEAR(c.r, expected.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(c.g, expected.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(c.b, expected.b, tolerance) << "at " << x << "," << y;
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use the window
        // pointer without checking it.
        ASSERT_TRUE(Harness::OpenWindow());
        window = zel::Application::GetInstance()->GetWindow();
        window->Clear(0, 128, 0);
    }

    // The centre is taken off the position, so the picture's top left corner lands on (x - cx, y -
    // cy) before truncation.
    void DrawAt(zel::Image& image, float x, float y, float cx = 0, float cy = 0) {
        zel::Sprite sprite(image);
        sprite.SetPosition(x, y);
        sprite.SetCenter(cx, cy);
        window->Draw(sprite);
    }

    zel::RenderWindow* window = nullptr;
};

TEST_F(ImageTest, ColourKeyedPictureLetsMagentaThrough) {
    zel::Image image;
    ASSERT_TRUE(image.LoadFromFile(kKeyed, false));
    EXPECT_EQ(image.GetWidth(), 4);
    EXPECT_EQ(image.GetHeight(), 2);
    DrawAt(image, 100, 50);
    // Column 0 is magenta in the file, so the background has to show through. The dots sit at
    // columns 1 and 2 of row 0 and column 3 of row 1.
    ExpectPixel(100, 50, {0, 128, 0});
    ExpectPixel(101, 50, {255, 0, 0});
    ExpectPixel(102, 50, {0, 0, 255});
    ExpectPixel(103, 51, {0, 255, 0});
    ExpectPixel(100, 51, {0, 128, 0});
}

TEST_F(ImageTest, PictureWithItsOwnAlphaIsBlendedAndShowsMagenta) {
    zel::Image image;
    ASSERT_TRUE(image.LoadFromFile(kAlpha, true));
    DrawAt(image, 10, 10);
    ExpectPixel(10, 10, {255, 0, 0});
    ExpectPixel(11, 10, {0, 128, 0});
    // Half-transparent white over (0, 128, 0) gives about 255 / 2 = 128 for red and blue and (255
    // + 128) / 2 = 192 for green. Blending adds its own rounding, hence the wider tolerance.
    ExpectPixel(12, 10, {128, 192, 128}, 12);
    // With the file's own alpha kept, magenta is an ordinary colour and is drawn.
    ExpectPixel(13, 10, {255, 0, 255});
}

TEST_F(ImageTest, SpritePositionIsTruncatedTowardZeroAndClipped) {
    zel::Image image;
    ASSERT_TRUE(image.LoadFromFile(kKeyed, false));
    // Centre (0, 0) at (10.7, -0.5): the corner lands on (10, 0).
    DrawAt(image, 10.7f, -0.5f);
    // The red dot is in column 1, so it appears at 10 + 1 = 11. Rounding 10.7 up would move it to
    // 12, and rounding -0.5 down would push its row off the screen.
    ExpectPixel(11, 0, {255, 0, 0});
    ExpectPixel(13, 1, {0, 255, 0});
    // Centre (1, 1) at (50.9, 0): the corner lands on (49, -1), the top row is clipped.
    window->Clear(0, 128, 0);
    DrawAt(image, 50.9f, 0.0f, 1, 1);
    ExpectPixel(52, 0, {0, 255, 0});
    // This is column 1 of the lower row, which is magenta. Had the corner stayed on row 0, the red
    // dot of the upper row would show here.
    ExpectPixel(50, 0, {0, 128, 0});
}

TEST_F(ImageTest, MissingFileEmptiesTheImage) {
    zel::Image image;
    // The first load has to succeed, so that the failed one has a picture and a size to drop.
    ASSERT_TRUE(image.LoadFromFile(kKeyed, false));
    EXPECT_FALSE(image.LoadFromFile("tests/data/images/no-such-picture.png", false));
    EXPECT_EQ(image.GetTexture(), nullptr);
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(image.GetHeight(), 0);
    EXPECT_FALSE(image.LoadFromFile("tests/data/images/no-such-picture.png", true));
    // Drawing a sprite of an emptied image must leave the window as it was.
    DrawAt(image, 0, 0);
    ExpectPixel(0, 0, {0, 128, 0});
}

TEST_F(ImageTest, SpriteWithoutPictureDrawsNothing) {
    zel::Sprite nothing;
    nothing.SetPosition(5, 5);
    window->Draw(nothing);
    ExpectPixel(5, 5, {0, 128, 0});
}

TEST(RenderWindowTest, ClosedWindowIgnoresDisplayAndClose) {
    zel::RenderWindow closed;
    EXPECT_FALSE(closed.IsOpened());
    closed.Display();
    closed.Close();
    EXPECT_FALSE(closed.IsOpened());
    EXPECT_FALSE(closed.IsMouseButtonDown());
    EXPECT_EQ(closed.GetMouseX(), 0.0f);
}

TEST(RenderWindowTest, KeyTableMapsTheButtonsAndTheVolumeKeys) {
    // A bit of 0 means the key is not mapped. Several keys may share a bit, as the three plus keys
    // do, while of the modifiers just the left ones count.
    struct Case {
        SDLKey key;
        unsigned bit;
    };
    const Case cases[] = {
        {SDLK_RIGHT, 0x0001},  {SDLK_UP, 0x0002},     {SDLK_LEFT, 0x0004},      {SDLK_DOWN, 0x0008},
        {SDLK_LCTRL, 0x0010},  {SDLK_SPACE, 0x0020},  {SDLK_LSHIFT, 0x0040},    {SDLK_LALT, 0x0080},
        {SDLK_ESCAPE, 0x0100}, {SDLK_RETURN, 0x0200}, {SDLK_BACKSPACE, 0x0400}, {SDLK_TAB, 0x0800},
        {SDLK_MINUS, 0x1000},  {SDLK_KP_MINUS, 0x1000}, {SDLK_PLUS, 0x2000},    {SDLK_EQUALS, 0x2000},
        {SDLK_KP_PLUS, 0x2000}, {SDLK_RCTRL, 0},      {SDLK_RSHIFT, 0},         {SDLK_RALT, 0},
        {SDLK_a, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(zel::RenderWindow::KeyBit(c.key), c.bit) << c.key;
}

} // namespace

namespace {

// A picture as the game drew it before it was prepared at load: keyed
// pictures in the display's format with magenta as the key, the others as
// loaded.
SDL_Surface* AsDrawnBefore(const zel::ResourceManager::Entry& row) {
    // The caller owns the returned surface and frees it.
    SDL_Surface* loaded = IMG_Load(row.file.c_str());
    if (loaded == nullptr || row.keepFormat) return loaded;
    SDL_Surface* converted = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    // The key is mapped after the conversion because a mapped colour is a pixel value of one
    // particular format.
    SDL_SetColorKey(converted, SDL_SRCCOLORKEY, SDL_MapRGB(converted->format, 255, 0, 255));
    return converted;
}

// Every picture of the game, drawn over a pattern and clipped by the edges,
// gives the same pixels as before it was prepared, whether what its first
// draw finds was found ahead of it or not.
TEST(PreparedPictureTest, EveryPictureDrawsAsItsFileDid) {
    ASSERT_TRUE(Harness::OpenWindow());
    std::vector<zel::ResourceManager::Entry> pictures;
    for (const zel::ResourceManager::Entry& row : zel::ResourceManager::Catalogue())
        if (row.kind == zel::ResourceManager::PICTURE) pictures.push_back(row);
    for (const zel::ResourceManager::Entry& row : pictures) {
        // Each pass loads a fresh image; otherwise the second would find what the first draw had
        // already worked out.
        for (bool ahead : {false, true}) {
            SCOPED_TRACE(row.file + (ahead ? ", prepared ahead" : ""));
            zel::Image prepared;
            ASSERT_TRUE(prepared.LoadFromFile(row.file, row.keepFormat));
            if (ahead) prepared.PrepareDrawing();
            SDL_Surface* before = AsDrawnBefore(row);
            ASSERT_NE(before, nullptr);
            SDL_Surface* expected = ScreenCheck::PatternedLikeScreen();
            SDL_Surface* actual = ScreenCheck::PatternedLikeScreen();
            for (SDL_Rect corner : {SDL_Rect{3, 5, 0, 0}, SDL_Rect{-7, 200, 0, 0}}) {
                // SDL_BlitSurface writes the clipped rectangle back into its argument: an x of -7
                // comes back as 0. The copy keeps the corner intact for BlitTo.
                SDL_Rect place = corner;
                SDL_BlitSurface(before, nullptr, expected, &place);
                prepared.BlitTo(actual, corner.x, corner.y);
            }
            EXPECT_EQ(ScreenCheck::Difference(expected, actual), "");
            SDL_FreeSurface(expected);
            SDL_FreeSurface(actual);
            SDL_FreeSurface(before);
        }
    }
}

// Translucent pixels of every alpha, over every colour the screen can hold,
// blend to the colours SDL's own blit gives.
TEST(PreparedPictureTest, TranslucentPixelsBlendAsSdlBlendsThem) {
    ASSERT_TRUE(Harness::OpenWindow());
    const char* file = "tests/data/images/blend.png";
    zel::Image prepared;
    ASSERT_TRUE(prepared.LoadFromFile(file, true));
    // Without a translucent part the comparison below would not exercise the blending at all.
    ASSERT_NE(prepared.GetTranslucentPart(), nullptr);
    SDL_Surface* loaded = IMG_Load(file);
    ASSERT_NE(loaded, nullptr);
    const SDL_PixelFormat* screen = SDL_GetVideoSurface()->format;
    // A 256 by 256 surface has 65536 pixels, one for each 16-bit value: the pixel at x = 2, y = 1
    // holds 1 * 256 + 2 = 258. The screen's masks make these values the screen's colours.
    auto everyColour = [&] {
        SDL_Surface* surface =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 256, 16, screen->Rmask, screen->Gmask, screen->Bmask, 0);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                reinterpret_cast<Uint16*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x] =
                    static_cast<Uint16>(y << 8 | x);
        return surface;
    };
    // The shifted corners put the picture's pixels over other colours and also clip it, three
    // columns at the left and then two rows at the top.
    for (SDL_Rect corner : {SDL_Rect{0, 0, 0, 0}, SDL_Rect{-3, 5, 0, 0}, SDL_Rect{7, -2, 0, 0}}) {
        SCOPED_TRACE(std::to_string(corner.x) + "," + std::to_string(corner.y));
        SDL_Surface* expected = everyColour();
        SDL_Surface* actual = everyColour();
        SDL_Rect place = corner;
        SDL_BlitSurface(loaded, nullptr, expected, &place);
        prepared.BlitTo(actual, corner.x, corner.y);
        EXPECT_EQ(ScreenCheck::Difference(expected, actual), "");
        SDL_FreeSurface(expected);
        SDL_FreeSurface(actual);
    }
    SDL_FreeSurface(loaded);
}

TEST(PreparedPictureTest, OnlyPicturesThatShowTheKeyColourKeepAKey) {
    ASSERT_TRUE(Harness::OpenWindow());
    zel::ResourceManager* store = zel::ResourceManager::GetInstance();
    // The three flags are independent: a picture may carry a key and a translucent part together,
    // and a keyed one may turn out blank.
    struct Case {
        const char* key;
        bool keyed;
        bool translucent;
        bool blank;
    };
    const Case cases[] = {
        {"level", false, false, false},       // an opaque background
        {"crate red", true, false, false},    // a sprite on magenta
        {"  small", true, false, true},       // the space glyph shows nothing
        {"button pause", true, false, false}, // hard-edged alpha
        {"life shadow", true, true, false},   // soft-edged alpha
    };
    for (const Case& c : cases) {
        zel::Image& image = store->GetImage(c.key);
        ASSERT_NE(image.GetTexture(), nullptr) << c.key;
        EXPECT_EQ((image.GetTexture()->flags & SDL_SRCCOLORKEY) != 0, c.keyed) << c.key;
        EXPECT_EQ(image.GetTranslucentPart() != nullptr, c.translucent) << c.key;
        EXPECT_EQ(image.IsBlank(), c.blank) << c.key;
    }
}

} // namespace
