// The game's one text renderer: a texture font at face size 72, drawn in
// world units. A text drawn at scale s has an em of 72 s world units.
#pragma once

#include <string>

#include "util.h"

class FTFont;

// Symbol glyphs of the game font, one byte each.
constexpr char GLYPH_SCROLL_UP = '\x7F';
constexpr char GLYPH_SCROLL_DOWN = '\x80';
constexpr char GLYPH_INCREASE = '\x81';
constexpr char GLYPH_DECREASE = '\x82';

class Font {
public:
    Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    // Loads the font file, deleting a font loaded before. A face size that
    // cannot be set (also a missing file) is fatal.
    void load(const std::string& path);
    // Deletes the font and its glyph textures, leaving the Font empty. Call
    // it while the font's OpenGL context is still current.
    void release();

    // Width and height of the text's glyph box at the scale.
    Vec2 size(const std::string& text, float scale) const;
    // The corners, from the baseline's start, of what drawing the text at
    // the scale can cover: its glyph box with the glyph pictures' rounding
    // to whole font units, and the drop shadow of draw.
    void reach(const std::string& text, float scale, Vec2* lo, Vec2* hi) const;
    // The text in the current colour, its baseline starting at pos.
    void render(const Vec2& pos, float scale, const std::string& text) const;
    // The text over a black drop shadow 3 font units right and down.
    void draw(const Vec2& pos, float scale, const std::string& text) const;
    void draw(const Vec2& pos, float scale, const std::string& text, const Color& color) const;
    // The shadowed text with its box centred on pos.
    void draw_centered(const Vec2& pos, float scale, const std::string& text) const;
    void draw_centered(const Vec2& pos, float scale, const std::string& text,
                       const Color& color) const;

    // A texture font once loaded.
    FTFont* font = nullptr;
};

extern Font* g_font;
