// Placeholder until the play state lands: shows the backdrop, Escape leaves.
#include "shooter.h"

#include "game.h"

void Shooter::init() {}

void Shooter::init(int) {}

void Shooter::key_down(SDL_keysym key)
{
    if (key.sym == SDLK_ESCAPE)
        g_states->switch_to(STATE_MENU);
}

void Shooter::draw()
{
    g_states->states[STATE_MENU]->draw();
}
