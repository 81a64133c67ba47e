#include "widgets_list.h"

#include "font.h"
#include "util_draw.h"
#include "util_texture.h"

namespace {

const float k_text_scale = 0.0026f;

// Inclusive on every side, so a pointer on a row's edge is on the row.
bool inside(const Vec2& p, float x0, float y0, float x1, float y1)
{
    return x0 <= p.x && p.x <= x1 && y0 <= p.y && p.y <= y1;
}

Color text_color(bool hover, float alpha)
{
    return hover ? Color{1, 1, 0, alpha} : Color{1, 1, 1, alpha};
}

}  // namespace

void ListWidget::set_mouse(const Vec2& p)
{
    mouse = p;
}

void ListWidget::update_arrows()
{
    can_scroll_up = first_shown != 0;
    can_scroll_down = first_shown + visible_rows < items.size();
}

int ListWidget::clicked() const
{
    return click;
}

void ListWidget::add_item(const std::string& text)
{
    items.push_back(text);
    update_arrows();
}

void ListWidget::draw(float alpha)
{
    click = LIST_NOTHING;

    // A scroll row that cannot scroll still lights up, but leaves no code.
    float up_alpha = can_scroll_up ? alpha : alpha * 0.5f;
    if (draw_row(1, char_string(GLYPH_SCROLL_UP), up_alpha) && can_scroll_up)
        click = LIST_SCROLL_UP;
    float down_alpha = can_scroll_down ? alpha : alpha * 0.5f;
    if (draw_row(-1, char_string(GLYPH_SCROLL_DOWN), down_alpha) && can_scroll_down)
        click = LIST_SCROLL_DOWN;

    // Rows past the end are drawn empty at half alpha and never leave a code.
    float y = 1;
    for (unsigned k = 0; k < visible_rows; ++k) {
        y -= row_spacing;
        unsigned i = first_shown + k;
        bool exists = i < items.size();
        float a = exists ? alpha : alpha * 0.5f;
        if (draw_row(y, exists ? items[i] : std::string(), a) && exists)
            click = int(i);
        // Item 0 ("New Player") cannot be deleted.
        if (i != 0 && draw_delete_mark(y, a) && exists)
            click = LIST_DELETE | int(i);
    }
}

bool ListWidget::draw_delete_mark(float y, float alpha)
{
    // The gap of a tenth of the row height keeps the mark off the row.
    float x0 = row_width / 2 + row_height / 10;
    float x1 = x0 + row_height;
    float y0 = y - row_height / 2;
    float y1 = y + row_height / 2;
    draw_texture(g_textures[TEX_BUTTON_SMALL], x0, y0, x1, y1, alpha, 0);
    bool hover = inside(mouse, x0, y0, x1, y1);
    Color color = hover ? Color{1, 0, 0, alpha} : Color{0.8f, 0, 0, alpha};
    g_font->draw_centered(Vec2{x0 + row_height / 2, y}, k_text_scale, "X", color);
    return hover;
}

bool ListWidget::draw_row(float y, const std::string& text, float alpha)
{
    float x0 = -row_width / 2;
    float x1 = row_width / 2;
    float y0 = y - row_height / 2;
    float y1 = y + row_height / 2;
    draw_texture(g_textures[TEX_NAME_BUTTON], x0, y0, x1, y1, alpha, 0);
    bool hover = inside(mouse, x0, y0, x1, y1);
    g_font->draw_centered(Vec2{0, y}, k_text_scale, text, text_color(hover, alpha));
    return hover;
}
