/*
 * Draws one high-score table: a pulsing bar behind the chosen row, then the title, then each row's
 * name and score in its rank's colour. The rows sit 0.2 apart, from y 0.6 for row 0 down to -0.2
 * for row 4.
 */
#include <cmath>

#include "font.h"
#include "high_scores.h"
#include "util_draw.h"
#include "util_format.h"
#include "util_keyframes.h"
#include "util_texture.h"

namespace {

const Color k_row_colors[HIGH_SCORE_ROWS] = {
    {1.0f, 0.8f, 0.0f, 1},   // gold
    {0.8f, 0.8f, 0.85f, 1},  // silver
    {0.95f, 0.5f, 0.2f, 1},  // bronze
    {0.5f, 0.5f, 0.5f, 1},  {0.5f, 0.5f, 0.5f, 1},
};

float row_y(unsigned row)
{
    return 0.6f - 0.2f * float(row);
}

}  // namespace

Color highlight_bar_color(float now)
{
    Keyframes<Color> colors;
    colors.add(0.0f, Color{1, 1, 0, 1});
    colors.add(1.0f / 3.0f, Color{1, 0, 1, 1});
    colors.add(2.0f / 3.0f, Color{0, 1, 1, 1});
    colors.add(1.0f, Color{1, 1, 0, 1});
    // The fractional part of 0.3 * now is the place in the current cycle: at now = 5 s, cycle is
    // 1.5, so the key is 0.5, between the magenta and cyan keys.
    float cycle = 0.3f * now;
    return colors.get(cycle - std::floor(cycle));
}

void HighScores::draw(float alpha, const std::string& title, unsigned highlight) const
{
    // First, so that the title and the row's text lie on top of it. Its
    // alpha is 0.6 whatever the table's alpha, and the colour stays set.
    if (highlight < HIGH_SCORE_ROWS) {
        float y = row_y(highlight);
        Color bar = highlight_bar_color(seconds());
        glColor4f(bar.r, bar.g, bar.b, 0.6f);
        draw_texture(g_textures[TEX_HS_SELECTED], -0.95f, y - 0.06f, 1.0f, y + 0.22f, 0.6f, 0);
    }

    g_font->draw_centered(Vec2{0, 0.95f}, 0.0032175f, title, Color{1, 1, 1, alpha});
    for (unsigned row = 0; row < HIGH_SCORE_ROWS; ++row) {
        // Each row keeps its rank's RGB, and only its alpha follows the table's fade.
        Color color = k_row_colors[row];
        color.a = alpha;
        float y = row_y(row);
        g_font->draw(Vec2{-0.9f, y}, 0.002925f, entries[row].name, color);
        g_font->draw(Vec2{0.5f, y}, 0.002925f, format_number(entries[row].score), color);
    }
}
