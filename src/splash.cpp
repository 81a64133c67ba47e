/*
 * Runs the title screen: init records the clock, draw fades every item by splash_alpha of the time
 * since then and switches to the menu once two seconds are past, and a click switches at once. The
 * screen stays current until one of those switches.
 */
#include "splash.h"

#include "font.h"
#include "game_web_site.h"
#include "util_draw.h"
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

// For example, t = 0.25 gives 0.5 while fading in, t = 1.0 gives 1, and t = 1.75 gives 2 × 0.25 =
// 0.5 while fading out.
float splash_alpha(float t)
{
    if (t < 0.5f)
        return 2 * t;
    if (t <= 1.5f)
        return 1;
    if (t <= 2)
        return 2 * (2 - t);
    return 0;
}

void Splash::draw()
{
    float t = seconds() - start_time;
    float alpha = splash_alpha(t);
    // The frame that finds the time up still draws, with nothing showing.
    if (t > 2)
        g_states->switch_to(STATE_MENU);

    draw_sprite(g_textures[TEX_LOGO], Vec2{0.55f, 0.7f}, 0.2f, alpha, 0);
    // Every item takes the same alpha, so all fade together: the texts carry it in their colour,
    // and the logo passes it to draw_sprite.
    g_font->draw(Vec2{0.75f, 0.7f}, 0.00065f, "presents", Color{1, 1, 1, alpha});
    g_font->draw_centered(Vec2{2.0f / 3, 0.4f}, 0.0013f, "Quorvane", Color{1, 1, 1, alpha});
    g_font->draw_centered(Vec2{2.0f / 3, 0.1f}, 0.00065f, k_web_site_address,
                          Color{0.5f, 0.5f, 1, alpha});
    g_font->draw_centered(Vec2{2.0f / 3, 0.05f}, 0.00065f, "A Brinmoor game",
                          Color{1, 1, 1, alpha});
}
