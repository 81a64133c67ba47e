// The instructions screen: its grid of cells, its one button and its frame.
#include "help.h"

#include <algorithm>

#include "font.h"
#include "tuning.h"
#include "util_draw.h"

namespace {

constexpr float k_text_scale = 0.00039f;
// A text keeps 0.01 clear of its cell's left and right edges.
constexpr float k_text_inset = 0.01f;
constexpr float k_button_scale = 0.000975f;
const std::string k_arrows(3, GLYPH_INCREASE);

struct CellContent {
    int column;
    int row;
    const char* lines[2];  // the second one only in the black-hole cell
    void (Help::*demo)(const Vec2& lo, const Vec2& hi, float a);
};

const CellContent k_cells[] = {
    {0, 0, {"Use your mouse to move the ship.", nullptr}, &Help::draw_move_demo},
    {1, 0, {"Left click to shoot the marble.", nullptr}, &Help::draw_shoot_demo},
    {0, 1, {"Right click to swap marbles.", nullptr}, &Help::draw_swap_demo},
    {1, 1, {"Hit a chain of the same type to make it explode.", nullptr}, &Help::draw_chain_demo},
    {0,
     2,
     {"Don't let the marbles enter the black hole. It makes the",
      "rocket move closer to your home planet."},
     &Help::draw_black_hole_demo},
};

}  // namespace

Help::Help()
    // Two columns and three rows below the title, 0.03 and 0.02 apart.
    : column_x{0.03f, 0.65166664f, 0.6816667f, 1.3033333f}, row_y{0.88f, 0.6f,  0.58f,
                                                                  0.3f,  0.28f, 0.02f}
{
}

HelpCell help_cell(const Help& help, int column, int row)
{
    return HelpCell{Vec2{help.column_x[2 * column], help.row_y[2 * row + 1]},
                    Vec2{help.column_x[2 * column + 1], help.row_y[2 * row]}};
}

float help_text_scale(const Help& help)
{
    const HelpCell cell = help_cell(help, 0, 0);
    const float room = cell.hi.x - cell.lo.x - 2 * k_text_inset;
    float widest = 0;
    for (const CellContent& content : k_cells)
        for (const char* line : content.lines)
            if (line)
                widest = std::max(widest, g_font->size(line, k_text_scale).x);
    return widest > room ? k_text_scale * room / widest : k_text_scale;
}

float help_fade(float t)
{
    return t < 0.2f ? t / 0.2f : 1;
}

void Help::init()
{
    init(0);
}

void Help::init(int target)
{
    return_target = target;
    start_time = seconds();
    make_button();
}

void Help::make_button()
{
    const HelpCell cell = help_cell(*this, 1, 2);
    const Vec2 centre = 0.5f * (cell.lo + cell.hi);
    button =
        Button::centered(centre, (return_target ? "Continue" : "Exit") + k_arrows, k_button_scale);
}

void Help::mouse_move(const Vec2& pos)
{
    button.hover = button.contains(pos);
}

void Help::mouse_down(int, const Vec2& pos)
{
    if (!button.contains(pos))
        return;
    // The play state was entered already once on the way here and cleared
    // the show-help option then, so it does not come back.
    if (return_target == 0)
        g_states->switch_to(STATE_MENU);
    else
        g_states->switch_to(STATE_SHOOTER, return_target);
}

void Help::draw()
{
    const float a = help_fade(seconds() - start_time);
    g_states->states[STATE_MENU]->draw();
    draw_rect(Vec2{0, 0}, Vec2{k_field_width, 1}, Color{0, 0, 0, 0.8f * a});
    const Color white{1, 1, 1, a};
    const float text_scale = help_text_scale(*this);
    g_font->draw_centered(Vec2{2.0f / 3, 0.93f}, 0.00065f, "Instructions", white);

    for (const CellContent& content : k_cells) {
        const HelpCell cell = help_cell(*this, content.column, content.row);
        draw_rect(cell.lo, cell.hi, Color{0, 0.15f, 0.3f, 0.9f * a});
        // Texts stand at the bottom of the cell, under the illustration.
        const float text_x = cell.lo.x + k_text_inset;
        if (content.lines[1]) {
            g_font->draw(Vec2{text_x, cell.lo.y + 0.04f}, text_scale, content.lines[0], white);
            g_font->draw(Vec2{text_x, cell.lo.y + 0.01f}, text_scale, content.lines[1], white);
        } else {
            g_font->draw(Vec2{text_x, cell.lo.y + 0.01f}, text_scale, content.lines[0], white);
        }
        (this->*content.demo)(cell.lo, cell.hi, a);
    }
    button.draw(a);
}
