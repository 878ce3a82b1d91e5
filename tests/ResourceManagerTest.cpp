/*
 * Checks the shared store of pictures, sounds and music, and the catalogue of files behind it. The
 * store tests open a window, then look keys up and compare addresses to see whether two lookups
 * gave the same object. The catalogue test reads the static rows without opening a window: it
 * checks them for repeats, counts them by kind, then looks for sample keys.
 */
#include "engine/ResourceManager.h"

#include <gtest/gtest.h>

#include <set>

#include "devtools/Harness.h"

namespace {

class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with store
        // still null.
        ASSERT_TRUE(Harness::OpenWindow());
        store = zel::ResourceManager::GetInstance();
    }
    zel::ResourceManager* store = nullptr;
};

TEST_F(ResourceManagerTest, UnknownKeysGiveTheSilentPlaceholderAndAreNotAdded) {
    zel::Image& dummy = store->GetImage("dummy");
    // Keys match exactly: a capital, a trailing space or a missing number ("click" beside "click
    // 1") is enough to miss.
    const char* const unknown[] = {"no such picture", "Crate red", "crate red ", "click", "!"};
    for (const char* key : unknown) {
        zel::Image& image = store->GetImage(key);
        EXPECT_EQ(&image, &dummy) << key;
        EXPECT_EQ(image.GetWidth(), 0) << key;
        // Asked after the lookup, so a GetImage that added the missing key, as operator[] on a map
        // does, would fail here.
        EXPECT_FALSE(store->HasImage(key)) << key;
    }
    EXPECT_EQ(store->GetSound("menu").GetBuffer(), nullptr);
    EXPECT_EQ(&store->GetSound("menu"), &store->GetSound("dummy"));
    EXPECT_EQ(&store->GetMusic("click"), &store->GetMusic("dummy"));
}

TEST_F(ResourceManagerTest, SameKeyGivesTheSameObjectAndMapsAreSeparate) {
    EXPECT_EQ(&store->GetImage("star"), &store->GetImage("star"));
    EXPECT_TRUE(store->HasImage("life"));
    // "life" is both a picture and a sound, and each kind has its own keys.
    EXPECT_NE(&store->GetSound("life"), &store->GetSound("dummy"));
    EXPECT_NE(&store->GetImage("click 1"), &store->GetImage("dummy"));
}

TEST(ResourceCatalogueTest, ListsEveryFileOnceUnderItsKey) {
    const auto& rows = zel::ResourceManager::Catalogue();
    int pictures = 0, sounds = 0, musics = 0;
    std::set<std::string> files;
    std::set<std::string> pictureKeys;
    for (const auto& row : rows) {
        EXPECT_TRUE(files.insert(row.file).second) << row.file;
        if (row.kind == zel::ResourceManager::PICTURE) {
            ++pictures;
            // Only pictures go into this set, because a sound may share a picture's key.
            EXPECT_TRUE(pictureKeys.insert(row.key).second) << row.key;
        }
        if (row.kind == zel::ResourceManager::SOUND) ++sounds;
        if (row.kind == zel::ResourceManager::MUSIC) ++musics;
    }
    // The design's 214, the switches' eight exit arrows and cursor frame,
    // and the level-choice screen.
    EXPECT_EQ(pictures, 224);
    EXPECT_EQ(sounds, 9);
    EXPECT_EQ(musics, 3);

    struct Case {
        const char* key;
        const char* file;
        bool keepFormat;
    };
    // A glyph's key is its character, a space and the size, so the space glyph is "  small" with
    // two spaces.
    const Case cases[] = {
        {"click 1", "media/click_01.png", true},
        {"click 10", "media/click_10.png", true},
        {"gate 1 red", "media/gate-red-left-fg.png", false},
        {"gate bg 0 red", "media/gate-red-right-bg.png", false},
        {", medium", "media/font_comma_medium.png", false},
        {"\" large", "media/font_quote_large.png", false},
        {"  small", "media/font_space_small.png", false},
        {"A large", "media/font_A_large.png", false},
        {"conveyor 3 turn high", "media/conveyor_dir_3_turn_high.png", false},
        {"life shadow", "media/life_shadow.png", true},
        {"switch exit 0 1", "media/switch_exit_0_1.png", false},
        {"switch exit 3 0", "media/switch_exit_3_0.png", false},
        {"switch cursor", "media/switch_cursor.png", false},
    };
    for (const Case& c : cases) {
        bool found = false;
        for (const auto& row : rows) {
            if (row.kind != zel::ResourceManager::PICTURE || row.key != c.key) continue;
            found = true;
            EXPECT_EQ(row.file, c.file) << c.key;
            EXPECT_EQ(row.keepFormat, c.keepFormat) << c.key;
        }
        EXPECT_TRUE(found) << c.key;
    }
    EXPECT_EQ(pictureKeys.count("a small"), 0u);
}

} // namespace
