/*
 * Draws and measures a line of text as a row of glyph pictures. Draw and GetWidth both call
 * FindGlyphs first, which turns the characters into image pointers and keeps them until SetText or
 * SetSize really changes something. Moving the text leaves them valid.
 */
#include "ui/Text.h"

#include <set>

#include "engine/Application.h"
#include "engine/Image.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"

namespace {
// Both arrays are indexed by Text::Size, so their order must follow the enum.
const char* const kSizeNames[] = {"small", "medium", "large"};
const int kOverlaps[] = {1, 2, 3};
}

Text::Text(std::string text, float x, float y, Size size)
    : text(text), glyphsFound(false), position(x, y), size(size) {}

Text::~Text() {}

void Text::SetText(std::string text) {
    if (text == this->text) return;
    this->text = text;
    glyphsFound = false;
}
std::string Text::GetText() { return text; }
void Text::SetPosition(float x, float y) { position = zel::Vector2f(x, y); }
void Text::SetPosition(zel::Vector2f& position) { this->position = position; }
zel::Vector2f& Text::GetPosition() { return position; }
Text::Size Text::GetSize() { return size; }

void Text::SetSize(Size size) {
    if (size != this->size && (size == Small || size == Medium || size == Large)) {
        this->size = size;
        glyphsFound = false;
    }
}

std::string Text::GlyphKey(char c, Size size) {
    // 'a' (97) becomes 'A' (65), so 'a' in Small gives the key "A small".
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return std::string(1, c) + " " + kSizeNames[size];
}

int Text::Overlap(Size size) { return kOverlaps[size]; }

// Looked up once in the media catalogue, which every size of the font follows.
bool Text::CanShow(char c) {
    static bool shown[256];
    static bool known = false;
    if (!known) {
        std::set<std::string> pictures;
        for (const zel::ResourceManager::Entry& entry : zel::ResourceManager::Catalogue())
            if (entry.kind == zel::ResourceManager::PICTURE) pictures.insert(entry.key);
        // Code 0 is left out and stays false. Codes above 127 may turn negative as char; the
        // unsigned cast below brings them back to the same index.
        for (int code = 1; code < 256; ++code)
            shown[code] = pictures.count(GlyphKey(static_cast<char>(code), Medium)) > 0;
        known = true;
    }
    return shown[static_cast<unsigned char>(c)];
}

// Each glyph is looked up in the store once for all texts.
void Text::FindGlyphs() {
    if (glyphsFound) return;
    // Shared by all texts for the whole run, so the store's images must stay where they are.
    static zel::Image* known[3][256] = {};
    glyphs.clear();
    for (char c : text) {
        // A reference, so the lookup below fills the shared table itself.
        zel::Image*& glyph = known[size][static_cast<unsigned char>(c)];
        if (glyph == nullptr) glyph = &zel::ResourceManager::GetInstance()->GetImage(GlyphKey(c, size));
        glyphs.push_back(glyph);
    }
    glyphsFound = true;
}

// A blank glyph (the space) only moves the pen: the window skips it.
void Text::Draw() {
    FindGlyphs();
    zel::RenderWindow* window = zel::Application::GetInstance()->GetWindow();
    int pen = 0;
    for (zel::Image* glyph : glyphs) {
        zel::Sprite sprite(*glyph);
        sprite.SetPosition(position.x + pen, position.y);
        window->Draw(sprite);
        // The next glyph starts inside the last one: two Small glyphs 10 wide are drawn at 0 and
        // 9. GetWidth gives 18 for them, though the second ends at 19.
        pen += glyph->GetWidth() - Overlap(size);
    }
}

int Text::GetWidth() {
    FindGlyphs();
    int pen = 0;
    for (zel::Image* glyph : glyphs) pen += glyph->GetWidth() - Overlap(size);
    return pen;
}
