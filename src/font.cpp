// Placeholder bodies; the font replaces them.
#include "font.h"

Font* g_font = nullptr;

Font::~Font() {}
void Font::load(const std::string&) {}
Vec2 Font::size(const std::string&, float) const { return Vec2{}; }
void Font::render(const Vec2&, float, const std::string&) const {}
void Font::draw(const Vec2&, float, const std::string&) const {}
void Font::draw(const Vec2&, float, const std::string&, const Color&) const {}
void Font::draw_centered(const Vec2&, float, const std::string&) const {}
void Font::draw_centered(const Vec2&, float, const std::string&, const Color&) const {}
