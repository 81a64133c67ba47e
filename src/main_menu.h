// The main menu: for now a plain list of the three difficulties and "Exit"
// over the star field, and the backdrop of the play and help screens.
#pragma once

#include <string>

#include "state.h"

class StateMenu : public State {
public:
    enum Mode {
        MENU_FADE_IN = 0,
        MENU_IDLE = 1,
        MENU_ZOOM_IN = 2,
        MENU_ZOOM_OUT = 3,
        MENU_IN_GAME = 4,
    };

    void init() override;
    void mouse_down(int button, const Vec2& pos) override;
    void mouse_move(const Vec2& pos) override;
    void draw() override;

    int mode = MENU_FADE_IN;
    int difficulty = 0;
    Vec2 pointer{-1, -1};
};
