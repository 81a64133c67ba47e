#include "harness/measuring_font.h"

#include <FTGL/ftgl.h>

#include "font.h"

bool load_measuring_font(Font& font, const std::string& path)
{
    font.release();
    // Outline glyphs without display lists touch no OpenGL state; their
    // boxes come from the same outlines as the texture font's.
    auto* outlines = new FTPolygonFont(path.c_str());
    outlines->UseDisplayList(false);
    font.font = outlines;
    return !outlines->Error() && outlines->FaceSize(72, 72);
}
