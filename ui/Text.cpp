#include "ui/Text.h"

#include "engine/Application.h"
#include "engine/Image.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"

namespace {
const char* const kSizeNames[] = {"small", "medium", "large"};
const int kOverlaps[] = {1, 2, 3};
}

Text::Text(std::string text, float x, float y, Size size) : text(text), position(x, y), size(size) {}

Text::~Text() {}

void Text::SetText(std::string text) { this->text = text; }
std::string Text::GetText() { return text; }
void Text::SetPosition(float x, float y) { position = zel::Vector2f(x, y); }
void Text::SetPosition(zel::Vector2f& position) { this->position = position; }
zel::Vector2f& Text::GetPosition() { return position; }
Text::Size Text::GetSize() { return size; }

void Text::SetSize(Size size) {
    if (size == Small || size == Medium || size == Large) this->size = size;
}

std::string Text::GlyphKey(char c, Size size) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return std::string(1, c) + " " + kSizeNames[size];
}

int Text::Overlap(Size size) { return kOverlaps[size]; }

void Text::Draw() {
    zel::RenderWindow* window = zel::Application::GetInstance()->GetWindow();
    zel::ResourceManager* store = zel::ResourceManager::GetInstance();
    int pen = 0;
    for (char c : text) {
        zel::Image& glyph = store->GetImage(GlyphKey(c, size));
        zel::Sprite sprite(glyph);
        sprite.SetPosition(position.x + pen, position.y);
        window->Draw(sprite);
        pen += glyph.GetWidth() - Overlap(size);
    }
}

int Text::GetWidth() {
    zel::ResourceManager* store = zel::ResourceManager::GetInstance();
    int pen = 0;
    for (char c : text) pen += store->GetImage(GlyphKey(c, size)).GetWidth() - Overlap(size);
    return pen;
}
