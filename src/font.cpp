#include "font.h"

#include <FTGL/ftgl.h>
#include <GL/gl.h>

#include "log.h"

static const char k_log_unit[] = "src/font";

Font* g_font = nullptr;

namespace {

// One code point per byte: the symbol bytes 0x7F..0x82 reach their glyphs,
// and no byte can start a UTF-8 sequence that runs past the end of the text.
std::wstring widen(const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        wide[i] = wchar_t(static_cast<unsigned char>(text[i]));
    return wide;
}

}  // namespace

Font::~Font()
{
    release();
}

void Font::release()
{
    delete font;
    font = nullptr;
}

void Font::load(const std::string& path)
{
    release();
    font = new FTTextureFont(path.c_str());
    // A file that could not be opened leaves FTGL without a face, and
    // setting its size would crash: it fails here as a size that cannot be
    // set, like an unreadable file.
    if (font->Error() || !font->FaceSize(72, 72))
        LOG_FATAL("Can't set font size");
}

Vec2 Font::size(const std::string& text, float scale) const
{
    std::wstring wide = widen(text);
    FTBBox box = font->BBox(wide.c_str(), -1, FTPoint(0, 0, 0), FTPoint(0, 0, 0));
    float width = float(box.Upper().X()) - float(box.Lower().X());
    float height = float(box.Upper().Y()) - float(box.Lower().Y());
    return scale * Vec2{width, height};
}

void Font::reach(const std::string& text, float scale, Vec2* lo, Vec2* hi) const
{
    std::wstring wide = widen(text);
    FTBBox box = font->BBox(wide.c_str(), -1, FTPoint(0, 0, 0), FTPoint(0, 0, 0));
    // A glyph's picture starts on a whole font unit at or below its box and
    // spans whole units; the shadow lies 3 units right and down.
    const float pad = 2;
    const float shadow = 3;
    *lo = scale * Vec2{float(box.Lower().X()) - pad, float(box.Lower().Y()) - pad - shadow};
    *hi = scale * Vec2{float(box.Upper().X()) + pad + shadow, float(box.Upper().Y()) + pad};
}

void Font::render(const Vec2& pos, float scale, const std::string& text) const
{
    std::wstring wide = widen(text);
    glPushMatrix();
    glTranslatef(pos.x, pos.y, 0);
    glScalef(scale, scale, 1);
    font->Render(wide.c_str(), -1, FTPoint(0, 0, 0), FTPoint(0, 0, 0), FTGL::RENDER_ALL);
    glPopMatrix();
}

void Font::draw(const Vec2& pos, float scale, const std::string& text) const
{
    float shadow = 3 * scale;
    GLfloat saved[4];
    glGetFloatv(GL_CURRENT_COLOR, saved);
    glColor4f(0, 0, 0, saved[3]);
    render(Vec2{pos.x + shadow, pos.y - shadow}, scale, text);
    glColor4fv(saved);
    render(pos, scale, text);
}

void Font::draw(const Vec2& pos, float scale, const std::string& text, const Color& color) const
{
    GLfloat saved[4];
    glGetFloatv(GL_CURRENT_COLOR, saved);
    glColor4f(color.r, color.g, color.b, color.a);
    draw(pos, scale, text);
    glColor4fv(saved);
}

void Font::draw_centered(const Vec2& pos, float scale, const std::string& text) const
{
    Vec2 half = 0.5f * size(text, scale);
    draw(Vec2{pos.x - half.x, pos.y - half.y}, scale, text);
}

void Font::draw_centered(const Vec2& pos, float scale, const std::string& text,
                         const Color& color) const
{
    GLfloat saved[4];
    glGetFloatv(GL_CURRENT_COLOR, saved);
    glColor4f(color.r, color.g, color.b, color.a);
    draw_centered(pos, scale, text);
    glColor4fv(saved);
}
