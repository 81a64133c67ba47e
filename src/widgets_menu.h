// The play state's pause and game-over menus.
#pragma once

#include <string>
#include <vector>

#include "widgets.h"

class Menu {
public:
    // Items, then titles.
    virtual void draw(float alpha);

    // Hover of every item from the point; titles never hover.
    void mouse_move(const Vec2& point);
    // The label of the last item containing the point, or "".
    std::string clicked(const Vec2& point) const;

    std::vector<Button> titles;
    std::vector<Button> items;

protected:
    // Held by value and never deleted through a Menu pointer.
    ~Menu() = default;
};

class MenuPaused final : public Menu {
public:
    MenuPaused();
    // Dims exactly the 4:3 view at 0.4 black first.
    void draw(float alpha) override;
};

class MenuLost final : public Menu {
public:
    MenuLost();
};
