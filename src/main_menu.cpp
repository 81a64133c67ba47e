#include "main_menu.h"

#include "font.h"
#include "game.h"
#include "util_texture.h"

namespace {

const char* const k_entries[] = {"Easy", "Normal", "Hard", "Help", "Exit"};
constexpr int k_entry_count = 5;
constexpr float k_entry_scale = 0.0013f;

Vec2 entry_centre(int i) { return Vec2{2.0f / 3, 0.72f - 0.12f * i}; }

bool entry_contains(int i, const Vec2& p)
{
    Vec2 half = 0.5f * g_font->size(k_entries[i], k_entry_scale);
    Vec2 c = entry_centre(i);
    return p.x >= c.x - half.x && p.x <= c.x + half.x && p.y >= c.y - half.y &&
           p.y <= c.y + half.y;
}

}  // namespace

void StateMenu::init()
{
    if (mode == MENU_IN_GAME)
        mode = MENU_IDLE;
}

void StateMenu::mouse_move(const Vec2& pos)
{
    pointer = pos;
}

void StateMenu::mouse_down(int, const Vec2& pos)
{
    for (int i = 0; i < k_entry_count; ++i) {
        if (!entry_contains(i, pos))
            continue;
        if (i < 3) {
            mode = MENU_IN_GAME;
            difficulty = i;
            g_states->switch_to(STATE_SHOOTER, i + 1);
        } else if (i == 3) {
            g_states->switch_to(STATE_HELP);
        } else {
            g_game->quit = true;
        }
        return;
    }
}

void StateMenu::draw()
{
    draw_texture(g_textures[TEX_STAR_FIELD], 0, 0, 4.0f / 3, 1, 1, 0);
    if (mode == MENU_IN_GAME) {
        static const int k_planets[] = {TEX_MOON, TEX_EARTH, TEX_JUPITER};
        draw_sprite(g_textures[k_planets[difficulty]], Vec2{2.0f / 3, 0.5f}, 0.6f, 1, 0);
        return;
    }
    g_font->draw_centered(Vec2{2.0f / 3, 0.88f}, 0.002f, "Quorvane", Color{1, 1, 1, 1});
    for (int i = 0; i < k_entry_count; ++i) {
        Color color = entry_contains(i, pointer) ? Color{1, 1, 0, 1} : Color{1, 1, 1, 1};
        g_font->draw_centered(entry_centre(i), k_entry_scale, k_entries[i], color);
    }
}
