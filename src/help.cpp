#include "help.h"

#include "font.h"
#include "game.h"

void Help::init()
{
    init(0);
}

void Help::init(int value)
{
    param = value;
}

void Help::mouse_down(int, const Vec2&)
{
    if (param == 0)
        g_states->switch_to(STATE_MENU);
    else
        g_states->switch_to(STATE_SHOOTER, param);
}

void Help::draw()
{
    g_states->states[STATE_MENU]->draw();
    const Color white{1, 1, 1, 1};
    g_font->draw_centered(Vec2{2.0f / 3, 0.8f}, 0.0013f, "How to play", white);
    g_font->draw_centered(Vec2{2.0f / 3, 0.6f}, 0.0007f, "Move the mouse to steer the ship.", white);
    g_font->draw_centered(Vec2{2.0f / 3, 0.52f}, 0.0007f, "Click to shoot, right-click to swap.",
                          white);
    g_font->draw_centered(Vec2{2.0f / 3, 0.44f}, 0.0007f, "Three of a colour explode.", white);
    g_font->draw_centered(Vec2{2.0f / 3, 0.2f}, 0.0009f, "Click to continue", Color{1, 1, 0, 1});
}
