#pragma once

#include <string>
#include <vector>

#include "engine/Vector2f.h"

namespace zel {
class Image;
}

// One line of text drawn from picture glyphs, in three sizes. The glyphs are
// looked up once, when the text is first drawn or measured after it or its
// size changed.
class Text {
public:
    enum Size { Small = 0, Medium = 1, Large = 2 };

    Text(std::string text, float x, float y, Size size);
    virtual ~Text();

    void SetText(std::string text);
    std::string GetText();
    void SetPosition(float x, float y);
    void SetPosition(zel::Vector2f& position);
    zel::Vector2f& GetPosition();
    void SetSize(Size size);
    Size GetSize();

    void Draw();
    // The pen's advance: the sum of (glyph width - overlap) over all characters.
    int GetWidth();

    // The store key of a character's glyph: the character (a-z upper-cased),
    // a space and the size name.
    static std::string GlyphKey(char c, Size size);
    // True when the font has a glyph for c (letters of either case, digits,
    // the blank and a few marks); any other character draws as nothing.
    static bool CanShow(char c);
    static int Overlap(Size size);

private:
    void FindGlyphs();

    std::string text;
    std::vector<zel::Image*> glyphs;
    bool glyphsFound;
    zel::Vector2f position;
    Size size;
};
