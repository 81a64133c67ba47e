#include "splash.h"

#include "font.h"
#include "game.h"
#include "util_texture.h"

void Splash::init()
{
    start_time = seconds();
}

void Splash::mouse_down(int, const Vec2&)
{
    g_states->switch_to(STATE_MENU);
}

void Splash::update()
{
    g_states->switch_to(STATE_MENU);
}

void Splash::draw()
{
    float t = seconds() - start_time;
    float alpha = 0;
    if (t < 0.5f)
        alpha = 2 * t;
    else if (t <= 1.5f)
        alpha = 1;
    else if (t <= 2)
        alpha = 2 * (2 - t);
    else
        g_states->switch_to(STATE_MENU);

    draw_sprite(g_textures[TEX_LOGO], Vec2{0.55f, 0.7f}, 0.2f, alpha, 0);
    g_font->draw(Vec2{0.75f, 0.7f}, 0.00065f, "presents", Color{1, 1, 1, alpha});
    g_font->draw_centered(Vec2{2.0f / 3, 0.4f}, 0.0013f, "Quorvane", Color{1, 1, 1, alpha});
    g_font->draw_centered(Vec2{2.0f / 3, 0.1f}, 0.00065f, k_web_site_address,
                          Color{0.5f, 0.5f, 1, alpha});
    g_font->draw_centered(Vec2{2.0f / 3, 0.05f}, 0.00065f, "A Brinmoor game",
                          Color{1, 1, 1, alpha});
}
