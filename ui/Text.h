#pragma once

#include <string>

#include "engine/Vector2f.h"

// One line of text drawn from picture glyphs, in three sizes. The glyphs are
// looked up anew each time the text is drawn or measured.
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
    static int Overlap(Size size);

private:
    std::string text;
    zel::Vector2f position;
    Size size;
};
