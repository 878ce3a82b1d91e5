#include "scenes/SceneHighscore.h"

#include <iostream>
#include <utility>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "engine/ResourceManager.h"

SceneHighscore* highscore = new SceneHighscore();

namespace {

const char* const HIGHSCORE_FILE = "highscores.dkv";
const size_t SHOWN_ROWS = 10;
const float BLINK_SECONDS = 5.0f;
const int BLINK_PERIOD = 60;
const char* const COULD_NOT_READ = "Could not read the highscores";
const char* const COULD_NOT_SAVE = "Could not save the highscores";
// Where the notice stands in for the title: its glyphs are smaller, so it
// sits a little lower to keep the same middle line.
const float NOTICE_Y = 6;

struct DefaultEntry {
    int score;
    const char* name;
};

// Inserted lowest first.
const DefaultEntry DEFAULT_TABLE[] = {
    {250, "Noob"},        {1250, "Newbie"},      {2500, "Novice"},      {5000, "mr L337"},
    {7500, "Average Joe"}, {10000, "Pim"},        {12500, "Captain Fog"}, {16250, "Orbitfox9"},
    {20000, "Quarrymoss"}, {25000, "Your mom"},
};

} // namespace

SceneHighscore::SceneHighscore()
    : zel::Scene("highscore"), leavePress(zel::Key::ACTION_BUTTONS, true), newScore(nullptr), title(" ", 0, 0, Text::Small),
      blinkTimer(0),
      notice("", 0, 0, Text::Medium), fileUnreadable(false), tableHeld(false) {}

SceneHighscore::~SceneHighscore() { Terminate(); }

void SceneHighscore::Initialize() {
    ReleaseTable();
    zel::ResourceManager* store = zel::ResourceManager::GetInstance();
    click = zel::Sound(&store->GetSound("click"));
    leavePress.Close();
    blinkTimer = 0;
    notice.SetText("");
    background = zel::Sprite(store->GetImage("general"));
    LoadTable();
    TakeGameScores();
    LayOutRows();
    // The new entry's row stands where the first row of the table stands.
    if (newScore != nullptr && texts.size() >= 3)
        namingRow.Show(RankOf(newScore), FormatNumber(newScore->score), texts[0], texts[1], texts[2]);
}

void SceneHighscore::LoadTable() {
    if (tableHeld) {
        RestoreHeldTable();
        ShowNotice(COULD_NOT_SAVE);
        return;
    }
    std::string reason;
    TableFile file = LoadScores(HIGHSCORE_FILE, scores, SHOWN_ROWS, reason);
    fileUnreadable = file == TableFile::Unreadable;
    if (file == TableFile::Read) return;
    InsertDefaultTable();
    if (fileUnreadable)
        Warn(COULD_NOT_READ, std::string("Could not read ") + HIGHSCORE_FILE + ": " + reason);
}

void SceneHighscore::InsertDefaultTable() {
    for (const DefaultEntry& entry : DEFAULT_TABLE) InsertScore(Score(entry.score, entry.name));
}

void SceneHighscore::RestoreHeldTable() {
    for (const Score& entry : heldTable) InsertScore(entry);
}

void SceneHighscore::HoldTable() {
    tableHeld = true;
    heldTable.clear();
    for (const Score& entry : scores) {
        if (heldTable.size() == SHOWN_ROWS) break;
        heldTable.push_back(entry);
    }
}

// A file the game could not read may hold the player's real table, so it is
// left alone; the new entry then lives only as long as the run.
void SceneHighscore::SaveTable() {
    std::string reason = "it is there but could not be read, so it is left as it is";
    if (!fileUnreadable && SaveScores(HIGHSCORE_FILE, scores, SHOWN_ROWS, &reason)) {
        tableHeld = false;
        heldTable.clear();
        notice.SetText("");
        return;
    }
    HoldTable();
    Warn(COULD_NOT_SAVE, std::string("Could not save ") + HIGHSCORE_FILE + ": " + reason);
}

// One line for the player on the screen, one naming the file and the cause
// on the error stream.
void SceneHighscore::Warn(const std::string& text, const std::string& problem) {
    std::cerr << problem << std::endl;
    ShowNotice(text);
}

void SceneHighscore::ShowNotice(const std::string& text) {
    notice.SetText(text);
    int screenWidth = zel::Application::GetInstance()->GetWidth();
    notice.SetPosition(static_cast<float>(screenWidth / 2) - notice.GetWidth() / 2.0f, NOTICE_Y);
}

// The game sends one final score per game. Only the first that earns a place
// gets the keyboard; an empty table takes any score above zero.
void SceneHighscore::TakeGameScores() {
    zel::EventManager* events = zel::EventManager::GetInstance();
    zel::ResourceManager* store = zel::ResourceManager::GetInstance();
    while (events->HasEvent(zel::RECEIVER_HIGHSCORE)) {
        store->GetMusic("game over").Play();
        zel::GameEvent& event = events->PeekEvent(zel::RECEIVER_HIGHSCORE);
        int lowest = scores.empty() ? 0 : scores.back().score;
        if (event.type == zel::GameEvent::HIGHSCORE && event.value > lowest && keyboard == nullptr) {
            keyboard = std::make_unique<Keyboard>(static_cast<int>(LONGEST_NAME));
            keyboard->Show();
            newScore = &::InsertScore(scores, Score(event.value, ""));
        }
        events->PopEvent(zel::RECEIVER_HIGHSCORE);
    }
}

int SceneHighscore::RankOf(const Score* entry) {
    int rank = 1;
    for (auto it = scores.begin(); it != scores.end() && &*it != entry; ++it) ++rank;
    return rank;
}

Text* SceneHighscore::NewScoreName() {
    if (newScore == nullptr) return nullptr;
    size_t row = static_cast<size_t>(RankOf(newScore) - 1);
    return row * 3 + 1 < texts.size() ? &texts[row * 3 + 1] : nullptr;
}

void SceneHighscore::LayOutRows() {
    zel::Application* app = zel::Application::GetInstance();
    float width = static_cast<float>(app->GetWidth());
    title = Text("HIGHSCORES", 0, 0, Text::Large);
    title.SetPosition(static_cast<float>(app->GetWidth() / 2) - title.GetWidth() / 2.0f, 2);
    size_t row = 0;
    for (auto it = scores.begin(); it != scores.end() && row < SHOWN_ROWS; ++it, ++row) {
        float y = 35.0f + 20.0f * row;
        texts.emplace_back(std::to_string(row + 1) + ".", 30, y, Text::Medium);
        texts.emplace_back(it->name, 60, y, Text::Medium);
        Text points(FormatNumber(it->score), 0, y, Text::Medium);
        points.SetPosition(width - points.GetWidth() - 30, y);
        texts.push_back(points);
    }
}

void SceneHighscore::Terminate() {
    if (Window()->IsOpened()) {
        zel::Music& music = zel::ResourceManager::GetInstance()->GetMusic("game over");
        if (music.IsPlaying()) music.Stop();
    }
    ReleaseTable();
}

void SceneHighscore::ReleaseTable() {
    keyboard.reset();
    newScore = nullptr;
    scores.clear();
    texts.clear();
}

void SceneHighscore::Step() {
    if (blinkTimer > 0) --blinkTimer;
    // A Return key typed to confirm is seen as a held button only from the
    // next step on, so this step must not find the buttons free and clear the
    // latch: that same press would then leave the table.
    if (StepKeyboard()) return;
    StepLeaving();
}

// True in the step the name is confirmed.
bool SceneHighscore::StepKeyboard() {
    if (keyboard == nullptr) return false;
    keyboard->Step();
    if (!keyboard->IsShown() || !keyboard->IsDone()) return false;
    ConfirmName();
    return true;
}

void SceneHighscore::ConfirmName() {
    newScore->name = keyboard->GetText();
    if (Text* name = NewScoreName()) name->SetText(newScore->name);
    keyboard->Hide();
    leavePress.Close();
    blinkTimer = static_cast<int>(zel::Application::GetInstance()->GetFPS() * BLINK_SECONDS);
    SaveTable();
}

// Nothing leaves the scene while a name is being typed.
void SceneHighscore::StepLeaving() {
    if (IsNaming()) return;
    if (!leavePress.TakePress(*Window())) return;
    click.Play();
    ChangeScene("menu");
}

void SceneHighscore::Draw() {
    zel::RenderWindow* window = Window();
    window->Clear(0, 0, 0);
    window->Draw(background);
    if (notice.GetText().empty())
        title.Draw();
    else
        notice.Draw();
    if (IsNaming()) {
        namingRow.SetName(keyboard->GetText());
        namingRow.Draw();
    } else {
        bool nameHidden = (blinkTimer / BLINK_PERIOD) % 2 == 1;
        Text* newName = NewScoreName();
        for (Text& text : texts)
            if (!(&text == newName && nameHidden)) text.Draw();
    }
    if (keyboard != nullptr) keyboard->Draw();
}

// The keyboard covers the table from the moment it starts to rise.
bool SceneHighscore::IsNaming() { return keyboard != nullptr && keyboard->IsShown(); }

void SceneHighscore::InsertScore(Score s) { ::InsertScore(scores, std::move(s)); }

// Digits lowest first with a "." before every third, then turned around.
std::string SceneHighscore::FormatNumber(int n) {
    if (n == 0) return "0";
    unsigned int magnitude = n < 0 ? 0u - static_cast<unsigned int>(n) : static_cast<unsigned int>(n);
    std::string reversed;
    for (int digit = 0; magnitude > 0; ++digit, magnitude /= 10) {
        if (digit % 3 == 0) reversed += '.';
        reversed += static_cast<char>('0' + magnitude % 10);
    }
    std::string grouped(reversed.rbegin(), reversed.rend() - 1);
    return n < 0 ? "-" + grouped : grouped;
}

const std::list<Score>& SceneHighscore::GetScores() { return scores; }
Keyboard* SceneHighscore::GetKeyboard() { return keyboard.get(); }
Score* SceneHighscore::GetNewScore() { return newScore; }
std::vector<Text>& SceneHighscore::GetTexts() { return texts; }
NamingRow& SceneHighscore::GetNamingRow() { return namingRow; }
Text& SceneHighscore::GetNotice() { return notice; }

void SceneHighscore::ForgetRun() {
    fileUnreadable = false;
    tableHeld = false;
    heldTable.clear();
}
