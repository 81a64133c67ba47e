// The play state.
#pragma once

#include "state.h"

class Shooter : public State {
public:
    void init() override;
    void init(int param) override;
    void key_down(SDL_keysym key) override;
    void draw() override;
};
