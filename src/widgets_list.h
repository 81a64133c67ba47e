// The scrolling list of the change-player panel: a column of name rows
// between two scroll rows, with a delete mark beside every row but the one
// that shows item 0. Laid out in its own frame around the origin.
#pragma once

#include <string>
#include <vector>

#include "util.h"

// Click codes left by the last drawing: an item index i >= 0, or these.
constexpr int LIST_NOTHING = -1;
constexpr int LIST_SCROLL_UP = -2;
constexpr int LIST_SCROLL_DOWN = -3;
constexpr int LIST_DELETE = 0x10000;  // LIST_DELETE | i: the delete mark of item i

// Hover and click are worked out while the list is drawn: a click acts on
// what the last drawn frame showed under the stored pointer.
struct ListWidget {
    // The pointer in the list's frame; takes effect at the next draw.
    void set_mouse(const Vec2& p);
    void update_arrows();
    // The code the last draw left.
    int clicked() const;
    void add_item(const std::string& text);
    void draw(float alpha);
    // The delete mark of the row at height y; whether the pointer is on it.
    bool draw_delete_mark(float y, float alpha);
    // One item row; whether the pointer is on it.
    bool draw_row(float y, const std::string& text, float alpha);

    unsigned visible_rows = 5;
    unsigned first_shown = 0;
    bool can_scroll_up = false;
    bool can_scroll_down = false;
    std::vector<std::string> items;
    int click = LIST_NOTHING;
    Vec2 mouse{-100, -100};
    float row_width = 1.5f;
    float row_height = 0.3f;
    float row_spacing = 1.0f / 3;
};
