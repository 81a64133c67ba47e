// Image files and a stand-in data folder that the drawing tests make
// themselves, and a look-up of reporting lines in the game's sources.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
};
bool operator==(const Rgba& x, const Rgba& y);
std::ostream& operator<<(std::ostream& out, const Rgba& c);

// The layouts a PNG file can store its pixels in. Grey kinds take the red
// channel as the grey value; a palette keeps the alpha of its colours. Grey
// and rgb write a transparent colour (tRNS) when every pixel is opaque or
// has alpha 0 and some have 0: those all of one colour, no opaque one of it.
enum class PngKind { palette, grey, grey_alpha, rgb, rgba };

// Writes width x height pixels (top row first) in the kind's layout, with
// depth bits per sample: 8, 16, or 1, 2 or 4 for grey and palette (grey
// values are taken at that depth's steps, 255 / (2^depth - 1)).
void write_png(const std::string& path, int width, int height, const std::vector<Rgba>& pixels,
               PngKind kind, int depth = 8);
// A baseline three-channel JPEG at full quality.
void write_jpeg(const std::string& path, int width, int height, const std::vector<Rgba>& pixels);

// Every image of the game with its slot, as the texture table lists them.
std::vector<std::pair<int, std::string>> game_image_files();
// The one colour of the stand-in image of a slot; no two slots share one.
Rgba slot_color(int slot);
// A data folder at dir (made if missing): images/ with a 2x2 image of
// slot_color for every file of game_image_files(), and a copy of a Debian
// font as kzw.ttf. No sounds.
void write_fake_game_data(const std::string& dir);

// The Debian font the tests draw text with.
extern const std::string k_test_font;

// A texture of the pixels (top row first) with linear filtering, made
// without the game's loader.
GLuint make_texture(int width, int height, const std::vector<Rgba>& pixels);
// Reads back level 0 of a texture as RGBA, top row first.
std::vector<Rgba> read_texture(GLuint name, int* width, int* height);
// True when the name is a texture object of the current context.
bool is_texture(GLuint name);

// The line of src/<file> that holds text (the reporting statement of a log
// entry); 0 when none does.
int source_line(const std::string& file, const std::string& text);
