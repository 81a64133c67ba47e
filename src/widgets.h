// Buttons: every piece of clickable or captioned text.
#pragma once

#include <GL/gl.h>

#include <string>
#include <vector>

#include "util.h"

struct Button {
    // Position and size zero, empty label, both colours opaque black.
    Button();
    // The label's size at the scale is measured once, here.
    Button(const Vec2& pos, const std::string& label, float scale);

    static Button centered(const Vec2& centre, const std::string& label, float scale);
    static Button top_right(const Vec2& corner, const std::string& label, float scale);
    static Button bottom_right(const Vec2& corner, const std::string& label, float scale);
    static Button left_middle(const Vec2& point, const std::string& label, float scale);

    // pos..pos + size, grown by the margin when framed; bounds inclusive.
    bool contains(const Vec2& point) const;
    // The frame at alpha, then the label in its hover or normal colour with
    // that colour's alpha multiplied by alpha.
    void draw(float alpha) const;

    Vec2 pos;
    Vec2 size;
    std::string label;
    float scale = 0;
    bool hover = false;
    bool framed = false;
    GLuint frame_texture = 0;
    float margin = 0.012f;
    Color color{0, 0, 0, 1};
    Color hover_color{0, 0, 0, 1};
};

// The last button containing the point, or null.
Button* hit_button(std::vector<Button>& buttons, const Vec2& point);
// The first button with exactly this label, or null.
Button* find_button(std::vector<Button>& buttons, const std::string& label);
