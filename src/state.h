// Screen states and the table that switches between them.
#pragma once

#include <vector>

#include <SDL.h>

#include "util.h"

enum StateIndex { STATE_SPLASH = 0, STATE_MENU = 1, STATE_SHOOTER = 2, STATE_HELP = 4 };

constexpr int STATE_SLOTS = 5;

// One screen of the program. Every state lives for the whole run; `init`
// runs each time a switch makes it current, `leave` each time a switch
// happens while it is current.
class State {
public:
    virtual ~State() {}
    virtual void init() {}
    virtual void init(int param);
    // button: 1 left, 2 middle, 3 right, 4 and 5 the wheel; pos in world units.
    virtual void mouse_down(int button, const Vec2& pos);
    virtual void mouse_move(const Vec2& pos);
    virtual void key_down(SDL_keysym key);
    virtual void draw() = 0;
    virtual void leave() {}
};

struct StateTable {
    StateTable() : states(STATE_SLOTS, nullptr) {}
    StateTable(const StateTable&) = delete;
    StateTable& operator=(const StateTable&) = delete;

    // leave on the current state, make index current, then init on it. A
    // switch made inside init is complete at once; one made inside draw or
    // an input handler returns into it, in the state that is no longer current.
    void switch_to(int index);
    void switch_to(int index, int param);

    State* current_state() const { return states[current]; }

    // Owning; deleted in index order by the entry point.
    std::vector<State*> states;
    int current = 0;
};

extern StateTable* g_states;
