// The title screen: the maker's logo and the game's name fade in and out for
// two seconds, then the main menu; a click skips it.
#pragma once

#include "state.h"

// The alpha of everything on the title screen t seconds after it was
// entered: in over the first half second, out over the last.
float splash_alpha(float t);

class Splash : public State {
public:
    void init() override;
    void mouse_down(int button, const Vec2& pos) override;
    void draw() override;
    // The same switch to the menu as a click.
    // Kept without a caller in the game.
    void update();

    float start_time = 0;
};
