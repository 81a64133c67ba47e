// The options panel: volume steps and their clamps, the saved file, the
// mixer's volumes and sample, the drawn knob and mode labels, and a real
// change of the display mode.
#include "widgets_options.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "gl/panel_world.h"
#include "harness/x_client.h"
#include "util_draw.h"
#include "util_texture.h"

namespace {

// The panel's frame in the world.
const Vec2 k_origin{0.7f, 0.4f};
const float k_scale = 0.5f;

Vec2 centre(const Button& b)
{
    return b.pos + 0.5f * b.size;
}

// The mixer on the dummy driver, opened once for the process, and a sample
// of silence long enough to be still playing when a test looks.
Mix_Chunk* long_sample()
{
    static Mix_Chunk* chunk = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio().init();
        static std::vector<Uint8> silence(22050 * 4 * 60);
        return Mix_QuickLoad_RAW(silence.data(), Uint32(silence.size()));
    }();
    return chunk;
}

class OptionsTest : public PanelTest {
protected:
    OptionsTest()
    {
        game.audio.explosion = long_sample();
        Mix_HaltChannel(-1);
    }
    ~OptionsTest() override { Mix_HaltChannel(-1); }

    // Options as a hand-edited file gives them; the file is then removed,
    // so that it exists afterwards only when the panel wrote it.
    void load_options(int fullscreen, int music, int effect)
    {
        write_file(game.options.path, std::to_string(fullscreen) + "\n" + std::to_string(music) +
                                          "\n" + std::to_string(effect) + "\n1\n");
        game.options.load(game.options.path);
        std::remove(game.options.path.c_str());
    }
    std::vector<std::string> saved() const { return read_lines(game.options.path); }
    static std::vector<std::string> lines(int fullscreen, int music, int effect)
    {
        return {std::to_string(fullscreen), std::to_string(music), std::to_string(effect), "1"};
    }

    void draw(OptionsPanel& panel, float alpha = 1)
    {
        glPushMatrix();
        glTranslatef(k_origin.x, k_origin.y, 0);
        glScalef(k_scale, k_scale, 1);
        panel.draw(alpha);
        glPopMatrix();
    }
    Image frame(OptionsPanel& panel)
    {
        clear();
        draw(panel);
        return window.read_pixels();
    }
    void to_pixel(const Vec2& p, int* x, int* y) const
    {
        window.world_to_pixel(k_origin + k_scale * p, x, y);
    }

    // Channel 0's volume (all are set together) and the music volume.
    static int effect_level() { return Mix_Volume(0, -1); }
    static int music_level() { return Mix_VolumeMusic(-1); }

    static bool all_slots_valid()
    {
        std::set<GLuint> names;
        for (int slot = 0; slot < TEXTURE_COUNT; ++slot) {
            if (!glIsTexture(g_textures[slot]))
                return false;
            names.insert(g_textures[slot]);
        }
        return names.size() == size_t(TEXTURE_COUNT);
    }
};

TEST_F(OptionsTest, VolumeStepsClampOnlyTowardsTheirEnd)
{
    OptionsPanel panel;
    enum Which { MUSIC_UP, MUSIC_DOWN, EFFECT_UP, EFFECT_DOWN };
    struct Case {
        Which button;
        int before;
        int after;
    };
    const Case cases[] = {
        {MUSIC_UP, 5, 6},          {MUSIC_DOWN, 5, 4},
        {MUSIC_UP, 10, 10},        {MUSIC_DOWN, 0, 0},
        {MUSIC_UP, 25, 10},        {MUSIC_DOWN, 25, 24},
        {MUSIC_DOWN, -3, 0},       {MUSIC_UP, -3, -2},
        {MUSIC_UP, INT_MAX, 10},   {MUSIC_DOWN, INT_MIN, 0},
        {EFFECT_UP, 5, 6},         {EFFECT_DOWN, 5, 4},
        {EFFECT_UP, 10, 10},       {EFFECT_DOWN, 0, 0},
        {EFFECT_UP, 25, 10},       {EFFECT_DOWN, 25, 24},
        {EFFECT_DOWN, -3, 0},      {EFFECT_UP, -3, -2},
        {EFFECT_UP, INT_MAX, 10},  {EFFECT_DOWN, INT_MAX, INT_MAX - 1},
        {EFFECT_DOWN, INT_MIN, 0}, {EFFECT_UP, INT_MIN, INT_MIN + 1},
    };
    const Button* buttons[] = {&panel.music_up, &panel.music_down, &panel.effect_up,
                               &panel.effect_down};
    // Volumes the panel would never apply, to see whether it applied one.
    const int untouched_music = 33, untouched_effect = 77;
    for (const Case& c : cases) {
        const bool music = c.button == MUSIC_UP || c.button == MUSIC_DOWN;
        const std::string what =
            std::to_string(int(c.button)) + " from " + std::to_string(c.before);
        if (music)
            load_options(0, c.before, 6);
        else
            load_options(0, 6, c.before);
        Mix_HaltChannel(-1);
        Mix_VolumeMusic(untouched_music);
        Mix_Volume(-1, untouched_effect);

        EXPECT_FALSE(panel.mouse_down(1, centre(*buttons[c.button]))) << what;

        const Options& options = game.options;
        EXPECT_EQ(music ? options.music_volume : options.effect_volume, c.after) << what;
        EXPECT_EQ(music ? options.effect_volume : options.music_volume, 6) << what;
        EXPECT_EQ(saved(), music ? lines(0, c.after, 6) : lines(0, 6, c.after)) << what;
        // A level the mixer would not take (negative) leaves its volume.
        int level = music ? music_volume_level(c.after) : effect_volume_level(c.after);
        int untouched = music ? untouched_music : untouched_effect;
        EXPECT_EQ(music ? music_level() : effect_level(), level < 0 ? untouched : level) << what;
        EXPECT_EQ(music ? effect_level() : music_level(),
                  music ? untouched_effect : untouched_music)
            << what;
        // Every effect step plays the sample, also when the level stays.
        EXPECT_EQ(Mix_Playing(-1), music ? 0 : 1) << what;
        if (!music) {
            EXPECT_EQ(Mix_GetChunk(0), game.audio.explosion) << what;
        }
    }
}

TEST_F(OptionsTest, KnobStandsAtTheVolume)
{
    OptionsPanel panel;
    // Far off the view: a frame without the knob, to find it by difference.
    const int away = 1000;
    game.options.music_volume = away;
    game.options.effect_volume = away;
    const Image without = frame(panel);
    // The centre of the pixels that the knob changes.
    auto knob_pixel_x = [&](int volume) {
        game.options.music_volume = volume;
        const Image with = frame(panel);
        if (volume == 3)
            keep_screenshot(with, "options_panel_music_3");
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        to_pixel(Vec2{-0.5f, 1.1f}, &x0, &y0);
        to_pixel(Vec2{1.5f, 0.9f}, &x1, &y1);
        long sum = 0, n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (color_distance(with.at(x, y), without.at(x, y)) > 30) {
                    sum += x;
                    ++n;
                }
        EXPECT_GT(n, 20) << volume;
        return n ? double(sum) / double(n) : 0.0;
    };
    const double step = 0.08 * k_scale * 600;  // pixels per volume step
    const double at_zero = knob_pixel_x(0);
    int want = 0, unused = 0;
    to_pixel(Vec2{0.1f, 1.0f}, &want, &unused);
    // The glyph's box and its shadow shift the ink a little, never a half step.
    EXPECT_NEAR(at_zero, want, 0.5 * step);
    for (int volume : {3, 10, -3, 12})
        EXPECT_NEAR(knob_pixel_x(volume) - at_zero, volume * step, 1.5) << volume;
}

TEST_F(OptionsTest, ModeLabelsBracketTheModeInForce)
{
    OptionsPanel panel;
    const Vec2 full_size = panel.fullscreen_button.size;
    const Vec2 window_size = panel.windowed_button.size;
    struct Case {
        int fullscreen;
        const char* full_label;
        const char* window_label;
    };
    for (const Case& c :
         {Case{1, "<Fullscreen>", " Windowed "}, Case{0, " Fullscreen ", "<Windowed>"},
          Case{5, "<Fullscreen>", " Windowed "}}) {
        game.options.fullscreen = c.fullscreen;
        Image image = frame(panel);
        keep_screenshot(image, "options_panel_mode_" + std::to_string(c.fullscreen));
        EXPECT_EQ(panel.fullscreen_button.label, c.full_label) << c.fullscreen;
        EXPECT_EQ(panel.windowed_button.label, c.window_label) << c.fullscreen;
        // Measured once, with the brackets.
        EXPECT_EQ(panel.fullscreen_button.size.x, full_size.x);
        EXPECT_EQ(panel.windowed_button.size.x, window_size.x);
    }
}

TEST_F(OptionsTest, HoverLightsTheControlsButNeverTheCaptions)
{
    OptionsPanel panel;
    game.options.fullscreen = 1;
    std::vector<Button*> all = {
        &panel.fullscreen_button, &panel.windowed_button, &panel.music_caption,
        &panel.effect_caption,    &panel.music_down,      &panel.music_up,
        &panel.effect_down,       &panel.effect_up,       &panel.done_button};
    for (size_t target = 0; target < all.size(); ++target) {
        panel.mouse_move(centre(*all[target]));
        const bool caption =
            all[target] == &panel.music_caption || all[target] == &panel.effect_caption;
        for (size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(all[i]->hover, i == target && !caption)
                << all[i]->label << " with the pointer on " << all[target]->label;
    }
    panel.mouse_move(Vec2{-100, -100});
    for (const Button* button : all)
        EXPECT_FALSE(button->hover) << button->label;
}

TEST_F(OptionsTest, ClicksThatChangeNothing)
{
    OptionsPanel panel;
    struct Case {
        const char* what;
        int fullscreen;
        Vec2 point;
        bool done;
    };
    const Case cases[] = {
        {"full screen button in full screen", 1, centre(panel.fullscreen_button), false},
        {"window button in a window", 0, centre(panel.windowed_button), false},
        {"a caption", 1, centre(panel.music_caption), false},
        {"the knob's track", 1, Vec2{0.5f, 1.0f}, false},
        {"outside the panel", 0, Vec2{3, -2}, false},
        {"Done", 1, centre(panel.done_button), true},
        {"Done in a window", 0, centre(panel.done_button), true},
    };
    for (const Case& c : cases) {
        load_options(c.fullscreen, 4, 7);
        EXPECT_EQ(panel.mouse_down(3, c.point), c.done) << c.what;
        EXPECT_EQ(game.options.fullscreen, c.fullscreen) << c.what;
        EXPECT_EQ(game.options.music_volume, 4) << c.what;
        EXPECT_EQ(game.options.effect_volume, 7) << c.what;
        EXPECT_FALSE(file_exists(game.options.path)) << c.what;
        // No display mode was set through the Game.
        EXPECT_EQ(game.screen.surface, nullptr) << c.what;
        EXPECT_EQ(Mix_Playing(-1), 0) << c.what;
    }
}

TEST_F(OptionsTest, SwitchesBetweenWindowAndFullScreen)
{
    OptionsPanel panel;
    // The desktop of the test's X server, as Game::init would read it.
    SDL_Rect** modes = SDL_ListModes(nullptr, SDL_OPENGL | SDL_FULLSCREEN);
    ASSERT_NE(modes, nullptr);
    ASSERT_NE(modes, reinterpret_cast<SDL_Rect**>(-1));
    game.desktop_width = modes[0]->w;
    game.desktop_height = modes[0]->h;
    ASSERT_GT(game.desktop_width, 800);
    // As the game starts in a window.
    load_options(0, 6, 6);
    game.screen.set_mode(800, 600, false);
    game.load_resources();

    EXPECT_FALSE(panel.mouse_down(1, centre(panel.fullscreen_button)));
    EXPECT_EQ(game.options.fullscreen, 1);
    EXPECT_EQ(saved(), lines(1, 6, 6));
    EXPECT_EQ(game.screen.width, unsigned(game.desktop_width));
    EXPECT_EQ(game.screen.height, unsigned(game.desktop_height));
    EXPECT_TRUE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN);
    EXPECT_TRUE(all_slots_valid());
    ASSERT_NE(g_font->font, nullptr);

    // Where the two mode buttons overlap (with this font they do), a click
    // in full screen goes to the window and straight back.
    const Button& full = panel.fullscreen_button;
    const Button& windowed = panel.windowed_button;
    const Vec2 overlap{0.5f * (windowed.pos.x + full.pos.x + full.size.x), centre(full).y};
    if (full.contains(overlap) && windowed.contains(overlap)) {
        std::remove(game.options.path.c_str());
        EXPECT_FALSE(panel.mouse_down(1, overlap));
        EXPECT_EQ(game.options.fullscreen, 1);
        EXPECT_EQ(saved(), lines(1, 6, 6));
        EXPECT_EQ(game.screen.width, unsigned(game.desktop_width));
        EXPECT_TRUE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN);
        EXPECT_TRUE(all_slots_valid());
    }

    std::remove(game.options.path.c_str());
    ASSERT_FALSE(full.contains(centre(windowed)));
    EXPECT_FALSE(panel.mouse_down(1, centre(windowed)));
    EXPECT_EQ(game.options.fullscreen, 0);
    EXPECT_EQ(saved(), lines(0, 6, 6));
    EXPECT_EQ(game.screen.width, 800u);
    EXPECT_EQ(game.screen.height, 600u);
    EXPECT_FALSE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN);
    EXPECT_TRUE(all_slots_valid());

    // The reloaded font and pictures draw in the new context.
    clear();
    draw_texture(g_textures[TEX_NAME_BUTTON], 0.1f, 0.05f, 0.6f, 0.15f, 1, 0);
    draw(panel);
    Image image = window.read_pixels();
    keep_screenshot(image, "options_panel_after_mode_change");
    int x = 0, y = 0;
    window.world_to_pixel(Vec2{0.35f, 0.1f}, &x, &y);
    EXPECT_GT(color_distance(image.at(x, y), Rgb{128, 128, 128}), 20);
    int whites = 0;
    for (int py = 0; py < image.height; ++py)
        for (int px = 0; px < image.width; ++px) {
            Rgb c = image.at(px, py);
            whites += c.r > 220 && c.g > 220 && c.b > 220 ? 1 : 0;
        }
    EXPECT_GT(whites, 500);
}

}  // namespace
