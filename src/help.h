// The instructions screen: five animated illustrations of the rules over
// the dimmed main menu, and the way on into the game or back to the menu.
#pragma once

#include "state.h"
#include "util.h"
#include "widgets.h"

class Help : public State {
public:
    Help();
    // Returns to the main menu.
    void init() override;
    // 0 returns to the main menu, any other value is handed to the play
    // state's init (the difficulty plus 1).
    void init(int target) override;
    // Only a click on the button counts, with any mouse button.
    void mouse_down(int button, const Vec2& pos) override;
    void mouse_move(const Vec2& pos) override;
    void draw() override;
    // Never called.
    virtual void update() {}

    // "Exit" or "Continue" and three arrows, at the lower-right cell's centre.
    void make_button();
    // The illustrations draw into the cell lo..hi at the fade alpha a, on
    // their own clock from start_time.
    void draw_move_demo(const Vec2& lo, const Vec2& hi, float a);
    void draw_shoot_demo(const Vec2& lo, const Vec2& hi, float a);
    void draw_swap_demo(const Vec2& lo, const Vec2& hi, float a);
    void draw_chain_demo(const Vec2& lo, const Vec2& hi, float a);
    void draw_black_hole_demo(const Vec2& lo, const Vec2& hi, float a);

    float start_time = 0;
    Button button;
    float column_x[4];  // (left, right) of each column
    float row_y[6];     // (top, bottom) of each row, from the top
    int return_target = 0;
};

// The lower-left and upper-right corners of a cell of the grid (column 0
// the left one, row 0 the top one).
struct HelpCell {
    Vec2 lo;
    Vec2 hi;
};
HelpCell help_cell(const Help& help, int column, int row);

// The scale of the cells' texts: 0.00039, or for every cell the smaller
// one at which the widest line still fits inside its cell (the game's font
// runs wider than the layout's measure).
float help_text_scale(const Help& help);

// The screen's fade-in t seconds after entry: from 0 to 1 over 0.2 s.
float help_fade(float t);
