// The instructions screen: for now a short text over the main menu, and the
// way on into the game or back to the menu.
#pragma once

#include "state.h"

class Help : public State {
public:
    void init() override;
    void init(int param) override;
    void mouse_down(int button, const Vec2& pos) override;
    void draw() override;

    int param = 0;
};
