// A screen state that only counts how it is entered, for tests of the
// screens that switch to it.
#pragma once

#include "state.h"

class CountingState : public State {
public:
    void init() override { ++inits; }
    void init(int param) override
    {
        ++inits;
        last_param = param;
    }
    void draw() override {}

    int inits = 0;
    int last_param = 0;
};
