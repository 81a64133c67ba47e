// The options panel: the display mode and the music and effect volumes,
// laid out in its own frame. Every change is saved and applied at once.
#pragma once

#include "widgets.h"

class OptionsPanel {
public:
    OptionsPanel();
    ~OptionsPanel();
    OptionsPanel(const OptionsPanel&) = delete;
    OptionsPanel& operator=(const OptionsPanel&) = delete;

    // point in the panel's frame.
    void mouse_move(const Vec2& point);
    // Carries out a click; true when "Done" was clicked.
    bool mouse_down(int button, const Vec2& point);
    void draw(float alpha);

    Button fullscreen_button;
    Button windowed_button;
    Button music_caption;
    Button effect_caption;
    Button music_down;
    Button music_up;
    Button effect_down;
    Button effect_up;
    Button done_button;
};
