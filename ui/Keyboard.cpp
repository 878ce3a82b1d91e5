/*
 * Builds a line of text from touches, buttons and typed characters, under a picture that slides
 * over the scene. Step drives it: it moves the picture, leaves early when hidden, then trims the
 * text and runs the touch, direction, button and typed-character handlers in that order. They
 * share selectedKey, which is both where the next direction starts and what Draw lights, and
 * typing from every source goes through AddCharacter. The application's window and the click sound
 * must be available before a Keyboard is constructed.
 */
#include "ui/Keyboard.h"

#include "engine/Application.h"
#include "engine/ResourceManager.h"
#include "ui/Key.h"

namespace {

// These equal the '\b' and '\n' rows of KEY_TABLE, so those keys reach the special branches of
// AddCharacter.
const char BACKSPACE = 8;
const char RETURN = 10;
// A character typed past the limit stays this many steps before it goes.
const int TRIM_DELAY = 10;
// While hidden, the keyboard takes input only until it has moved this far.
const float INPUT_CUTOFF = 10.0f;

// One row of KEY_TABLE. A link may name the key itself, as Q's up and left do, which keeps the
// selection in place at the edge.
struct KeyPlace {
    char character;
    float x;
    float y;
    Key::KeyType type;
    const char* links; // right, up, left, down
};

// QWERTY rows on the keyboard picture. \b is backspace, \n return, ' ' space.
const KeyPlace KEY_TABLE[] = {
    {'Q', 12, 120, Key::NORMAL, "WQQA"},   {'W', 42, 120, Key::NORMAL, "EWQS"},
    {'E', 72, 120, Key::NORMAL, "REWD"},   {'R', 102, 120, Key::NORMAL, "TREF"},
    {'T', 132, 120, Key::NORMAL, "YTRG"},  {'Y', 162, 120, Key::NORMAL, "UYTH"},
    {'U', 192, 120, Key::NORMAL, "IUYJ"},  {'I', 222, 120, Key::NORMAL, "OIUK"},
    {'O', 252, 120, Key::NORMAL, "POIL"},  {'P', 282, 120, Key::NORMAL, "PPOL"},

    {'A', 27, 150, Key::NORMAL, "SQAZ"},   {'S', 57, 150, Key::NORMAL, "DWAX"},
    {'D', 87, 150, Key::NORMAL, "FESC"},   {'F', 117, 150, Key::NORMAL, "GRDV"},
    {'G', 147, 150, Key::NORMAL, "HTFB"},  {'H', 177, 150, Key::NORMAL, "JYGN"},
    {'J', 207, 150, Key::NORMAL, "KUHM"},  {'K', 237, 150, Key::NORMAL, "LIJM"},
    {'L', 267, 150, Key::NORMAL, "LOK\b"},

    {'Z', 42, 180, Key::NORMAL, "XAZ "},   {'X', 72, 180, Key::NORMAL, "CSZ "},
    {'C', 102, 180, Key::NORMAL, "VDX "},  {'V', 132, 180, Key::NORMAL, "BFC "},
    {'B', 162, 180, Key::NORMAL, "NGV "},  {'N', 192, 180, Key::NORMAL, "MHB "},
    {'M', 222, 180, Key::NORMAL, "\bJN\n"}, {'\b', 252, 180, Key::BACKSPACE, "\bLM\n"},

    {'\n', 237, 210, Key::RETURN, "\n\b \n"}, {' ', 57, 210, Key::SPACE, "\nBZ "},
};

zel::RenderWindow* Window() { return zel::Application::GetInstance()->GetWindow(); }

float ScreenHeight() { return static_cast<float>(zel::Application::GetInstance()->GetHeight()); }

} // namespace

// Starts a full screen height down, out of sight. The button latch also covers buttons that do
// nothing here, such as LShift and Escape, so holding one of them delays the next action too.
Keyboard::Keyboard(int maxLength)
    : trimDelay(0), maxLength(maxLength), label(" ", 0, 0, Text::Small), touch(0, true),
      buttons(zel::Key::Right | zel::Key::Up | zel::Key::Left | zel::Key::Down | zel::Key::LControl |
                  zel::Key::LShift | zel::Key::Space | zel::Key::LAlt | zel::Key::Escape | zel::Key::Return,
              false),
      done(false), shown(false), offsetY(ScreenHeight()), selectedKey(nullptr),
      click(&zel::ResourceManager::GetInstance()->GetSound("click")) {
    for (const KeyPlace& place : KEY_TABLE)
        keys.push_back(std::make_unique<Key>(place.character, place.x, place.y, place.type, place.links));
    // Like a held button, a key pressed before the keyboard came does not count.
    Window()->TakeTyped();
}

// Defined here because unique_ptr needs the complete Key to delete it, and the header only
// declares that class.
Keyboard::~Keyboard() {}

void Keyboard::Show() { shown = true; }
void Keyboard::Hide() { shown = false; }
bool Keyboard::IsShown() { return shown; }
bool Keyboard::IsDone() { return done; }
void Keyboard::SetText(std::string text) { this->text = text; }
std::string Keyboard::GetText() { return text; }
Key* Keyboard::GetSelectedKey() { return selectedKey; }
float Keyboard::GetOffsetY() { return offsetY; }
const std::vector<std::unique_ptr<Key>>& Keyboard::GetKeys() { return keys; }

Key* Keyboard::FindKey(int direction) {
    // With nothing selected the direction does not matter and Q is the start. From Q, direction 0
    // reads 'W' out of "WQQA".
    return KeyOf(selectedKey == nullptr ? 'Q' : selectedKey->GetLinkCharacter(direction));
}

// Exact match, null when no key types c. The key stays owned by keys, which does not change after
// construction, so the pointer lasts as long as the keyboard.
Key* Keyboard::KeyOf(char c) {
    for (const std::unique_ptr<Key>& key : keys)
        if (key->GetCharacter() == c) return key.get();
    return nullptr;
}

Key* Keyboard::FindKey(zel::Vector2f p) {
    for (const std::unique_ptr<Key>& key : keys)
        if (key->Collide(p)) return key.get();
    return nullptr;
}

void Keyboard::AddCharacter(char c) {
    if (c == BACKSPACE) {
        // pop_back on an empty string is undefined, so deleting from empty text only clicks.
        if (!text.empty()) text.pop_back();
    } else if (c == RETURN) {
        // Nothing in this class clears done again.
        done = true;
    } else {
        text += c;
    }
    click.Play();
}

void Keyboard::Step() {
    Slide();
    // Taken before the early return, so characters typed while hidden are dropped instead of
    // turning up at the next Show.
    std::string typed = Window()->TakeTyped();
    if (!shown && offsetY > INPUT_CUTOFF) return;
    // Runs before the handlers set the delay again: an extra character typed in step 0 goes in
    // step 10, and typing more in between restarts the wait.
    if (trimDelay > 0) --trimDelay;
    TrimOverlongText();
    HandleTouch();
    HandleDirections();
    HandleTyping();
    HandleTypedKeys(typed);
    buttons.OpenIfReleased(*Window());
}

void Keyboard::Slide() {
    // Covers a seventh of the remaining way each step, so it slows towards the top: 240, about
    // 206, about 176. Hiding from 0 on a screen 240 high gives 24 at once, already past
    // INPUT_CUTOFF.
    if (shown)
        offsetY += (0 - offsetY) / 7;
    else
        offsetY += (ScreenHeight() - offsetY) / 10;
}

void Keyboard::TrimOverlongText() {
    // Removes one character a step, so a text set three over the limit needs three steps.
    if (static_cast<int>(text.size()) > maxLength && trimDelay == 0) text.pop_back();
}

// Types on touch-down; the key stays lit while the finger is down. Keys are
// hit where they sit on the picture once it has come to rest at the top.
void Keyboard::HandleTouch() {
    zel::RenderWindow* window = Window();
    bool down = touch.IsAnyHeld(*window);
    if (down && touch.IsOpen()) {
        // Closed even when the touch misses every key, so a finger sliding onto a key types
        // nothing.
        touch.Close();
        selectedKey = FindKey(zel::Vector2f(window->GetMouseX(), window->GetMouseY()));
        if (selectedKey != nullptr) {
            Select(selectedKey);
            AddCharacter(selectedKey->GetCharacter());
            trimDelay = TRIM_DELAY;
        }
    } else if (!down && !touch.IsOpen()) {
        // Runs once, on release, because the latch is open afterwards. A selection made later with
        // the buttons therefore survives the steps without a touch.
        selectedKey = nullptr;
        touch.Open();
    }
}

// When several directions are held the later test wins: down, left, up, right.
void Keyboard::HandleDirections() {
    zel::RenderWindow* window = Window();
    int direction = -1;
    if (buttons.IsPressed(*window, zel::Key::Right)) direction = 0;
    if (buttons.IsPressed(*window, zel::Key::Up)) direction = 1;
    if (buttons.IsPressed(*window, zel::Key::Left)) direction = 2;
    if (buttons.IsPressed(*window, zel::Key::Down)) direction = 3;
    if (direction < 0) return;
    // Also keeps HandleTyping from acting in the same step, so a direction wins over a typing
    // button.
    buttons.Close();
    selectedKey = FindKey(direction);
    if (selectedKey != nullptr) Select(selectedKey);
}

void Keyboard::HandleTyping() {
    zel::RenderWindow* window = Window();
    // Typing needs a selected key, while LAlt below deletes without one.
    if (selectedKey != nullptr && buttons.IsPressed(*window, zel::Key::LControl)) {
        buttons.Close();
        AddCharacter(selectedKey->GetCharacter());
        trimDelay = TRIM_DELAY;
    } else if (buttons.IsPressed(*window, zel::Key::LAlt)) {
        buttons.Close();
        AddCharacter(BACKSPACE);
        trimDelay = TRIM_DELAY;
    }
}

// Keys of a desktop keyboard type at once, whatever buttons are held; the
// highlight moves to the on-screen key that types the same character.
void Keyboard::HandleTypedKeys(const std::string& typed) {
    for (char c : typed) {
        Key* key = KeyOf(c);
        // Characters with no key on the picture, such as digits, are skipped without a click.
        if (key == nullptr) continue;
        selectedKey = key;
        Select(key);
        AddCharacter(c);
        trimDelay = TRIM_DELAY;
    }
}

// Changes only the highlight's picture; callers set selectedKey themselves and must not pass null.
void Keyboard::Select(Key* key) {
    highlight.SetImage(zel::ResourceManager::GetInstance()->GetImage(key->GetImageName()));
}

void Keyboard::Draw() {
    if (offsetY >= ScreenHeight()) return;
    zel::RenderWindow* window = Window();
    if (picture.GetImage() == nullptr) picture.SetImage(zel::ResourceManager::GetInstance()->GetImage("keyboard"));
    picture.SetPosition(0, offsetY);
    window->Draw(picture);
    label.SetText(text);
    label.SetPosition(18, offsetY + 87);
    label.SetSize(Text::Medium);
    label.Draw();
    if (selectedKey != nullptr) {
        zel::Vector2f place = selectedKey->GetPosition();
        // Key places are relative to the picture, so the highlight has to slide along with it.
        highlight.SetPosition(place.x, place.y + offsetY);
        window->Draw(highlight);
    }
}
