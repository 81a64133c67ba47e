/*
 * Loads the font and the textures from data_dir into fixed slots of g_textures, and reloads them
 * on a display-mode change. load_resources reads the font, then ball frames, named pictures, the
 * two rocket frames, more named pictures, the burst frames and the three mouse pictures.
 * set_display_mode frees the old textures and font, sets the mode, then calls load_resources
 * again.
 */
#include <GL/gl.h>

#include "font.h"
#include "game.h"
#include "util_format.h"
#include "util_texture.h"

void Game::load_resources()
{
    // The first missing file ends the program, so this order decides which
    // one is reported.
    g_font->load(data_dir + "/kzw.ttf");
    const std::string images = data_dir + "/images/";
    // Each colour owns BALL_FRAME_COUNT consecutive slots: colour 1, frame 2 goes to TEX_BALL +
    // BALL_FRAME_COUNT + 2, from the file named by that colour with "_v_2.png".
    for (unsigned c = 0; c < BALL_COLOR_COUNT; ++c)
        for (unsigned f = 0; f < BALL_FRAME_COUNT; ++f)
            load_texture(&g_textures[TEX_BALL + c * BALL_FRAME_COUNT + f],
                         images + k_ball_color_names[c] + "_v_" + format_number(f) + ".png", false);

    struct Named {
        int slot;
        const char* file;
    };
    static const Named k_before_rockets[] = {
        {TEX_HIGHLIGHT, "highlight_v_0.png"},
        {TEX_EARTH, "earth_v_0.png"},
        {TEX_MOON, "moon_v_0.png"},
        {TEX_MARS, "mars_v_0.png"},
        {TEX_JUPITER, "jupiter_v_0.png"},
        {TEX_CLOUDS, "clouds_v_0.png"},
        {TEX_BLACK_BALL, "black_ball.png"},
        {TEX_HAZE, "haze.png"},
        {TEX_BLACK_HOLE, "black_hole.png"},
        {TEX_WHITE_HOLE, "white_hole.png"},
        {TEX_PATH, "path.png"},
        {TEX_ARROW, "arrow.png"},
        {TEX_SHIP, "ship.png"},
    };
    for (const Named& named : k_before_rockets)
        load_texture(&g_textures[named.slot], images + named.file, false);

    for (unsigned i = 0; i < 2; ++i)
        load_texture(&g_textures[TEX_ROCKET + i], images + "rocket_" + format_number(i) + ".png",
                     false);

    static const Named k_after_rockets[] = {
        {TEX_EXPLOSION, "explosion.png"},
        {TEX_ROCK, "rock.png"},
        {TEX_STAR_FIELD, "star_field.jpg"},
        {TEX_STAR, "star.png"},
        {TEX_LOGO, "brinmoor.png"},
        {TEX_HS_SELECTED, "hs_selected.png"},
        {TEX_ALIEN, "alien.png"},
        {TEX_NAME_BUTTON, "name_button.png"},
        {TEX_BUTTON_SMALL, "button_small.png"},
    };
    // The last argument is true for the star field only.
    for (const Named& named : k_after_rockets)
        load_texture(&g_textures[named.slot], images + named.file, named.slot == TEX_STAR_FIELD);

    // Burst files count from 1, not 0; broken_slot maps colour and number to the slot.
    for (unsigned c = 0; c < BALL_COLOR_COUNT; ++c)
        for (unsigned n = 1; n <= BURST_FRAME_COUNT; ++n)
            load_texture(&g_textures[broken_slot(c, n)],
                         images + "broken_" + k_ball_color_names[c] + "_" + format_number(n) +
                             ".png",
                         false);

    load_texture(&g_textures[TEX_MOUSE], images + "mouse.png", false);
    load_texture(&g_textures[TEX_MOUSE_LEFT], images + "mouse_left.png", false);
    load_texture(&g_textures[TEX_MOUSE_RIGHT], images + "mouse_right.png", false);
}

void Game::set_display_mode(unsigned width, unsigned height, bool fullscreen)
{
    for (int slot = 0; slot < TEXTURE_COUNT; ++slot)
        glDeleteTextures(1, &g_textures[slot]);
    g_font->release();
    screen.set_mode(width, height, fullscreen);
    // Runs after set_mode, so the slots and the font are filled anew under the new mode.
    load_resources();
}
