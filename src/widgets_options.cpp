#include "widgets_options.h"

#include "font.h"
#include "game.h"

namespace {

const float k_scale = 0.0026f;
const int k_max_volume = 10;

// One step of a volume towards the end it moves to, clamped there only: a
// value from a hand-edited file beyond the other end moves by one. Tested
// before the step, so no value of an int overflows.
int volume_up(int volume)
{
    return volume >= k_max_volume ? k_max_volume : volume + 1;
}

int volume_down(int volume)
{
    return volume <= 0 ? 0 : volume - 1;
}

// A click on a volume button: one step, saved, then applied to the mixer.
// The effect volume also plays a sample, after applying a raised volume and
// before applying a lowered one.
void step_volume(Options& options, Audio& audio, int Options::*volume, bool up)
{
    int& value = options.*volume;
    value = up ? volume_up(value) : volume_down(value);
    options.save();
    if (volume == &Options::music_volume) {
        audio.apply_music_volume();
    } else if (up) {
        audio.apply_effect_volume();
        audio.play_sound(audio.explosion);
    } else {
        audio.play_sound(audio.explosion);
        audio.apply_effect_volume();
    }
}

// From 0.1 at volume 0 to 0.9 at 10, between the lower and raise buttons.
float knob_x(int volume)
{
    return float(volume * 0.8 / 10 + 0.1);
}

// The brackets of a mode label mark the mode in force; the label keeps its
// length and its button the size measured with the brackets.
void mark(std::string& label, bool in_force)
{
    label.front() = in_force ? '<' : ' ';
    label.back() = in_force ? '>' : ' ';
}

}  // namespace

OptionsPanel::OptionsPanel()
    : fullscreen_button(Button::left_middle(Vec2{-1, 0.4f}, "<Fullscreen>", k_scale)),
      windowed_button(Button::left_middle(Vec2{0.1f, 0.4f}, "<Windowed>", k_scale)),
      music_caption(Button::left_middle(Vec2{-1.2f, 1.0f}, "Music Volume", k_scale)),
      effect_caption(Button::left_middle(Vec2{-1.2f, 0.8f}, "Effect Volume", k_scale)),
      music_down(Button::centered(Vec2{0, 1.0f}, char_string(GLYPH_DECREASE), k_scale)),
      music_up(Button::centered(Vec2{1, 1.0f}, char_string(GLYPH_INCREASE), k_scale)),
      effect_down(Button::centered(Vec2{0, 0.8f}, char_string(GLYPH_DECREASE), k_scale)),
      effect_up(Button::centered(Vec2{1, 0.8f}, char_string(GLYPH_INCREASE), k_scale)),
      done_button(Button::centered(Vec2{0, 0}, "Done", 0.00325f))
{
}

OptionsPanel::~OptionsPanel() = default;

void OptionsPanel::mouse_move(const Vec2& point)
{
    // The captions never light up.
    for (Button* button : {&fullscreen_button, &windowed_button, &music_down, &music_up,
                           &effect_down, &effect_up, &done_button})
        button->hover = button->contains(point);
}

bool OptionsPanel::mouse_down(int, const Vec2& point)
{
    // Every test is made whatever the earlier ones found.
    Options& options = g_game->options;
    Audio& audio = g_game->audio;
    const struct {
        const Button& button;
        int Options::*volume;
        bool up;
    } volume_buttons[] = {
        {music_up, &Options::music_volume, true},
        {music_down, &Options::music_volume, false},
        {effect_up, &Options::effect_volume, true},
        {effect_down, &Options::effect_volume, false},
    };
    for (const auto& step : volume_buttons)
        if (step.button.contains(point))
            step_volume(options, audio, step.volume, step.up);
    // Only the mode not in force acts. Where the two buttons overlap, a click
    // in full screen goes to the window and straight back, as intended.
    if (options.fullscreen && windowed_button.contains(point)) {
        options.fullscreen = 0;
        options.save();
        g_game->set_display_mode(800, 600, false);
    }
    if (!options.fullscreen && fullscreen_button.contains(point)) {
        options.fullscreen = 1;
        options.save();
        g_game->set_display_mode(unsigned(g_game->desktop_width), unsigned(g_game->desktop_height),
                                 true);
    }
    return done_button.contains(point);
}

void OptionsPanel::draw(float alpha)
{
    for (const Button* button : {&music_caption, &effect_caption, &music_down, &music_up,
                                 &effect_down, &effect_up, &done_button})
        button->draw(alpha);

    const Options& options = g_game->options;
    const Color knob{1, 1, 1, alpha};
    g_font->draw_centered(Vec2{knob_x(options.music_volume), 1.0f}, k_scale, "|", knob);
    g_font->draw_centered(Vec2{knob_x(options.effect_volume), 0.8f}, k_scale, "|", knob);

    bool fullscreen = options.fullscreen != 0;
    mark(fullscreen_button.label, fullscreen);
    mark(windowed_button.label, !fullscreen);
    fullscreen_button.draw(alpha);
    windowed_button.draw(alpha);
}
