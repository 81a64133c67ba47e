/*
 * Builds, hit-tests and draws text buttons sized with the shared font g_font. Each factory
 * measures the label to turn an anchor into the pos corner, and the constructor measures again to
 * fix size. contains and draw both widen the box by margin only when framed, so the click area
 * matches the drawn frame. hit_button and find_button return pointers into the caller's vector,
 * valid until it reallocates.
 */
#include "widgets.h"

#include "font.h"
#include "util_draw.h"

Button::Button() = default;

Button::Button(const Vec2& corner, const std::string& text, float text_scale)
    : pos(corner), label(text), scale(text_scale), color{1, 1, 1, 1}, hover_color{1, 1, 0, 1}
{
    // Measured once: a later change of the label keeps this size.
    size = g_font->size(label, scale);
}

// Example: a label measuring 0.4 by 0.1, centred at (0.67, 0.5), gets pos (0.47, 0.45).
Button Button::centered(const Vec2& centre, const std::string& label, float scale)
{
    Vec2 size = g_font->size(label, scale);
    return Button(centre - 0.5f * size, label, scale);
}

Button Button::top_right(const Vec2& corner, const std::string& label, float scale)
{
    Vec2 size = g_font->size(label, scale);
    return Button(corner - size, label, scale);
}

Button Button::bottom_right(const Vec2& corner, const std::string& label, float scale)
{
    Vec2 size = g_font->size(label, scale);
    return Button(Vec2{corner.x - size.x, corner.y}, label, scale);
}

// Only y is centred; x stays at point.x.
Button Button::left_middle(const Vec2& point, const std::string& label, float scale)
{
    Vec2 size = g_font->size(label, scale);
    return Button(Vec2{point.x, point.y - 0.5f * size.y}, label, scale);
}

bool Button::contains(const Vec2& point) const
{
    // An unframed button tests its bare text box, since nothing is drawn around it.
    float m = framed ? margin : 0;
    return pos.x - m <= point.x && point.x <= pos.x + size.x + m && pos.y - m <= point.y &&
           point.y <= pos.y + size.y + m;
}

void Button::draw(float alpha) const
{
    // The frame takes the current tint and the bare alpha, not the label's.
    if (framed)
        draw_texture(frame_texture, pos.x - margin, pos.y - margin, pos.x + size.x + margin,
                     pos.y + size.y + margin, alpha, 0);
    Color text_color = hover ? hover_color : color;
    text_color.a *= alpha;
    g_font->draw(pos, scale, label, text_color);
}

Button* hit_button(std::vector<Button>& buttons, const Vec2& point)
{
    // Every button is tested, so of overlapping buttons the later one wins.
    Button* hit = nullptr;
    for (Button& button : buttons)
        if (button.contains(point))
            hit = &button;
    return hit;
}

Button* find_button(std::vector<Button>& buttons, const std::string& label)
{
    // Returns the first match, unlike hit_button, which returns the last.
    for (Button& button : buttons)
        if (button.label == label)
            return &button;
    return nullptr;
}
