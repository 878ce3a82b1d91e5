#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/ButtonLatch.h"
#include "engine/Scene.h"
#include "engine/Sound.h"
#include "engine/Sprite.h"
#include "scenes/NamingRow.h"
#include "scenes/Score.h"
#include "ui/Keyboard.h"
#include "ui/Text.h"

// The ten best scores, kept in "highscores.dkv". A game score that beats the
// lowest entry gets a row of its own and the keyboard to type a name.
class SceneHighscore : public zel::Scene {
public:
    SceneHighscore();
    virtual ~SceneHighscore();

    void Initialize() override;
    void Terminate() override;
    void Step() override;
    void Draw() override;

    void InsertScore(Score s);
    // 16250 gives "16.250"; 0 gives "0", negative numbers a leading "-".
    static std::string FormatNumber(int n);

    const std::list<Score>& GetScores();
    // Null unless a new score is being or was named.
    Keyboard* GetKeyboard();
    // The new entry in the table, or null.
    Score* GetNewScore();
    // Three per row shown: rank, name and score.
    std::vector<Text>& GetTexts();
    // The new entry's rank, name and score, shown in place of the table while
    // the keyboard is up.
    NamingRow& GetNamingRow();
    // What went wrong with the highscore file, shown in place of the title;
    // an empty text when all is well.
    Text& GetNotice();
    // Back to how a new run starts: nothing held, the file trusted again.
    void ForgetRun();

private:
    void ReleaseTable();
    void LoadTable();
    void InsertDefaultTable();
    void RestoreHeldTable();
    void HoldTable();
    void SaveTable();
    void Warn(const std::string& text, const std::string& problem);
    void ShowNotice(const std::string& text);
    void TakeGameScores();
    void LayOutRows();
    int RankOf(const Score* entry);
    // The new entry's name in the rows shown, or null.
    Text* NewScoreName();
    bool IsNaming();
    bool StepKeyboard();
    void ConfirmName();
    void StepLeaving();

    zel::ButtonLatch leavePress;
    std::unique_ptr<Keyboard> keyboard;
    Score* newScore;
    std::list<Score> scores;
    zel::Sound click;
    Text title;
    std::vector<Text> texts;
    zel::Sprite background;
    int blinkTimer;
    NamingRow namingRow;

    // Said on the screen when the file could not be read or written.
    Text notice;
    // The file is there but could not be read this run: it is never written over.
    bool fileUnreadable;
    // A table whose newest entry could not be saved is kept for the rest of
    // the run and shown instead of the file's.
    bool tableHeld;
    std::vector<Score> heldTable;
};

extern SceneHighscore* highscore;
