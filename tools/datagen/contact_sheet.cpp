// One picture of the generated images on the game's background colour:
// the five ball kinds in colour and in grey (also at the size they have in
// play), their rolling frames and bursts, the planets, every other image,
// and a mock of the play screen over the zoomed menu scene.
// Usage: contact_sheet DATA_DIR OUT.png
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "math.h"

// jpeglib needs FILE and size_t declared first.
#include <jpeglib.h>

namespace {

// File name stems of the five ball kinds, indexed by kind number 0..4 in every ball and burst name
// below.
const char* const k_kinds[5] = {"flat_blue", "flat_green", "bumpy_blue", "bumpy_red",
                                "bumpy_green"};
// Dark purple-black fill for the whole sheet, as red, green and blue.
const double k_background[3] = {0.02, 0, 0.02};

// Directory prefix for every image name, ending in a slash; main sets it before anything is
// loaded.
std::string g_images;
// Cache of decoded images by name: each file is read once, shared by every draw, and destroyed at
// the end of main.
std::map<std::string, cairo_surface_t*> g_loaded;

// Decodes a JPEG into a cairo RGB24 surface, or returns null when the file cannot be opened.
cairo_surface_t* load_jpeg(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    jpeg_decompress_struct jpeg;
    jpeg_error_mgr errors;
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&jpeg);
    jpeg_stdio_src(&jpeg, file);
    jpeg_read_header(&jpeg, TRUE);
    // Forcing RGB output gives three bytes per pixel even for a greyscale JPEG, which the row copy
    // below relies on.
    jpeg.out_color_space = JCS_RGB;
    jpeg_start_decompress(&jpeg);
    const int w = int(jpeg.output_width), h = int(jpeg.output_height);
    // RGB24 stores each pixel as one native-endian 32-bit word with red in bits 16..23; cairo
    // ignores the top byte, which is set to 0xFF anyway.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> row(size_t(w) * 3);
    while (jpeg.output_scanline < jpeg.output_height) {
        const int y = int(jpeg.output_scanline);
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&jpeg, rows, 1);
        for (int x = 0; x < w; ++x) {
            // Each decoded scanline is repacked from three bytes per pixel into the surface's row
            // at the current output line.
            uint32_t* p = reinterpret_cast<uint32_t*>(data + y * stride) + x;
            *p = 0xFF000000u | (uint32_t(row[x * 3]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) |
                 row[x * 3 + 2];
        }
    }
    // The pixels were written directly, so cairo must be told the surface changed before it is
    // drawn from.
    cairo_surface_mark_dirty(surface);
    jpeg_finish_decompress(&jpeg);
    jpeg_destroy_decompress(&jpeg);
    std::fclose(file);
    return surface;
}

// Returns the cached surface for a file name, loading it on first use: names ending in .jpg go
// through load_jpeg, all others are read as PNG. A missing or broken file ends the program with
// status 1, so callers never get a null surface.
cairo_surface_t* image(const std::string& name)
{
    auto found = g_loaded.find(name);
    if (found != g_loaded.end())
        return found->second;
    const std::string path = g_images + name;
    // The length check keeps substr in range for names of four characters or fewer, which are then
    // read as PNG.
    cairo_surface_t* surface = name.size() > 4 && name.substr(name.size() - 4) == ".jpg"
                                   ? load_jpeg(path)
                                   : cairo_image_surface_create_from_png(path.c_str());
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "contact_sheet: cannot read %s\n", path.c_str());
        std::exit(1);
    }
    g_loaded[name] = surface;
    return surface;
}

// Draws an image into the box (x, y, w, h), turned by `angle` about its
// centre, at an alpha, tinted by multiplying with a colour.
void draw(cairo_t* cr, const std::string& name, double x, double y, double w, double h,
          double alpha = 1, double angle = 0, const double* tint = nullptr)
{
    // The transform runs right to left on image pixels: scale them to the box, move the box's
    // centre to the origin, rotate there, then move it to the box's centre on the sheet. A
    // 128-pixel image drawn into a 64-wide box is scaled by 0.5.
    cairo_surface_t* s = image(name);
    const double iw = cairo_image_surface_get_width(s), ih = cairo_image_surface_get_height(s);
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, angle);
    cairo_translate(cr, -w / 2, -h / 2);
    cairo_scale(cr, w / iw, h / ih);
    if (tint) {
        // Multiply: draw the tint through the image's alpha, then the image
        // darkened by the tint's complement is close enough for a preview.
        cairo_push_group(cr);
        // The group is built in three steps: paint the image, multiply it by the flat tint colour,
        // then keep only where the image has alpha. The DEST_IN step stops the multiply from
        // filling the transparent parts of the box with the tint.
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
        cairo_set_source_rgb(cr, tint[0], tint[1], tint[2]);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_pop_group_to_source(cr);
    } else {
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    }
    // Either source, the plain image or the tinted group, is painted once at the requested alpha
    // inside the saved and restored state.
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// A white text with a black drop shadow centred on (cx, cy), about h tall,
// as the menu writes its labels and buttons.
void menu_text(cairo_t* cr, double cx, double cy, double h, const std::string& text)
{
    cairo_save(cr);
    cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, h);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // The text is centred horizontally by half its advance; putting the baseline 0.35 h below cy
    // centres it roughly vertically.
    const double x = cx - ext.x_advance / 2, y = cy + 0.35 * h;
    // The black copy is offset 6% of the height right and down and drawn first, so the white text
    // lies on top of it.
    const double shadow = 0.06 * h;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, x + shadow, y + shadow);
    cairo_show_text(cr, text.c_str());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

// Small caption text; font and colour stay set on the context afterwards, and later drawing sets
// its own source.
void label(cairo_t* cr, double x, double y, const std::string& text)
{
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 15);
    cairo_set_source_rgba(cr, 0.8, 0.75, 0.9, 0.9);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

std::string ball(int kind, int frame)
{
    // Kind 2, frame 5 gives "bumpy_blue_v_5.png".
    return std::string(k_kinds[kind]) + "_v_" + std::to_string(frame) + ".png";
}

// A ball with its shine, as the game draws it.
void draw_ball(cairo_t* cr, int kind, int frame, double cx, double cy, double r, double angle)
{
    draw(cr, ball(kind, frame), cx - r, cy - r, 2 * r, 2 * r, 1, angle);
    // The shine is drawn at half strength and never rotated, so it stays at the upper left
    // whatever angle the ball below has.
    draw(cr, "highlight_v_0.png", cx - r, cy - r, 2 * r, 2 * r, 0.5);
}

// Turns a region of the sheet grey by its luma.
void to_grey(cairo_surface_t* sheet, int x0, int y0, int w, int h)
{
    // Works on the pixel words directly: flush first so earlier drawing is in memory, and mark
    // dirty afterwards so cairo rereads the changed bytes. The region must lie inside the sheet.
    cairo_surface_flush(sheet);
    unsigned char* data = cairo_image_surface_get_data(sheet);
    const int stride = cairo_image_surface_get_stride(sheet);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            uint32_t* p = reinterpret_cast<uint32_t*>(data + y * stride) + x;
            const double r = (*p >> 16) & 0xFF, g = (*p >> 8) & 0xFF, b = *p & 0xFF;
            // Luma with 0.299, 0.587 and 0.114 weights, rounded by adding 0.5: pure red 255
            // becomes 76.
            const uint32_t l = uint32_t(0.299 * r + 0.587 * g + 0.114 * b + 0.5);
            *p = (*p & 0xFF000000u) | (l << 16) | (l << 8) | l;
        }
    cairo_surface_mark_dirty(sheet);
}

// The play screen as the game will show it, in a 1024 x 768 box: the menu
// scene zoomed five times on the earth as the backdrop, a track with its
// arrows, chains of balls, the holes, the ship and the head-up band.
void mock_play(cairo_t* cr, double ox, double oy)
{
    // Unit coordinates span the box's height: x runs 0..4/3 and y 0..1, and py flips y so that y =
    // 1 is the box's top edge.
    const double unit = 768;
    auto px = [&](double x) { return ox + x * unit; };
    auto py = [&](double y) { return oy + (1 - y) * unit; };
    cairo_save(cr);
    cairo_rectangle(cr, ox, oy, 4.0 / 3 * unit, unit);
    // Clipped to the 4:3 box so the zoomed backdrop does not spill over the rest of the sheet.
    cairo_clip(cr);
    // Scene at zoom 5 on the normal planet (0.25, 0.55), radius 0.13.
    const double zoom = 5, sx = 0.25, sy = 0.55;
    // Maps a menu-scene point so that the zoom centre (sx, sy) lands at the box's centre (2/3,
    // 0.5), with distances stretched five times.
    auto scene_x = [&](double x) { return px(2.0 / 3 + zoom * (x - sx)); };
    auto scene_y = [&](double y) { return py(0.5 + zoom * (y - sy)); };
    // The star field covers the scene's whole 4:3 field, 0..4/3 by 0..1, scaled by the zoom; the
    // clip keeps only the part around the planet.
    draw(cr, "star_field.jpg", scene_x(0), scene_y(1), zoom * 4.0 / 3 * unit, zoom * unit);
    const double r = 0.13 * zoom * unit;
    const double cx = scene_x(sx), cy = scene_y(sy);
    draw(cr, "black_ball.png", cx - r, cy - r, 2 * r, 2 * r);
    const double tint[3] = {0.453125, 0.8359375, 0.99609375};
    // The haze extends 4/3 of the planet's radius and is multiplied by the tint colour before
    // being painted at 0.9 alpha.
    draw(cr, "haze.png", cx - r * 4 / 3, cy - r * 4 / 3, r * 8 / 3, r * 8 / 3, 0.9, 0, tint);
    draw(cr, "earth_v_0.png", cx - r, cy - r, 2 * r, 2 * r, 0.9);
    const double rc = 0.133 * zoom * unit;
    // The cloud layer is drawn slightly larger than the planet (0.133 against 0.13) so it sits
    // just outside the surface.
    draw(cr, "clouds_v_0.png", cx - rc, cy - rc, 2 * rc, 2 * rc);

    // A winding track.
    std::vector<double> xs, ys;
    // 401 samples of the track's centre line in unit coordinates, from near the left edge to past
    // x = 1.17.
    for (int i = 0; i <= 400; ++i) {
        const double t = i / 400.0;
        xs.push_back(0.12 + 1.05 * t + 0.04 * std::sin(t * 9));
        ys.push_back(0.55 + 0.25 * std::sin(t * 7.5) * (1 - 0.3 * t));
    }
    // s holds the cumulative arc length along the samples, so s.back() is the track's total
    // length.
    std::vector<double> s(xs.size(), 0);
    for (size_t i = 1; i < xs.size(); ++i)
        s[i] = s[i - 1] + std::hypot(xs[i] - xs[i - 1], ys[i] - ys[i - 1]);
    const double length = s.back();
    // The strips as many small slices, each a slice of the repeating image.
    for (int strip = 0; strip < 2; ++strip) {
        const std::string name = strip == 0 ? "path.png" : "arrow.png";
        cairo_surface_t* tex = image(name);
        const double tw = cairo_image_surface_get_width(tex),
                     th = cairo_image_surface_get_height(tex);
        // The path image repeats 50 times over the full track and the arrow image 100 times.
        const double repeats = strip == 0 ? 50 : 100;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            // u0 and u1 are the slice's start and end measured in texture repeats along the track.
            const double u0 = s[i] * repeats / length, u1 = s[i + 1] * repeats / length;
            // The y difference is negated because py turns the unit y axis downwards on the sheet.
            const double angle = std::atan2(-(ys[i + 1] - ys[i]), xs[i + 1] - xs[i]);
            const double seg = (s[i + 1] - s[i]) * unit, width = 0.02 * unit;
            cairo_save(cr);
            cairo_translate(cr, px(xs[i]), py(ys[i]));
            cairo_rotate(cr, angle);
            // Each slice is clipped 0.6 pixel longer than the segment so neighbouring slices
            // overlap and leave no hairline gap.
            cairo_rectangle(cr, 0, -width / 2, seg + 0.6, width);
            cairo_clip(cr);
            // The fractional part of u0 shifts the texture so that each slice continues the
            // pattern where the previous one ended.
            const double frac = u0 - std::floor(u0);
            // Stretches the u1 - u0 repeats that this slice covers, each tw pixels wide, over the
            // segment's seg pixels.
            const double scale_x = seg / ((u1 - u0) * tw);
            cairo_scale(cr, scale_x, width / th);
            cairo_set_source_surface(cr, tex, -frac * tw, -th / 2);
            // Repeat extend lets the slice run past the texture's edge into the next copy of the
            // image.
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint_with_alpha(cr, strip == 0 ? 1 : 0.5);
            cairo_restore(cr);
        }
    }
    draw(cr, "white_hole.png", px(xs.front()) - 0.08 * unit, py(ys.front()) - 0.08 * unit,
         0.16 * unit, 0.16 * unit, 1, 0.6);
    draw(cr, "black_hole.png", px(xs.back()) - 0.08 * unit, py(ys.back()) - 0.08 * unit,
         0.16 * unit, 0.16 * unit, 1, 1.3);
    // A chain of balls.
    const int colours[] = {0, 0, 1, 3, 3, 3, 2, 4, 4, 1, 0, 2, 2, 4, 3, 1, 1, 0, 4, 2};
    // k only moves forward: the balls are placed in order of increasing distance along the track,
    // so each search resumes where the last stopped.
    size_t k = 0;
    for (int b = 0; b < 20; ++b) {
        // The spacing of 0.08 is two radii of 0.04, so neighbouring balls touch along the track.
        const double d = 0.25 + b * 0.08;
        while (k + 1 < s.size() && s[k] < d)
            ++k;
        // k is at least 1 here, since every d is at least 0.25 while s[0] is 0, so k - 1 is a
        // valid sample.
        const double dx = xs[k] - xs[k - 1], dy = ys[k] - ys[k - 1];
        // Turns the ball so its image's top points along the direction of travel: a track heading
        // right gives pi/2, a quarter turn clockwise on screen.
        const double angle = k_pi / 2 - std::atan2(dy, dx);
        // The distance in radii is the angle rolled; the pattern repeats after pi, so it is
        // wrapped by pi and spread over the 50 frames. The first ball, d = 0.25, has rolled 6.25
        // rad, wraps to 3.108 and shows frame 49; the final % 50 guards against rounding up to 50.
        const int frame = int(std::fmod(d / 0.04, k_pi) * 50 / k_pi) % 50;
        draw_ball(cr, colours[b], frame, px(xs[k]), py(ys[k]), 0.04 * unit, angle);
    }
    // The ship with its two balls.
    const double ship_x = 0.7;
    // The two balls are drawn before the ship so the ship's image lies over them.
    draw_ball(cr, 3, 0, px(ship_x), py(0.13), 0.04 * unit, 0);
    draw_ball(cr, 1, 0, px(ship_x), py(0.03), 0.02 * unit, 0);
    draw(cr, "ship.png", px(ship_x) - 0.14 * unit, py(0.05) - 0.14 * unit, 0.28 * unit,
         0.28 * unit);
    // A shot on its way.
    draw_ball(cr, 4, 0, px(0.5), py(0.4), 0.04 * unit, 0);
    // A burst.
    draw(cr, "broken_bumpy_blue_4.png", px(1.0) - 0.16 * unit, py(0.25) - 0.16 * unit, 0.32 * unit,
         0.32 * unit);
    // The head-up band, the rocket and the home planet.
    cairo_rectangle(cr, px(0), py(1), 4.0 / 3 * unit, 0.1 * unit);
    // One translucent black fill serves the top band and, since the source stays set, the
    // lower-left box filled next.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_fill(cr);
    cairo_rectangle(cr, px(0), py(0.1), 0.3 * unit, 0.1 * unit);
    cairo_fill(cr);
    draw(cr, "rocket_0.png", px(0.45) - 0.04 * unit, py(0.95) - 0.04 * unit, 0.08 * unit,
         0.08 * unit);
    draw(cr, "haze.png", px(1.16) - 0.0533 * unit, py(0.95) - 0.0533 * unit, 0.1067 * unit,
         0.1067 * unit, 0.8);
    draw(cr, "earth_v_0.png", px(1.16) - 0.04 * unit, py(0.95) - 0.04 * unit, 0.08 * unit,
         0.08 * unit);
    cairo_restore(cr);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR OUT.png\n", argv[0]);
        return 2;
    }
    // Every image name used below is read from DATA_DIR/images/.
    g_images = std::string(argv[1]) + "/images/";
    const int width = 2200, height = 3200;
    // The sheet has no alpha channel; it is first painted with the background colour.
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, k_background[0], k_background[1], k_background[2]);
    cairo_paint(cr);

    // The five kinds, large and at play size, in colour and in grey.
    label(cr, 20, 30, "ball kinds (colour | grey), then at radius 24 px");
    for (int kind = 0; kind < 5; ++kind) {
        // The first row shows the five kinds at radius 64, 136 pixels apart; the second copy of
        // the row starts at x = 804 and is greyed below. The small balls use frame 12 at radius
        // 24.
        draw_ball(cr, kind, 0, 84 + kind * 136, 110, 64, 0);
        draw_ball(cr, kind, 0, 804 + kind * 136, 110, 64, 0);
        draw_ball(cr, kind, 12, 1530 + kind * 56, 80, 24, 0);
        draw_ball(cr, kind, 12, 1530 + kind * 56, 140, 24, 0);
    }
    // Greys the second row: its balls span x 740..1412 and y 46..174, inside the 730..1420 by
    // 40..180 region.
    to_grey(sheet, 730, 40, 690, 140);
    // Greys only the lower small row, whose balls span about x 1506..1778 and y 116..164.
    to_grey(sheet, 1500, 112, 290, 60);

    // Rolling frames: every fifth frame and the last, per kind.
    label(cr, 20, 215, "frames 0, 5, ... 45, 49 (the pattern rolls towards the top)");
    // Every fifth frame up to 45, plus frame 49, the last before the roll returns to frame 0.
    const int frames[] = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 49};
    for (int kind = 0; kind < 5; ++kind)
        for (int i = 0; i < 11; ++i)
            draw(cr, ball(kind, frames[i]), 20 + i * 72, 230 + kind * 72, 64, 64);
    // Bursts.
    label(cr, 830, 215, "bursts 1..9");
    for (int kind = 0; kind < 5; ++kind)
        for (int n = 1; n <= 9; ++n)
            draw(cr, "broken_" + std::string(k_kinds[kind]) + "_" + std::to_string(n) + ".png",
                 830 + (n - 1) * 148, 222 + kind * 76, 76 * 1.0, 76 * 1.0);

    // Planets and their companions.
    label(cr, 20, 620,
          "earth + clouds, earth, clouds, moon, mars, jupiter, rock, black ball, haze");
    const char* planets[] = {"earth_v_0.png",   "clouds_v_0.png", "moon_v_0.png",   "mars_v_0.png",
                             "jupiter_v_0.png", "rock.png",       "black_ball.png", "haze.png"};
    // The earth is assembled as in play: haze under it, then the surface, then clouds drawn 184
    // wide for the 180-wide earth, the same 0.133 to 0.13 ratio as in the mock.
    draw(cr, "haze.png", 20 - 10, 640 - 10, 240 + 20, 240 + 20, 0.9);
    draw(cr, "earth_v_0.png", 20 + 30, 640 + 30, 180, 180);
    draw(cr, "clouds_v_0.png", 20 + 28, 640 + 28, 184, 184);
    for (int i = 0; i < 8; ++i)
        draw(cr, planets[i], 270 + i * 240, 640, 230, 230);

    // Everything else.
    label(cr, 20, 910,
          "highlight, white hole, black hole, explosion, star, rocket 0/1, ship "
          "(empty, loaded), logo, alien");
    draw(cr, "highlight_v_0.png", 20, 930, 128, 128);
    draw(cr, "white_hole.png", 160, 930, 160, 160);
    draw(cr, "black_hole.png", 330, 930, 160, 160);
    draw(cr, "explosion.png", 500, 930, 160, 160);
    draw(cr, "star.png", 670, 930, 128, 128);
    draw(cr, "rocket_0.png", 810, 930, 128, 128);
    draw(cr, "rocket_1.png", 950, 930, 128, 128);
    draw(cr, "ship.png", 1090, 930, 256, 256);
    // The loaded ship repeats the mock's layout scaled to a 256 box: a 0.04-unit ball in a
    // 0.28-unit ship gives radius 36.6, and its 0.08-unit offset above the ship's centre gives
    // 73.2. The balls are drawn first so the ship covers them.
    draw_ball(cr, 3, 0, 1356 + 128, 930 + 128 - 73.2, 36.6, 0);
    draw_ball(cr, 1, 0, 1356 + 128, 930 + 128 + 18.2, 18.2, 0);
    draw(cr, "ship.png", 1356, 930, 256, 256);
    draw(cr, "brinmoor.png", 1630, 930, 256, 256);
    draw(cr, "alien.png", 1900, 930, 256, 256);

    label(cr, 20, 1220,
          "path x4 (tiled), arrow x4, high-score bar (tinted), name row, small "
          "button, mice");
    for (int i = 0; i < 4; ++i) {
        draw(cr, "path.png", 20 + i * 128, 1240, 128, 64);
        draw(cr, "arrow.png", 20 + i * 128, 1320, 128, 64);
    }
    // Tint colours multiplied into the bar image, as red, green and blue.
    const double yellow[3] = {1, 1, 0}, magenta[3] = {1, 0, 1};
    draw(cr, "hs_selected.png", 560, 1240, 512, 64, 0.6, 0, yellow);
    draw(cr, "hs_selected.png", 560, 1320, 512, 64, 0.6, 0, magenta);
    draw(cr, "name_button.png", 1090, 1240, 256, 64);
    draw(cr, "button_small.png", 1360, 1240, 64, 64);
    draw(cr, "mouse.png", 1440, 1240, 128, 128);
    draw(cr, "mouse_left.png", 1580, 1240, 128, 128);
    draw(cr, "mouse_right.png", 1720, 1240, 128, 128);

    label(cr, 20, 1420, "star field (as stretched over the 4:3 field)");
    draw(cr, "star_field.jpg", 20, 1440, 1024, 768);
    label(cr, 1080, 1420, "play screen mock (backdrop: the menu zoomed 5x on the earth)");
    mock_play(cr, 1080, 1440);
    // The menu's home view, roughly.
    label(cr, 20, 2240, "menu home view mock (with the alien's name and buttons)");
    {
        // The same unit mapping as in mock_play, for a second 4:3 box below the star field.
        const double unit = 768, ox = 20, oy = 2260;
        auto px = [&](double x) { return ox + x * unit; };
        auto py = [&](double y) { return oy + (1 - y) * unit; };
        draw(cr, "star_field.jpg", px(0), py(1), 4.0 / 3 * unit, unit);
        struct Planet {
            const char* name;
            double x, y, r, tint[3];
        };
        // Each planet has a centre, a radius in units and the colour its haze is tinted with.
        const Planet list[] = {{"moon_v_0.png", 0.45, 0.75, 0.075, {1, 1, 1}},
                               {"mars_v_0.png", 1.05, 0.25, 0.1, {0.902, 0.727, 0.727}},
                               {"jupiter_v_0.png", 1.0, 0.65, 0.15, {0.906, 0.754, 0.535}},
                               {"earth_v_0.png", 0.25, 0.55, 0.13, {0.453, 0.836, 0.996}}};
        // Drawn in layers over all planets in turn: dark discs first, then every tinted haze, then
        // every planet's surface over them.
        for (const Planet& p : list)
            draw(cr, "black_ball.png", px(p.x - p.r), py(p.y + p.r), 2 * p.r * unit,
                 2 * p.r * unit);
        for (const Planet& p : list)
            draw(cr, "haze.png", px(p.x - p.r * 4 / 3), py(p.y + p.r * 4 / 3), p.r * 8 / 3 * unit,
                 p.r * 8 / 3 * unit, 0.9, 0, p.tint);
        for (const Planet& p : list)
            draw(cr, p.name, px(p.x - p.r), py(p.y + p.r), 2 * p.r * unit, 2 * p.r * unit, 0.9);
        draw(cr, "clouds_v_0.png", px(0.25 - 0.133), py(0.55 + 0.133), 0.266 * unit, 0.266 * unit);
        draw(cr, "alien.png", px(0.3), py(0.35), 0.3 * unit, 0.3 * unit);
        // The player's name and the two buttons the menu writes on it.
        menu_text(cr, px(0.45), py(0.05 + 0.62 * 0.3), 0.03 * unit, "Player1");
        menu_text(cr, px(0.45), py(0.05 + 0.425 * 0.3), 0.03 * unit, "Change");
        menu_text(cr, px(0.45), py(0.05 + 0.1 * 0.3), 0.03 * unit, "Options");
        // Seeded with a constant, so the scattered stars sit at the same places in every run.
        Rng rng(5);
        for (int i = 0; i < 50; ++i) {
            const double x = rng.range(0, 4.0 / 3), y = rng.uniform(), h = rng.range(0.004, 0.01);
            draw(cr, "star.png", px(x - h), py(y + h), 2 * h * unit, 2 * h * unit, 1,
                 rng.range(0, 6));
        }
    }
    // The context is released before the sheet is written, and the cached images are freed only
    // after the last draw.
    cairo_destroy(cr);
    cairo_surface_write_to_png(sheet, argv[2]);
    cairo_surface_destroy(sheet);
    for (auto& entry : g_loaded)
        cairo_surface_destroy(entry.second);
    std::printf("contact_sheet: wrote %s\n", argv[2]);
    return 0;
}
