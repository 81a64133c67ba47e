/*
 * Holds the table pointer and the default State handlers: the parameterised init ignores its
 * parameter and runs the plain one, and the input handlers do nothing.
 */
#include "state.h"

StateTable* g_states = nullptr;

void State::init(int)
{
    init();
}

void State::mouse_down(int, const Vec2&) {}

void State::mouse_move(const Vec2&) {}

void State::key_down(SDL_keysym) {}

void StateTable::switch_to(int index)
{
    states[current]->leave();
    current = index;
    states[current]->init();
}

void StateTable::switch_to(int index, int param)
{
    states[current]->leave();
    current = index;
    states[current]->init(param);
}
