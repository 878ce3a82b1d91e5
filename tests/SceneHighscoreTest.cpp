/*
 * Drives the highscore scene through real application steps with key and touch input, then checks
 * the rows, the notice, the pixels and the saved file. A typical test puts a table file in place,
 * enters with a score event queued, waits for the keyboard, types, confirms and reads the results
 * back. The scene keeps some state between visits, so tests leave through "splash" to enter afresh
 * and call ForgetRun to drop entries that were only kept in memory. A derived fixture adds one
 * shared scenario for table files that exist but cannot be read.
 */
#include "scenes/SceneHighscore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "scenes/NamingRow.h"
#include "scenes/Score.h"
#include "tests/ScoreFolder.h"
#include "tests/support/EventQueue.h"
#include "devtools/Harness.h"
#include "tests/support/SceneTest.h"
#include "ui/Key.h"
#include "ui/Keyboard.h"

namespace {

// Serves both as "no score" for Enter and as "no row" from NewEntryRow, so a game score of -1
// cannot be sent through Enter. Other negative scores, such as -20, can.
const int NONE = -1;

// Runs the real application stages inside a scratch folder, so every
// "highscores.dkv" read or written here is the test's own.
class SceneHighscoreTest : public SceneTest {
protected:
    // Leaves the table before forgetting the run. An entry that could not be saved outlives a
    // visit, and would otherwise turn up in the table that is entered next.
    void TearDown() override {
        app->SetScene("splash");
        highscore->ForgetRun();
        SceneTest::TearDown();
    }

    // Enters the table as the game does at its end, or as the menu does
    // (no score) when gameScore is NONE.
    void Enter(int gameScore = NONE) {
        // The score has to be queued before the scene is entered, because the scene picks it up on
        // entering and decides then whether to open the keyboard.
        if (gameScore != NONE)
            zel::EventManager::GetInstance()->PushEvent(zel::RECEIVER_HIGHSCORE,
                                                        zel::GameEvent::HighscoreEvent(gameScore));
        app->SetScene("highscore");
        Harness::RunSteps(2);
    }

    std::string CurrentScene() { return app->GetCurrentScene()->GetName(); }

    // The row of the new entry, NONE when it is not among the ten shown.
    int NewEntryRow() {
        // Finds the entry by address, not by value, so an older entry with the same score is not
        // mistaken for it. Without a new entry the pointer matches nothing and the result is NONE.
        const std::list<Score>& scores = highscore->GetScores();
        int row = 0;
        for (auto it = scores.begin(); it != scores.end() && row < 10; ++it, ++row)
            if (&*it == highscore->GetNewScore()) return row;
        return NONE;
    }

    // Each row owns three consecutive texts: rank, name and points. Row 1, column 1 is therefore
    // index 4, the second player's name. The row must be one that is shown, as the index is not
    // checked.
    std::string RowText(int row, int column) {
        return highscore->GetTexts()[static_cast<size_t>(row * 3 + column)].GetText();
    }

    // Hits the on-screen return key only while the keyboard is up. Once it is gone, the same touch
    // counts as one that leaves the table.
    void TapReturnKey() { Harness::TapTouch(240, 215); }

    // Enters with a game score, types Q on the keyboard and confirms it.
    void NameNewEntry(int gameScore) {
        Enter(gameScore);
        // Gives the keyboard time to arrive, so that the touch lands on the key at its final
        // place.
        Harness::RunSteps(40);
        Harness::TapTouch(20, 125);
        TapReturnKey();
    }

    void ExpectNoticeFits(const std::string& expected) {
        Text& notice = highscore->GetNotice();
        EXPECT_EQ(notice.GetText(), expected);
        EXPECT_GE(notice.GetPosition().x, 0.0f);
        EXPECT_LE(notice.GetPosition().x + notice.GetWidth(), 320.0f);
    }

    // Sum of the screen's colours over the title band.
    long TitleArea() {
        // Draws a frame itself, so the sum belongs to the scene's present state and not to an
        // older picture.
        Harness::DrawFrame();
        long sum = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 320; ++x) {
                Harness::Color c = Harness::PixelAt(x, y);
                // Unequal weights make a change of colour visible even when the total brightness
                // stays the same: pure red at 255 adds 765, pure green adds 1275.
                sum += c.r * 3 + c.g * 5 + c.b * 7;
            }
        return sum;
    }

    // Sum of the screen's colours over the first row's name.
    long NameArea() {
        // Reads the screen as it was last drawn, so the caller must draw a frame first. Rows are
        // 20 pixels apart, so y from 35 to 54 covers the first row alone.
        long sum = 0;
        for (int y = 35; y < 55; ++y)
            for (int x = 60; x < 140; ++x) {
                Harness::Color c = Harness::PixelAt(x, y);
                sum += c.r * 3 + c.g * 5 + c.b * 7;
            }
        return sum;
    }

    // As a member of the fixture it is made before SetUp runs and destroyed after TearDown, so the
    // scene is left while the scratch folder still exists.
    ScoreFolder folder;
};

TEST_F(SceneHighscoreTest, FirstRunShowsTheDefaultTableAndWritesNothing) {
    // The second visit shows that viewing and leaving the table did not alter it.
    for (int visit = 0; visit < 2; ++visit) {
        Enter();
        ASSERT_EQ(highscore->GetTexts().size(), 30u);
        EXPECT_EQ(highscore->GetKeyboard(), nullptr);
        const char* names[] = {"Your mom", "Quarrymoss", "Orbitfox9", "Captain Fog", "Pim",
                               "Average Joe", "mr L337", "Novice", "Newbie", "Noob"};
        const char* points[] = {"25.000", "20.000", "16.250", "12.500", "10.000",
                                "7.500",  "5.000",  "2.500",  "1.250",  "250"};
        for (int row = 0; row < 10; ++row) {
            EXPECT_EQ(RowText(row, 0), std::to_string(row + 1) + ".");
            EXPECT_EQ(RowText(row, 1), names[row]);
            EXPECT_EQ(RowText(row, 2), points[row]);
            Text& score = highscore->GetTexts()[static_cast<size_t>(row * 3 + 2)];
            // Points are right-aligned with a margin of 30: a text 60 pixels wide starts at 320 -
            // 60 - 30 = 230.
            EXPECT_FLOAT_EQ(score.GetPosition().x, 320.0f - score.GetWidth() - 30.0f);
            EXPECT_FLOAT_EQ(score.GetPosition().y, 35.0f + 20.0f * row);
        }
        Harness::TapTouch(100, 100);
        Harness::RunSteps(1);
        EXPECT_EQ(CurrentScene(), "menu");
    }
    EXPECT_FALSE(ScoreFolder::Exists("highscores.dkv"));
}

TEST_F(SceneHighscoreTest, ShowsUpToTenRowsAndOnlyAScoreAboveTheLowestOpensTheKeyboard) {
    // The cases sit on both sides of the limit. The default table ends at 250, so 250 gets no
    // place while 251 takes row 9. In few.dkv the lowest of three entries is 100, and a tie with
    // it is refused although rows are free. An empty table takes 1 but not 0, and a table ending
    // at -20 takes -19.
    struct Case {
        const char* fixture; // "" for no file
        int gameScore;
        int row; // NONE: no place, or a place below the ten shown
        bool keyboard;
        size_t shownRows;
    } cases[] = {
        {"", 250, NONE, false, 10},         {"", 251, 9, true, 10},
        {"", 25000, 1, true, 10},           {"", 25001, 0, true, 10},
        {"few.dkv", 100, NONE, false, 3},   {"few.dkv", 101, 2, true, 4},
        {"many.dkv", 5, NONE, false, 10},   {"many.dkv", 6, NONE, false, 10},
        {"many.dkv", 101, 9, true, 10},     {"empty.dkv", 0, NONE, false, 0},
        {"empty.dkv", 1, 0, true, 1},       {"bad.dkv", -20, NONE, false, 6},
        {"bad.dkv", -19, 5, true, 7},
    };
    for (const Case& c : cases) {
        // All cases share one scratch folder, so the table of the case before must go, or a case
        // without a fixture would read it.
        std::filesystem::remove("highscores.dkv");
        if (*c.fixture) ScoreFolder::UseFixture(c.fixture);
        Enter(c.gameScore);
        SCOPED_TRACE(std::string(c.fixture) + " " + std::to_string(c.gameScore));
        EXPECT_EQ(highscore->GetNotice().GetText(), "");
        EXPECT_EQ(highscore->GetTexts().size(), 3 * c.shownRows);
        bool opened = highscore->GetKeyboard() != nullptr;
        if (c.row != NONE || c.keyboard) {
            ASSERT_TRUE(opened);
            EXPECT_TRUE(highscore->GetKeyboard()->IsShown());
            EXPECT_EQ(NewEntryRow(), c.row);
            if (c.row != NONE) {
                // The new row is already in the table while its name is still being typed.
                EXPECT_EQ(RowText(c.row, 1), "");
            }
        } else {
            EXPECT_FALSE(opened);
            EXPECT_EQ(highscore->GetNewScore(), nullptr);
        }
        // Makes the next Enter a real change of scene, which reads the file again.
        app->SetScene("splash");
    }
}

TEST_F(SceneHighscoreTest, ConfirmedEntryIsSavedWithTheFirstTenEntries) {
    // The expected files show three rules. At most ten lines are written, so 251 pushes the
    // default 250 out. A tie goes below the older entries: 1200 lands third, after Fay and Hal. A
    // name left blank is saved as a line that ends right after the equals sign.
    struct Case {
        const char* fixture;
        int gameScore;
        const char* saved;
    } cases[] = {
        {"", 251,
         "25000=Your mom\n20000=Quarrymoss\n16250=Orbitfox9\n12500=Captain Fog\n10000=Pim\n"
         "7500=Average Joe\n5000=mr L337\n2500=Novice\n1250=Newbie\n251=\n"},
        {"few.dkv", 2000, "3000=Ann\n2000=\n1500=Bo\n100=Cy\n"},
        {"many.dkv", 150,
         "1200=Fay\n1200=Hal\n900=Lu\n800=Ned\n700=Jo\n600=Pia\n500=Eve\n400=Oz\n300=Gus\n150=\n"},
        {"many.dkv", 1200,
         "1200=Fay\n1200=Hal\n1200=\n900=Lu\n800=Ned\n700=Jo\n600=Pia\n500=Eve\n400=Oz\n300=Gus\n"},
        {"empty.dkv", 1, "1=\n"},
        {"bad.dkv", 10,
         "300=Last without n\n42=Padded\n18=Trailing\n10=\n9=Plus\n7=ab\n-20=Below zero\n"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("highscores.dkv");
        if (*c.fixture) ScoreFolder::UseFixture(c.fixture);
        Enter(c.gameScore);
        SCOPED_TRACE(std::string(c.fixture) + " " + std::to_string(c.gameScore));
        // Taken once the keyboard is open, as the state that the waiting steps below must not
        // change.
        bool existed = ScoreFolder::Exists("highscores.dkv");
        std::string before = ScoreFolder::ReadFile("highscores.dkv");
        Harness::RunSteps(40);
        EXPECT_EQ(ScoreFolder::Exists("highscores.dkv"), existed);
        EXPECT_EQ(ScoreFolder::ReadFile("highscores.dkv"), before)
            << "nothing is written before the name is confirmed";
        // Nothing was typed, so this confirms an empty name.
        TapReturnKey();
        EXPECT_EQ(ScoreFolder::ReadFile("highscores.dkv"), c.saved);
        EXPECT_FALSE(highscore->GetKeyboard()->IsShown());
        app->SetScene("splash");
    }
}

// Here a folder sits where the new file would be made; a folder without
// write permission fails the same way for a player who is not root.
TEST_F(SceneHighscoreTest, AnEntryThatCannotBeSavedIsSaidAndStaysForTheRun) {
    ScoreFolder::UseFixture("few.dkv");
    // The inner folder keeps the outer one from being empty, so a plain remove cannot clear it out
    // of the way.
    std::filesystem::create_directories("highscores.dkv.new/kept");
    Enter();
    // Measured on a visit without a notice, as the picture to compare with after the failed save.
    long titleShown = TitleArea();
    app->SetScene("splash");

    // GoogleTest allows one stderr capture at a time, so each one is read back before the next
    // begins.
    testing::internal::CaptureStderr();
    NameNewEntry(2000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not save highscores.dkv: Is a directory\n");
    EXPECT_EQ(ScoreFolder::ReadFile("highscores.dkv"), "3000=Ann\n1500=Bo\n100=Cy\n");
    EXPECT_TRUE(std::filesystem::is_directory("highscores.dkv.new/kept"));
    EXPECT_EQ(RowText(1, 1), "Q");
    ExpectNoticeFits("Could not save the highscores");
    EXPECT_NE(TitleArea(), titleShown) << "the notice is drawn over the title";

    // Coming back in the same run shows the entry the file does not have.
    for (int visit = 0; visit < 2; ++visit) {
        app->SetScene("splash");
        // The failure is reported when the save is tried. Later visits stay silent on stderr and
        // only show the notice.
        testing::internal::CaptureStderr();
        Enter();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // Four rows of three texts: the three entries of the file and the one kept in memory.
        EXPECT_EQ(highscore->GetTexts().size(), 12u);
        EXPECT_EQ(RowText(1, 1), "Q");
        EXPECT_EQ(RowText(1, 2), "2.000");
        ExpectNoticeFits("Could not save the highscores");
    }

    // Once the file can be written, the next entry saves the whole table.
    std::filesystem::remove_all("highscores.dkv.new");
    app->SetScene("splash");
    NameNewEntry(1600);
    // The earlier 2000 reaches the file along with 1600, because the whole table is written and
    // not just the newest entry.
    EXPECT_EQ(ScoreFolder::ReadFile("highscores.dkv"), "3000=Ann\n2000=Q\n1600=Q\n1500=Bo\n100=Cy\n");
    EXPECT_EQ(highscore->GetNotice().GetText(), "");
    app->SetScene("splash");
    // Once a save has succeeded the file counts again: a table put there by hand is shown on the
    // next visit, in place of the one in memory.
    ScoreFolder::WriteFile("highscores.dkv", "7=Read again\n");
    Enter();
    EXPECT_EQ(RowText(0, 1), "Read again");
}

// A file that is there but cannot be read may hold the player's real
// table: it is said, and the file is never written over.
class UnreadableFileTest : public SceneHighscoreTest {
protected:
    // Expects the caller to have put the unreadable file in place and to pass the reason as it
    // appears on stderr. The score of 30000 beats the default 25.000, so the new entry takes row 0
    // and "Your mom" moves to row 1.
    void ExpectLeftAloneWhileTheEntryStays(const std::string& reason) {
        testing::internal::CaptureStderr();
        Enter(30000);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not read highscores.dkv: " + reason + "\n");
        ExpectNoticeFits("Could not read the highscores");
        EXPECT_EQ(RowText(1, 1), "Your mom") << "the default table stands in";
        ASSERT_NE(highscore->GetKeyboard(), nullptr);

        // A second capture keeps the message about saving apart from the one about reading, so
        // each is checked at the moment it is due.
        testing::internal::CaptureStderr();
        Harness::RunSteps(40);
        Harness::TapTouch(20, 125);
        TapReturnKey();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Could not save highscores.dkv: it is there but could not be read, so it is "
                  "left as it is\n");
        ExpectNoticeFits("Could not save the highscores");
        // The refusal comes before any new file is begun, so no half-made one is left beside the
        // table.
        EXPECT_FALSE(ScoreFolder::Exists("highscores.dkv.new"));

        app->SetScene("splash");
        // A new visit still shows the named entry above the default table, although neither is on
        // disk.
        Enter();
        EXPECT_EQ(RowText(0, 1), "Q");
        EXPECT_EQ(RowText(0, 2), "30.000");
        EXPECT_EQ(RowText(1, 1), "Your mom");
    }
};

TEST_F(UnreadableFileTest, AFolderOfThatNameIsLeftAlone) {
    std::filesystem::create_directories("highscores.dkv/kept");
    ExpectLeftAloneWhileTheEntryStays("Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory("highscores.dkv/kept"));
}

// Files that are there but give no entry are someone's, not the game's
// table: after a score is named they are still there to the last byte.
TEST_F(UnreadableFileTest, AGarbledTableIsKeptByteForByte) {
    std::string noise;
    unsigned seed = 7;
    while (noise.size() < 5000) {
        // A fixed seed gives the same bytes on every run, and unsigned arithmetic wraps by
        // definition. The character comes from higher bits, since the low bits of such a generator
        // repeat after a short cycle. Dropping the equals sign ensures that no line can have the
        // form score=name.
        seed = seed * 1103515245u + 12345u;
        char c = static_cast<char>(seed >> 23);
        if (c != '=') noise += c;
    }
    // Filled with valid lines until it passes the limit, so length is the only ground for refusal.
    // With a limit of 1048576 and 14 bytes a line, that takes 74899 lines, or 1048586 bytes.
    std::string tooLong;
    while (tooLong.size() <= LARGEST_SCORE_FILE) tooLong += "100=Good line\n";
    struct Case {
        const char* what;
        std::string contents;
        off_t sparseSize; // when not 0: a file of that many zeros taking no room
        const char* reason;
    } cases[] = {
        {"zero bytes", std::string(3000, '\0'), 0, "no line of the form score=name"},
        {"random bytes", noise, 0, "no line of the form score=name"},
        {"another game's form", "Player 1;1000\nPlayer 2;900\n", 0, "no line of the form score=name"},
        {"a sparse gigabyte", "", off_t(1) << 30, "longer than 1048576 bytes"},
        {"a table far too long", tooLong, 0, "longer than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScoreFolder::WriteFile("highscores.dkv", c.contents);
        // Extending the empty file by truncate gives it its full length, 2^30 bytes, without
        // storing data.
        if (c.sparseSize != 0) {
            ASSERT_EQ(truncate("highscores.dkv", c.sparseSize), 0);
        }
        struct stat before;
        ASSERT_EQ(stat("highscores.dkv", &before), 0);
        ExpectLeftAloneWhileTheEntryStays(c.reason);
        struct stat after;
        ASSERT_EQ(stat("highscores.dkv", &after), 0);
        // The inode tells a file left alone from one replaced by an identical copy, which contents
        // and size cannot.
        EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
        EXPECT_EQ(after.st_size, before.st_size);
        // The sparse file is judged by inode and size alone, which spares reading a gigabyte into
        // a string.
        if (c.sparseSize == 0) {
            EXPECT_EQ(ScoreFolder::ReadFile("highscores.dkv"), c.contents);
        }
        app->SetScene("splash");
        // The scenario leaves its entry in memory. Were it kept, the next case would start with a
        // 30000 in the table and its row checks would fail.
        highscore->ForgetRun();
        std::filesystem::remove("highscores.dkv");
    }
}

TEST_F(UnreadableFileTest, AFileWithoutReadPermissionIsLeftAlone) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file whatever its permissions";
    ScoreFolder::WriteFile("highscores.dkv", "90000=Real player\n");
    // Write permission stays, so only the read fails and the file remaining as it was is the
    // scene's own doing.
    std::filesystem::permissions("highscores.dkv", std::filesystem::perms::owner_write);
    ExpectLeftAloneWhileTheEntryStays("Permission denied");
    // Reading must be allowed again before the test itself can look at the contents.
    std::filesystem::permissions("highscores.dkv", std::filesystem::perms::owner_all);
    EXPECT_EQ(ScoreFolder::ReadFile("highscores.dkv"), "90000=Real player\n");
}

TEST_F(SceneHighscoreTest, TypedNameGoesIntoTheRowAndTheFile) {
    // Ties with mr L337 on row 6 of the default table, so the new entry goes below it, to row 7.
    Enter(5000);
    Harness::RunSteps(40);
    // Z E D by touch, a wrong letter taken back with LAlt, return with buttons.
    Harness::TapTouch(47, 185);
    Harness::TapTouch(77, 125);
    Harness::TapTouch(92, 155);
    Harness::TapTouch(275, 155); // L
    Harness::TapKey(SDLK_LALT);
    EXPECT_EQ(highscore->GetKeyboard()->GetText(), "ZED");
    // Moves the selection to the return key; LCtrl then presses whichever key is selected.
    for (SDLKey key : {SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RIGHT}) Harness::TapKey(key);
    Harness::TapKey(SDLK_LCTRL);
    EXPECT_EQ(RowText(7, 1), "ZED");
    std::string saved = ScoreFolder::ReadFile("highscores.dkv");
    EXPECT_NE(saved.find("\n5000=mr L337\n5000=ZED\n2500=Novice\n1250=Newbie\n"), std::string::npos)
        << saved;
    // Eleven entries compete for ten lines, so the lowest, Noob with 250, drops out.
    EXPECT_EQ(saved.find("Noob"), std::string::npos);
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // file begins with that line.
    EXPECT_EQ(saved.rfind("25000=Your mom\n", 0), 0u);
}

// Each press is one SDL key event through the real loop: typed on the step
// it arrives, held one more step, then let go.
TEST_F(SceneHighscoreTest, ANameCanBeTypedOnADesktopKeyboard) {
    Enter(30000);
    Harness::RunSteps(40);
    Keyboard* keyboard = highscore->GetKeyboard();
    // The cases form one sequence, each text building on the one before, so their order matters.
    // Up moves the light from space to B without typing, LCtrl then types the lit B, and LAlt
    // takes the letter back while B stays lit.
    struct Case {
        SDLKey key;
        const char* text; // after the press
        char selected;    // the on-screen key that is lit
    } cases[] = {
        {SDLK_z, "Z", 'Z'},        {SDLK_e, "ZE", 'E'},      {SDLK_d, "ZED", 'D'},
        {SDLK_x, "ZEDX", 'X'},     {SDLK_BACKSPACE, "ZED", '\b'}, {SDLK_SPACE, "ZED ", ' '},
        {SDLK_UP, "ZED ", 'B'},    {SDLK_LCTRL, "ZED B", 'B'}, {SDLK_LALT, "ZED ", 'B'},
        {SDLK_j, "ZED J", 'J'},
    };
    for (const Case& c : cases) {
        Harness::TapKey(c.key, 2, 2);
        EXPECT_EQ(keyboard->GetText(), c.text) << SDL_GetKeyName(c.key);
        ASSERT_NE(keyboard->GetSelectedKey(), nullptr) << SDL_GetKeyName(c.key);
        EXPECT_EQ(keyboard->GetSelectedKey()->GetCharacter(), c.selected) << SDL_GetKeyName(c.key);
    }

    // Return confirms; the same press does not also leave the table.
    Harness::TapKey(SDLK_RETURN, 5, 5);
    EXPECT_FALSE(keyboard->IsShown());
    EXPECT_EQ(keyboard->GetSelectedKey()->GetCharacter(), '\n');
    EXPECT_EQ(RowText(0, 1), "ZED J");
    EXPECT_EQ(ScoreFolder::ReadFile("highscores.dkv").rfind("30000=ZED J\n", 0), 0u);
    EXPECT_EQ(CurrentScene(), "highscore");
    // A fresh press, now that the keyboard is gone, leaves the table.
    Harness::TapKey(SDLK_RETURN);
    EXPECT_EQ(CurrentScene(), "menu");
}

TEST_F(SceneHighscoreTest, KeysPressedWithTheKeyboardGoneTypeNothing) {
    // Pressed in the step the game ends: before the keyboard is there.
    Harness::PressKey(SDLK_SPACE);
    // Both keys stay down while the scene changes, so the keyboard appears with them held and must
    // not take them as typed.
    Harness::PressKey(SDLK_a);
    zel::EventManager::GetInstance()->PushEvent(zel::RECEIVER_APPLICATION,
                                                zel::GameEvent::ChangeSceneEvent("highscore"));
    zel::EventManager::GetInstance()->PushEvent(zel::RECEIVER_HIGHSCORE,
                                                zel::GameEvent::HighscoreEvent(30000));
    Harness::RunSteps(3);
    ASSERT_EQ(CurrentScene(), "highscore");
    Keyboard* keyboard = highscore->GetKeyboard();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->GetText(), "");
    Harness::ReleaseKey(SDLK_SPACE);
    Harness::ReleaseKey(SDLK_a);
    Harness::RunSteps(40);

    // After the name is confirmed, while the keyboard slides away.
    Harness::TapKey(SDLK_b);
    Harness::TapKey(SDLK_RETURN);
    ASSERT_FALSE(keyboard->IsShown());
    // Short taps, so that both fall in the time the keyboard is still moving away. The C must not
    // be added, nor the B be erased.
    for (SDLKey key : {SDLK_c, SDLK_BACKSPACE}) Harness::TapKey(key, 1, 1);
    EXPECT_EQ(keyboard->GetText(), "B");
    EXPECT_EQ(RowText(0, 1), "B");
}

TEST_F(SceneHighscoreTest, OnlyTheFirstQualifyingScoreIsNamed) {
    // 30000 is taken although 40000 is higher, because the first score that qualifies wins. 100
    // would not beat the default 250 in any case.
    for (int score : {30000, 40000, 100})
        zel::EventManager::GetInstance()->PushEvent(zel::RECEIVER_HIGHSCORE,
                                                    zel::GameEvent::HighscoreEvent(score));
    Enter();
    ASSERT_NE(highscore->GetKeyboard(), nullptr);
    EXPECT_EQ(highscore->GetNewScore()->score, 30000);
    // Ten default entries and the new one: the list in memory may hold more than the ten rows
    // shown.
    EXPECT_EQ(highscore->GetScores().size(), 11u);
    // The scores that were not used are taken off the queue too, so they cannot turn up on a later
    // visit.
    EXPECT_FALSE(zel::EventManager::GetInstance()->HasEvent(zel::RECEIVER_HIGHSCORE));
    EXPECT_TRUE(zel::ResourceManager::GetInstance()->GetMusic("game over").IsPlaying());
}

TEST_F(SceneHighscoreTest, NothingLeavesWhileANameIsTyped) {
    Enter(30000);
    Harness::RunSteps(40);
    // Return would type return, which the test below does by touch.
    for (SDLKey key : {SDLK_ESCAPE, SDLK_SPACE, SDLK_LSHIFT}) Harness::TapKey(key);
    // A touch beside the keys, which would leave the table if the keyboard were not up.
    Harness::TapTouch(5, 5);
    EXPECT_EQ(CurrentScene(), "highscore");
    ASSERT_TRUE(highscore->GetKeyboard()->IsShown());

    // The touch that types return does not leave; the next one does.
    Harness::Touch(240, 215);
    // The finger is still down here: return acts on the touch itself, and the release that follows
    // must not count as a new touch.
    Harness::RunSteps(5);
    EXPECT_FALSE(highscore->GetKeyboard()->IsShown());
    Harness::ReleaseTouch();
    Harness::RunSteps(3);
    EXPECT_EQ(CurrentScene(), "highscore");
    Harness::TapTouch(5, 5);
    EXPECT_EQ(CurrentScene(), "menu");
}

TEST_F(SceneHighscoreTest, HeldButtonMustBeReleasedBeforeItLeaves) {
    // Held since the step before, like the Return that chose "Highscore".
    Harness::PressKey(SDLK_RETURN);
    // Passes the press on without a whole step, so the scene meets the key as one already held
    // when it is entered.
    app->ProcessSystemEvents();
    app->PublishInput();
    Enter();
    Harness::RunSteps(10);
    EXPECT_EQ(CurrentScene(), "highscore");
    Harness::ReleaseKey(SDLK_RETURN);
    Harness::RunSteps(3);
    // Once the key has been let go, these keys still have no effect on the table.
    for (SDLKey key : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_BACKSPACE, SDLK_TAB})
        Harness::TapKey(key);
    EXPECT_EQ(CurrentScene(), "highscore");

    struct Case {
        SDLKey key;
    } leaving[] = {{SDLK_ESCAPE}, {SDLK_RETURN}, {SDLK_LCTRL}, {SDLK_LSHIFT}, {SDLK_SPACE}, {SDLK_LALT}};
    for (const Case& c : leaving) {
        // A leaving key ends the visit, so each one is tried on a new visit.
        Enter();
        Harness::TapKey(c.key);
        EXPECT_EQ(CurrentScene(), "menu") << SDL_GetKeyName(c.key);
    }
}

TEST_F(SceneHighscoreTest, TheNameScreenShowsTheScoreAndTheRankItTakes) {
    struct Case {
        int gameScore;
        const char* rank;
        const char* points;
    };
    // Into the default table, whose first row is 25.000 and last 250.
    const Case cases[] = {
        {13000, "4.", "13.000"},
        {30000, "1.", "30.000"},
        {20000, "3.", "20.000"}, // below the 20.000 already there
        {251, "10.", "251"},
    };
    // The rank is the place after insertion: 13000 falls between 16.250 in third and 12.500, so it
    // becomes fourth. 20000 stands below its equal in second and becomes third.
    for (const Case& c : cases) {
        Enter(c.gameScore);
        Harness::RunSteps(40);
        ASSERT_TRUE(highscore->GetKeyboard()->IsShown()) << c.gameScore;
        NamingRow& row = highscore->GetNamingRow();
        EXPECT_EQ(row.GetRank(), c.rank) << c.gameScore;
        EXPECT_EQ(row.GetPoints(), c.points) << c.gameScore;
        Harness::TapTouch(77, 125); // E
        Harness::DrawFrame();
        EXPECT_EQ(row.GetName(), "E") << c.gameScore;
    }
}

// The band above the keyboard's stripe, where the table's first row stands.
std::vector<int> RowBand() {
    // Packs each pixel into one number, red highest, so two bands can be compared as whole vectors
    // of 320 * 20 = 6400 values. It reads the screen as last drawn, so the caller draws first.
    std::vector<int> pixels;
    for (int y = 35; y < 55; ++y)
        for (int x = 0; x < 320; ++x) {
            Harness::Color c = Harness::PixelAt(x, y);
            pixels.push_back(c.r << 16 | c.g << 8 | c.b);
        }
    return pixels;
}

TEST_F(SceneHighscoreTest, AboveTheKeyboardStandsTheNewEntrysRowNotTheTable) {
    Enter(13000);
    Harness::RunSteps(40);
    Harness::DrawFrame();
    std::vector<int> shown = RowBand();
    // The same band drawn by hand: the background, rank 4 and its score in
    // the first row's place, the keyboard over them.
    zel::RenderWindow* window = app->GetWindow();
    zel::Sprite background(zel::ResourceManager::GetInstance()->GetImage("general"));
    // Wipes the scene's frame, so the second band holds only what is drawn by hand below.
    window->Clear(0, 0, 0);
    window->Draw(background);
    Text rank("4.", 30, 35, Text::Medium);
    Text points("13.000", 0, 35, Text::Medium);
    points.SetPosition(320 - points.GetWidth() - 30, 35);
    rank.Draw();
    points.Draw();
    // Drawn last, as in the scene, so that it covers whatever it overlaps.
    highscore->GetKeyboard()->Draw();
    EXPECT_EQ(shown, RowBand());
}

TEST_F(SceneHighscoreTest, NewNameBlinksForFiveSecondsAndEndsVisible) {
    Enter(30000);
    Harness::RunSteps(40);
    Harness::TapTouch(77, 125); // E
    // No steps follow the touch, so the moments below are counted exactly from the confirmation.
    Harness::TapTouch(237 + 3, 210 + 3, 1, 0);
    ASSERT_FALSE(highscore->GetKeyboard()->IsShown());
    // Confirmed in the last step: the blink counts down from 500.
    struct Moment {
        int stepsAfter;
        bool visible;
    } moments[] = {{150, false}, {210, true}, {270, false}, {330, true}, {390, false},
                   {450, true},  {600, true}};
    Harness::ReleaseTouch();
    int done = 0;
    long visibleArea = 0, hiddenArea = 0;
    for (const Moment& m : moments) {
        // The moments are counted from the confirmation, so only the difference is run: 150 steps
        // first, then 210 - 150 = 60. Moments 60 steps apart show opposite pictures until the
        // blink ends at 500; the one at 600 shows the name for good.
        Harness::RunSteps(m.stepsAfter - done);
        done = m.stepsAfter;
        Harness::DrawFrame();
        long area = NameArea();
        // The first moment of each kind records its sum, and later ones must match it: 150 sets
        // the hidden sum, 210 the visible one. Zero means not recorded yet.
        long& expected = m.visible ? visibleArea : hiddenArea;
        if (expected == 0) expected = area;
        EXPECT_EQ(area, expected) << m.stepsAfter;
    }
    // Without this, a name that did not blink at all would pass, as both sums would be equal.
    EXPECT_NE(visibleArea, hiddenArea);
}

} // namespace
