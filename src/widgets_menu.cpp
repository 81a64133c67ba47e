#include "widgets_menu.h"

#include <GL/gl.h>

#include "tuning.h"

void Menu::draw(float alpha)
{
    // Items first, so a title lies over an item where they overlap.
    for (const Button& item : items)
        item.draw(alpha);
    for (const Button& title : titles)
        title.draw(alpha);
}

void Menu::mouse_move(const Vec2& point)
{
    for (Button& item : items)
        item.hover = item.contains(point);
}

std::string Menu::clicked(const Vec2& point) const
{
    // From the point alone: the hover flags may be stale.
    std::string label;
    for (const Button& item : items)
        if (item.contains(point))
            label = item.label;
    return label;
}

namespace {

const float k_mid_x = 2.0f / 3.0f;
const float k_item_scale = 0.00065f;

}  // namespace

MenuPaused::MenuPaused()
{
    titles.push_back(Button::centered(Vec2{k_mid_x, 0.8f}, "Paused", 0.000975f));
    items.push_back(Button::centered(Vec2{k_mid_x, 0.5f}, "Continue", k_item_scale));
    items.push_back(Button::centered(Vec2{k_mid_x, 0.4f}, "Exit", k_item_scale));
}

void MenuPaused::draw(float alpha)
{
    // The dimming is a fixed 0.4 over the 4:3 view only, whatever the alpha.
    glDisable(GL_TEXTURE_2D);
    glColor4f(0, 0, 0, 0.4f);
    glBegin(GL_QUADS);
    glVertex3f(0, 0, 0);
    glVertex3f(k_field_width, 0, 0);
    glVertex3f(k_field_width, 1, 0);
    glVertex3f(0, 1, 0);
    glEnd();
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    Menu::draw(alpha);
}

MenuLost::MenuLost()
{
    items.push_back(Button::centered(Vec2{k_mid_x - 0.3f, 0.2f}, "Play Again", k_item_scale));
    items.push_back(Button::centered(Vec2{k_mid_x + 0.3f, 0.2f}, "Exit", k_item_scale));
}
