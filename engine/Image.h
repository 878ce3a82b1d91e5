#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace zel {

// One loaded picture. Copies share the surface; only empty images are ever
// copied, loaded ones are used in place and shared by pointer.
//
// Pictures are prepared at load for cheap drawing, pixel for pixel the same
// as blitting the file's own pixels: a picture with no pixel of the key
// colour gets no colour key, and a picture with its own alpha is split into
// its fully opaque pixels in the display's format and the few translucent
// ones, which alone are blended.
class Image {
public:
    Image();
    Image(const Image& other);
    Image& operator=(const Image& other);
    virtual ~Image();

    // keepFormat false: converted to the screen format with magenta as the
    // transparent colour. keepFormat true: blended by its own alpha.
    bool LoadFromFile(std::string path, bool keepFormat);
    int GetWidth();
    int GetHeight();
    // The picture's opaque part (for a keyed picture, the whole picture).
    SDL_Surface* GetTexture();
    // The translucent pixels of a picture with its own alpha, as loaded, and
    // where they sit within it; null when there are none.
    SDL_Surface* GetTranslucentPart();
    SDL_Rect GetTranslucentArea();
    // Nothing of it would show: every pixel is seen through.
    bool IsBlank();
    // Puts the picture on a surface with its top-left corner at (x, y),
    // within the surface's clip rectangle.
    void BlitTo(SDL_Surface* target, int x, int y);
    // Finds now what the first draw would otherwise find (the shown runs,
    // the translucent pixels), so that a frame that first shows the picture
    // costs no more than any other. Draws the same either way.
    void PrepareDrawing();

private:
    // One stretch of shown pixels in a row of the opaque part.
    struct Run {
        Uint16 start;
        Uint16 length;
    };

    void Free();
    void FindRuns();
    bool CopyRunsTo(SDL_Surface* target, int x, int y);
    bool PrepareKeyed(SDL_Surface* loaded);
    bool PrepareAlpha(SDL_Surface* loaded);
    bool BlendTranslucentTo(SDL_Surface* target, int x, int y);

    SDL_Surface* texture;
    // The opaque part's pixels, when they were converted here.
    std::unique_ptr<Uint16[]> pixels;
    SDL_Surface* translucent;
    SDL_Rect translucentArea;
    bool blank;
    // The opaque part's shown pixels row by row: the runs of row r are
    // runs[rowStarts[r]] up to runs[rowStarts[r + 1]]. Empty when the
    // opaque part is not in the 16-bit display format.
    std::vector<Run> runs;
    std::vector<int> rowStarts;
    bool runsFound;
    // A pixel of the translucent part that is not fully see-through.
    struct Blended {
        Sint16 x;
        Sint16 y;
        int alpha;
        Uint32 pixel;
    };
    void FindBlended();
    std::vector<Blended> blended;
    bool blendFound;
};

} // namespace zel
