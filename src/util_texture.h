// The texture table: every image of the game, by fixed slot.
#pragma once

#include <GL/gl.h>

#include <string>

constexpr int TEXTURE_COUNT = 322;

// The five ball colours, in the order of their slots and file names.
constexpr int BALL_COLOR_COUNT = 5;
constexpr int BALL_FRAME_COUNT = 50;
constexpr int BURST_FRAME_COUNT = 9;
extern const char* const k_ball_color_names[BALL_COLOR_COUNT];

enum TextureSlot {
    TEX_BALL = 0,  // colour c, frame f at c * 50 + f
    TEX_EARTH = 250,
    TEX_MOON = 251,
    TEX_MARS = 252,
    TEX_JUPITER = 253,
    TEX_BLACK_BALL = 254,
    TEX_HAZE = 255,
    TEX_CLOUDS = 256,
    TEX_PATH = 257,
    TEX_ARROW = 258,
    TEX_BLACK_HOLE = 259,
    TEX_WHITE_HOLE = 260,
    TEX_HIGHLIGHT = 261,
    TEX_SHIP = 262,
    TEX_ROCKET = 263,  // frames 0 and 1 at 263 and 264
    TEX_EXPLOSION = 265,
    TEX_ROCK = 266,
    TEX_STAR_FIELD = 267,
    TEX_STAR = 268,
    TEX_LOGO = 269,
    TEX_HS_SELECTED = 270,
    TEX_ALIEN = 271,
    TEX_NAME_BUTTON = 272,
    TEX_BUTTON_SMALL = 273,
    TEX_BROKEN = 274,  // colour c, burst frame n (1..9) at 274 + 9 c + n - 1
    TEX_MOUSE = 319,
    TEX_MOUSE_LEFT = 320,
    TEX_MOUSE_RIGHT = 321,
};

// The slot of burst picture n (1..9) of colour c.
constexpr int broken_slot(unsigned color, unsigned n)
{
    return TEX_BROKEN + 9 * color + n - 1;
}

// The 322 texture names, filled by Game::load_resources.
extern GLuint* g_textures;

// Loads the image file into a new texture (linear filtering, repeat wrap, no
// mipmaps) and writes its name to *out. RGBA, or RGB when rgb is set; every
// layout the decoder hands over is converted to it. An image that cannot be
// decoded, or whose pixels the decoder cannot give right (a 16-bit colour
// PNG with a transparent colour, into an RGBA slot), is fatal.
void load_texture(GLuint* out, const std::string& path, bool rgb);
