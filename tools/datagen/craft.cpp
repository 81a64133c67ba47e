// Drawn figures: the player's ship, the rocket, the alien that stands for
// the player and the maker's emblem.
#include <string>

#include "canvas.h"
#include "jobs.h"

namespace {

// The ship's layout, in pixels of its 256-pixel picture (y down): the
// loaded ball sits in the cradle 0.286 of the width above the centre
// (radius 0.143), the waiting ball behind the window 0.071 below it (radius
// 0.071). Everything opaque stays above 0.15 of the width below the centre:
// the lowest third is left to a faint glow under the engines.
constexpr double k_ship_size = 256, k_ship_cx = k_ship_size / 2;
constexpr double k_loaded_y = k_ship_cx - 0.286 * k_ship_size, k_loaded_r = 0.143 * k_ship_size;
constexpr double k_waiting_y = k_ship_cx + 0.071 * k_ship_size, k_waiting_r = 0.071 * k_ship_size;
// The window's frame, which is also the hull's tail.
constexpr double k_window_glass = k_waiting_r + 0.5, k_window_frame = k_waiting_r + 3;
// The engines, one on each side of the window.
constexpr double k_engine_dx = 49, k_engine_top = 106, k_engine_bottom = 150, k_engine_w = 20;

// The hull's outline, symmetric about x = cx: two prongs at the nose around
// the cradle, widest beside it, then narrowing to a tail that hugs the
// window's frame.
void hull_outline(cairo_t* cr, double cx)
{
    // The outline's stroke ends where the frame does.
    const double tail = k_waiting_y + k_window_frame - 1.5;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, 32);
    cairo_line_to(cr, cx + 38, 32);
    cairo_curve_to(cr, cx + 49, 31, cx + 55, 36, cx + 56, 48);
    cairo_curve_to(cr, cx + 59, 84, cx + 56, 118, cx + 44, 140);
    cairo_curve_to(cr, cx + 34, 158, cx + 18, tail, cx, tail);
    cairo_curve_to(cr, cx - 18, tail, cx - 34, 158, cx - 44, 140);
    cairo_curve_to(cr, cx - 56, 118, cx - 59, 84, cx - 56, 48);
    cairo_curve_to(cr, cx - 55, 36, cx - 49, 31, cx - 38, 32);
    cairo_close_path(cr);
}

// A short wing swept up and out from the hull's side, its tip level with
// the cradle.
void wing(cairo_t* cr, double cx, double side)
{
    cairo_new_path(cr);
    cairo_move_to(cr, cx + side * 48, 92);
    cairo_curve_to(cr, cx + side * 70, 92, cx + side * 88, 84, cx + side * 97, 66);
    cairo_curve_to(cr, cx + side * 101, 58, cx + side * 109, 58, cx + side * 110, 68);
    cairo_curve_to(cr, cx + side * 112, 96, cx + side * 96, 126, cx + side * 46, 146);
    cairo_close_path(cr);
}

// A glow as a filled disc whose gradient fades to nothing at its rim.
void glow(cairo_t* cr, double x, double y, double r, V3 core, V3 colour, double alpha)
{
    cairo_pattern_t* light = cairo_pattern_create_radial(x, y, 0, x, y, r);
    add_stop(light, 0, core, alpha);
    add_stop(light, 0.35, colour, alpha * 0.8);
    add_stop(light, 1, colour, 0);
    cairo_set_source(cr, light);
    cairo_arc(cr, x, y, r, 0, 2 * k_pi);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
}

// The ship from above, nose up. The game draws its two balls before it: an
// open cradle at the nose and a glass window let both show.
Image ship()
{
    const int size = int(k_ship_size);
    const double cx = k_ship_cx;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();

    // Under everything, a thin blue exhaust under each engine that fades
    // out within a few pixels of the lowest third.
    for (double side : {-1.0, 1.0}) {
        const double ex = cx + side * k_engine_dx, top = k_engine_bottom - 2, reach = 26;
        cairo_save(cr);
        cairo_translate(cr, ex, top);
        cairo_scale(cr, 6, reach);
        cairo_arc(cr, 0, 0, 1, 0, k_pi);
        cairo_restore(cr);
        cairo_pattern_t* trail = cairo_pattern_create_linear(0, top, 0, top + reach);
        add_stop(trail, 0, rgb255(200, 245, 255), 0.9);
        add_stop(trail, 0.3, rgb255(90, 190, 255), 0.45);
        add_stop(trail, 0.6, rgb255(60, 110, 255), 0.1);
        add_stop(trail, 1, rgb255(40, 80, 255), 0);
        cairo_set_source(cr, trail);
        cairo_fill(cr);
        cairo_pattern_destroy(trail);
    }
    // Wings.
    for (double side : {-1.0, 1.0}) {
        wing(cr, cx, side);
        cairo_pattern_t* paint =
            cairo_pattern_create_linear(cx + side * 48, 130, cx + side * 106, 62);
        add_stop(paint, 0, rgb255(120, 60, 200));
        add_stop(paint, 0.6, rgb255(70, 30, 150));
        add_stop(paint, 1, rgb255(230, 60, 200));
        cairo_set_source(cr, paint);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(paint);
        set_rgba(cr, rgb255(220, 200, 255));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // A magenta stripe along the leading edge.
        cairo_move_to(cr, cx + side * 56, 99);
        cairo_curve_to(cr, cx + side * 74, 98, cx + side * 90, 88, cx + side * 99, 74);
        set_rgba(cr, rgb255(240, 60, 200), 0.9);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        // Wing-tip light.
        const V3 light = side < 0 ? rgb255(255, 60, 90) : rgb255(60, 255, 140);
        glow(cr, cx + side * 104, 67, 9, V3{1, 1, 1}, light, 1);
    }
    // Engines: silver pods along the hull's sides, each with a glowing
    // nozzle at its back.
    for (double side : {-1.0, 1.0}) {
        const double left = cx + side * k_engine_dx - k_engine_w / 2;
        rounded_rect(cr, left, k_engine_top, k_engine_w, k_engine_bottom - k_engine_top, 9);
        cairo_pattern_t* metal = cairo_pattern_create_linear(left, 0, left + k_engine_w, 0);
        add_stop(metal, 0, rgb255(90, 90, 120));
        add_stop(metal, 0.45, rgb255(215, 218, 238));
        add_stop(metal, 1, rgb255(70, 70, 100));
        cairo_set_source(cr, metal);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(metal);
        set_rgba(cr, rgb255(60, 50, 110));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        const double nx = cx + side * k_engine_dx, ny = k_engine_bottom - 5;
        cairo_save(cr);
        cairo_translate(cr, nx, ny);
        cairo_scale(cr, 7, 3.5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * k_pi);
        cairo_restore(cr);
        set_rgba(cr, rgb255(40, 40, 90));
        cairo_fill(cr);
        glow(cr, nx, ny + 1, 8, V3{1, 1, 1}, rgb255(120, 220, 255), 0.95);
    }
    // The hull: silver, darker to the sides.
    hull_outline(cr, cx);
    cairo_pattern_t* hull = cairo_pattern_create_linear(cx - 58, 0, cx + 58, 0);
    add_stop(hull, 0, rgb255(96, 96, 140));
    add_stop(hull, 0.3, rgb255(214, 218, 240));
    add_stop(hull, 0.5, rgb255(250, 250, 255));
    add_stop(hull, 0.7, rgb255(214, 218, 240));
    add_stop(hull, 1, rgb255(96, 96, 140));
    cairo_set_source(cr, hull);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(hull);
    set_rgba(cr, rgb255(60, 50, 110));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A polished gleam down the left flank.
    cairo_move_to(cr, cx - 47, 52);
    cairo_curve_to(cr, cx - 49, 80, cx - 47, 106, cx - 38, 128);
    set_rgba(cr, V3{1, 1, 1}, 0.55);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // A magenta chevron on the spine, between the cradle and the window,
    // pointing the way.
    cairo_move_to(cr, cx - 14, 117);
    cairo_line_to(cr, cx, 108);
    cairo_line_to(cr, cx + 14, 117);
    set_rgba(cr, rgb255(240, 60, 200));
    cairo_set_line_width(cr, 4.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);

    // The cradle: cut open, with a glowing rim inside the hull.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, cx, k_loaded_y, k_loaded_r + 4, 0, 2 * k_pi);
    cairo_fill(cr);
    cairo_arc(cr, cx, k_waiting_y, k_window_glass, 0, 2 * k_pi);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    const double start = -0.55, end = k_pi + 0.55;
    cairo_arc(cr, cx, k_loaded_y, k_loaded_r + 6, start, end);
    set_rgba(cr, rgb255(80, 230, 255), 0.35);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_arc(cr, cx, k_loaded_y, k_loaded_r + 5, start, end);
    set_rgba(cr, rgb255(190, 250, 255));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);

    // The window: tinted glass over the waiting ball, a gloss and a frame
    // that ends the hull.
    cairo_arc(cr, cx, k_waiting_y, k_window_glass, 0, 2 * k_pi);
    cairo_pattern_t* glass =
        cairo_pattern_create_radial(cx, k_waiting_y, 2, cx, k_waiting_y, k_window_glass);
    add_stop(glass, 0, rgb255(120, 220, 255), 0.12);
    add_stop(glass, 0.8, rgb255(80, 160, 255), 0.3);
    add_stop(glass, 1, rgb255(60, 120, 230), 0.6);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    cairo_arc(cr, cx, k_waiting_y, k_waiting_r - 2, k_pi * 1.05, k_pi * 1.45);
    set_rgba(cr, V3{1, 1, 1}, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double frame = (k_window_glass + k_window_frame) / 2;
    cairo_arc(cr, cx, k_waiting_y, frame, 0, 2 * k_pi);
    cairo_pattern_t* bezel =
        cairo_pattern_create_linear(0, k_waiting_y - frame, 0, k_waiting_y + frame);
    add_stop(bezel, 0, rgb255(110, 100, 165));
    add_stop(bezel, 1, rgb255(190, 180, 235));
    cairo_set_source(cr, bezel);
    cairo_set_line_width(cr, k_window_frame - k_window_glass);
    cairo_stroke(cr);
    cairo_pattern_destroy(bezel);
    return canvas.image();
}

// A small rocket flying to the right; its flame flickers between the two
// frames.
Image rocket(int frame)
{
    Canvas canvas(128, 128);
    cairo_t* cr = canvas.cr();
    const double y = 64;
    // Flame first, behind the tail.
    const double reach = frame == 0 ? 24 : 31, wobble = frame == 0 ? 3 : -3;
    cairo_move_to(cr, 36, y - 10);
    cairo_curve_to(cr, 26, y - 10 + wobble, 36 - reach * 0.6, y - 4, 36 - reach, y + wobble * 0.5);
    cairo_curve_to(cr, 36 - reach * 0.6, y + 4, 26, y + 10 + wobble, 36, y + 10);
    cairo_close_path(cr);
    cairo_pattern_t* flame = cairo_pattern_create_linear(36, 0, 36 - reach, 0);
    add_stop(flame, 0, rgb255(255, 255, 220));
    add_stop(flame, 0.35, rgb255(255, 200, 40));
    add_stop(flame, 0.75, rgb255(255, 90, 20), 0.8);
    add_stop(flame, 1, rgb255(255, 40, 0), 0);
    cairo_set_source(cr, flame);
    cairo_fill(cr);
    cairo_pattern_destroy(flame);
    // Fins.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 56, y + side * 12);
        cairo_curve_to(cr, 46, y + side * 18, 36, y + side * 28, 30, y + side * 32);
        cairo_line_to(cr, 36, y + side * 12);
        cairo_close_path(cr);
        set_rgba(cr, rgb255(230, 40, 90));
        cairo_fill_preserve(cr);
        set_rgba(cr, rgb255(120, 10, 50));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Body and nose.
    cairo_move_to(cr, 110, y);
    cairo_curve_to(cr, 100, y - 14, 84, y - 15, 70, y - 14);
    cairo_line_to(cr, 40, y - 12);
    cairo_curve_to(cr, 34, y - 12, 34, y + 12, 40, y + 12);
    cairo_line_to(cr, 70, y + 14);
    cairo_curve_to(cr, 84, y + 15, 100, y + 14, 110, y);
    cairo_close_path(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, y - 15, 0, y + 15);
    add_stop(body, 0, rgb255(255, 255, 255));
    add_stop(body, 0.5, rgb255(214, 216, 236));
    add_stop(body, 1, rgb255(120, 120, 160));
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    set_rgba(cr, rgb255(70, 60, 110));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The red nose cone.
    cairo_save(cr);
    cairo_move_to(cr, 110, y);
    cairo_curve_to(cr, 100, y - 14, 92, y - 15, 88, y - 15);
    cairo_line_to(cr, 88, y + 15);
    cairo_curve_to(cr, 92, y + 15, 100, y + 14, 110, y);
    cairo_close_path(cr);
    set_rgba(cr, rgb255(240, 50, 80));
    cairo_fill(cr);
    cairo_restore(cr);
    // Porthole.
    cairo_arc(cr, 72, y - 1, 6.5, 0, 2 * k_pi);
    set_rgba(cr, rgb255(60, 180, 255));
    cairo_fill_preserve(cr);
    set_rgba(cr, rgb255(60, 50, 100));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, 70, y - 3, 2, 0, 2 * k_pi);
    set_rgba(cr, V3{1, 1, 1}, 0.9);
    cairo_fill(cr);
    return canvas.image();
}

// The alien's sign: a rounded board of dark glass, 80% of the picture's
// width, from 3% to 71% of its height (y down here).
constexpr double k_sign_left = 51, k_sign_top = 150, k_sign_width = 410, k_sign_height = 348;
constexpr double k_sign_radius = 46;

void sign_outline(cairo_t* cr, double inset = 0)
{
    rounded_rect(cr, k_sign_left + inset, k_sign_top + inset, k_sign_width - 2 * inset,
                 k_sign_height - 2 * inset, k_sign_radius - inset);
}

// A faint line of light across the sign, fading out at both ends.
void sign_divider(cairo_t* cr, double cx, double y, double half)
{
    cairo_pattern_t* line = cairo_pattern_create_linear(cx - half, 0, cx + half, 0);
    add_stop(line, 0, rgb255(190, 150, 255), 0);
    add_stop(line, 0.5, rgb255(210, 180, 255), 0.45);
    add_stop(line, 1, rgb255(190, 150, 255), 0);
    cairo_set_source(cr, line);
    cairo_rectangle(cr, cx - half, y - 1.25, 2 * half, 2.5);
    cairo_fill(cr);
    cairo_pattern_destroy(line);
}

// The alien's head: an oval a little fuller than an ellipse, like a bean.
void head_outline(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    const double k = 0.64;  // 0.552 would be an ellipse
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - ry);
    cairo_curve_to(cr, cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy);
    cairo_curve_to(cr, cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry);
    cairo_curve_to(cr, cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy);
    cairo_curve_to(cr, cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry);
    cairo_close_path(cr);
}

// A little green hand gripping the sign's top edge at x: the knuckles
// above the edge, three fingers curled over it onto the glass.
void alien_hand(cairo_t* cr, double x, double side)
{
    const V3 skin = rgb255(110, 225, 85), dark = rgb255(20, 80, 40);
    const double edge = k_sign_top;
    // The fingers' soft shadow on the glass.
    cairo_pattern_t* shade = cairo_pattern_create_radial(x, edge + 14, 2, x, edge + 14, 34);
    add_stop(shade, 0, rgb255(4, 2, 16), 0.55);
    add_stop(shade, 1, rgb255(4, 2, 16), 0);
    cairo_set_source(cr, shade);
    cairo_arc(cr, x, edge + 14, 34, 0, k_pi);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    // The back of the hand, resting on the edge.
    cairo_save(cr);
    cairo_translate(cr, x - side * 4, edge - 6);
    cairo_rotate(cr, side * 0.12);
    cairo_scale(cr, 27, 15);
    cairo_arc(cr, 0, 0, 1, 0, 2 * k_pi);
    cairo_restore(cr);
    cairo_pattern_t* back = cairo_pattern_create_linear(0, edge - 22, 0, edge + 8);
    add_stop(back, 0, rgb255(170, 250, 120));
    add_stop(back, 1, rgb255(70, 180, 60));
    cairo_set_source(cr, back);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(back);
    set_rgba(cr, dark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Three fingers over the edge, the middle one longest.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = -1; i <= 1; ++i) {
        const double fx = x + i * 15, reach = i == 0 ? 21 : 17;
        cairo_move_to(cr, fx, edge - 4);
        cairo_curve_to(cr, fx, edge + 4, fx + i * 1.5, edge + reach - 6, fx + i * 1.5,
                       edge + reach);
        set_rgba(cr, dark);
        cairo_set_line_width(cr, 17);
        cairo_stroke_preserve(cr);
        set_rgba(cr, skin);
        cairo_set_line_width(cr, 11.5);
        cairo_stroke(cr);
        // A gleam on each fingertip.
        cairo_arc(cr, fx + i * 1.5 - 2, edge + reach - 2, 2.2, 0, 2 * k_pi);
        set_rgba(cr, rgb255(220, 255, 200), 0.8);
        cairo_fill(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// A friendly little alien peeking over a sign of dark glass that it holds
// up with both hands: the menu writes the player's name and its two buttons
// on the sign. Its head, antennae included, fills the top of the picture.
Image alien()
{
    const int size = 512;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double cx = 256;
    const double head_y = 168, head_rx = 184, head_ry = 144;

    // Antennae, behind the head, leaning out to the sides.
    for (double side : {-1.0, 1.0}) {
        const double bx = cx + side * 170, by = 36;
        cairo_move_to(cr, cx + side * 96, 62);
        cairo_curve_to(cr, cx + side * 116, 40, cx + side * 140, 34, bx - side * 6, by + 2);
        set_rgba(cr, rgb255(20, 80, 40));
        cairo_set_line_width(cr, 11);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        set_rgba(cr, rgb255(100, 215, 75));
        cairo_set_line_width(cr, 6.5);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_pattern_t* bulb = cairo_pattern_create_radial(bx, by, 1, bx, by, 26);
        add_stop(bulb, 0, V3{1, 1, 1}, 1);
        add_stop(bulb, 0.3, rgb255(255, 90, 220), 1);
        add_stop(bulb, 0.45, rgb255(255, 90, 220), 0.55);
        add_stop(bulb, 1, rgb255(255, 90, 220), 0);
        cairo_set_source(cr, bulb);
        cairo_arc(cr, bx, by, 26, 0, 2 * k_pi);
        cairo_fill(cr);
        cairo_pattern_destroy(bulb);
    }
    // The head, its lower half hidden behind the sign (cut under the rim,
    // so that none of it shows through the glass).
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, size, k_sign_top + 3);
    cairo_clip(cr);
    // A soft green glow around it.
    for (int i = 0; i < 6; ++i) {
        head_outline(cr, cx, head_y, head_rx, head_ry);
        set_rgba(cr, rgb255(110, 255, 90), 0.13);
        cairo_set_line_width(cr, 6 + 4 * i);
        cairo_stroke(cr);
    }
    head_outline(cr, cx, head_y, head_rx, head_ry);
    cairo_pattern_t* skin = cairo_pattern_create_radial(cx - 70, 60, 8, cx, 150, 200);
    add_stop(skin, 0, rgb255(175, 255, 125));
    add_stop(skin, 0.5, rgb255(100, 220, 80));
    add_stop(skin, 1, rgb255(30, 125, 50));
    cairo_set_source(cr, skin);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(skin);
    set_rgba(cr, rgb255(20, 110, 45));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A glossy shine on the crown.
    cairo_save(cr);
    cairo_translate(cr, cx - 74, 62);
    cairo_rotate(cr, -0.42);
    cairo_scale(cr, 46, 17);
    cairo_arc(cr, 0, 0, 1, 0, 2 * k_pi);
    cairo_restore(cr);
    cairo_pattern_t* shine = cairo_pattern_create_radial(cx - 80, 58, 2, cx - 74, 62, 46);
    add_stop(shine, 0, rgb255(200, 255, 160), 0.6);
    add_stop(shine, 1, rgb255(200, 255, 160), 0);
    cairo_set_source(cr, shine);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);
    // Eyes: big, dark and shiny, tilted like almonds, looking over the edge.
    for (double side : {-1.0, 1.0}) {
        const double ex = cx + side * 70, ey = 92;
        cairo_save(cr);
        cairo_translate(cr, ex, ey);
        cairo_rotate(cr, side * 0.3);
        cairo_scale(cr, 39, 27);
        cairo_arc(cr, 0, 0, 1, 0, 2 * k_pi);
        cairo_restore(cr);
        set_rgba(cr, rgb255(16, 10, 40));
        cairo_fill(cr);
        cairo_arc(cr, ex - 12, ey - 10, 9.5, 0, 2 * k_pi);
        set_rgba(cr, V3{1, 1, 1}, 0.95);
        cairo_fill(cr);
        cairo_arc(cr, ex + 10, ey + 9, 4, 0, 2 * k_pi);
        set_rgba(cr, V3{1, 1, 1}, 0.6);
        cairo_fill(cr);
    }
    // Cheeks and a small smile just above the edge.
    for (double side : {-1.0, 1.0}) {
        const double bx = cx + side * 116, by = 124;
        cairo_pattern_t* blush = cairo_pattern_create_radial(bx, by, 1, bx, by, 18);
        add_stop(blush, 0, rgb255(255, 130, 150), 0.4);
        add_stop(blush, 1, rgb255(255, 120, 160), 0);
        cairo_set_source(cr, blush);
        cairo_arc(cr, bx, by, 18, 0, 2 * k_pi);
        cairo_fill(cr);
        cairo_pattern_destroy(blush);
    }
    cairo_move_to(cr, cx - 22, 124);
    cairo_curve_to(cr, cx - 10, 136, cx + 10, 136, cx + 22, 124);
    set_rgba(cr, rgb255(20, 70, 30));
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_restore(cr);

    // The sign: a soft glow around it, dark glass, a light rim.
    sign_outline(cr, -3);
    set_rgba(cr, rgb255(170, 110, 255), 0.18);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    sign_outline(cr);
    cairo_pattern_t* glass =
        cairo_pattern_create_linear(0, k_sign_top, 0, k_sign_top + k_sign_height);
    add_stop(glass, 0, rgb255(58, 26, 112), 0.88);
    add_stop(glass, 0.55, rgb255(38, 16, 82), 0.86);
    add_stop(glass, 1, rgb255(26, 10, 58), 0.9);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    // A violet glow from within, brighter at the middle.
    sign_outline(cr);
    cairo_pattern_t* inner = cairo_pattern_create_radial(cx, 300, 20, cx, 300, 260);
    add_stop(inner, 0, rgb255(120, 80, 220), 0.2);
    add_stop(inner, 1, rgb255(120, 80, 220), 0);
    cairo_set_source(cr, inner);
    cairo_fill(cr);
    cairo_pattern_destroy(inner);
    // The gloss: a faint sheen over the top, ending in a gentle curve.
    cairo_save(cr);
    sign_outline(cr, 5);
    cairo_clip(cr);
    cairo_move_to(cr, k_sign_left, k_sign_top);
    cairo_line_to(cr, k_sign_left + k_sign_width, k_sign_top);
    cairo_line_to(cr, k_sign_left + k_sign_width, k_sign_top + 40);
    cairo_curve_to(cr, cx + 120, k_sign_top + 70, cx - 60, k_sign_top + 90, k_sign_left,
                   k_sign_top + 130);
    cairo_close_path(cr);
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, k_sign_top, 0, k_sign_top + 130);
    add_stop(sheen, 0, V3{1, 1, 1}, 0.13);
    add_stop(sheen, 1, V3{1, 1, 1}, 0.02);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
    cairo_restore(cr);
    // Dividers halfway between the name (at 62% of the height from the
    // bottom) and "Change" (42%), and between "Change" and "Options" (10%).
    sign_divider(cr, cx, 246, 150);
    sign_divider(cr, cx, 380, 150);
    // The rim: light, from lavender at the top to pink at the bottom, with a
    // thin inner line.
    sign_outline(cr, 1);
    cairo_pattern_t* rim =
        cairo_pattern_create_linear(0, k_sign_top, 0, k_sign_top + k_sign_height);
    add_stop(rim, 0, rgb255(220, 200, 255), 0.95);
    add_stop(rim, 0.5, rgb255(190, 150, 255), 0.85);
    add_stop(rim, 1, rgb255(235, 140, 255), 0.9);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    sign_outline(cr, 7);
    set_rgba(cr, V3{1, 1, 1}, 0.16);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);

    // The hands that hold it up.
    alien_hand(cr, cx - 160, -1);
    alien_hand(cr, cx + 160, 1);
    return canvas.image();
}

// The maker's emblem: a ringed planet rising over the moor, in a glowing
// round badge.
Image emblem()
{
    const int size = 512;
    const double c = size / 2.0;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    cairo_arc(cr, c, c, 236, 0, 2 * k_pi);
    cairo_pattern_t* sky = cairo_pattern_create_radial(c, c - 60, 10, c, c, 240);
    add_stop(sky, 0, rgb255(60, 40, 140));
    add_stop(sky, 0.7, rgb255(22, 10, 64));
    add_stop(sky, 1, rgb255(10, 4, 30));
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);

    cairo_save(cr);
    cairo_arc(cr, c, c, 236, 0, 2 * k_pi);
    cairo_clip(cr);
    // A few stars.
    Rng rng(77);
    for (int i = 0; i < 26; ++i) {
        const double x = rng.range(60, 452), y = rng.range(50, 260), r = rng.range(1.2, 3.2);
        cairo_arc(cr, x, y, r, 0, 2 * k_pi);
        set_rgba(cr, V3{1, 1, 1}, rng.range(0.5, 1.0));
        cairo_fill(cr);
    }
    // The planet and its ring.
    const double px = c + 10, py = c - 30, pr = 84;
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.28);
    cairo_arc(cr, 0, 0, 150, k_pi, 2 * k_pi);
    cairo_restore(cr);
    set_rgba(cr, rgb255(120, 240, 255), 0.85);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    cairo_arc(cr, px, py, pr, 0, 2 * k_pi);
    cairo_pattern_t* globe = cairo_pattern_create_radial(px - 30, py - 34, 6, px, py, pr);
    add_stop(globe, 0, rgb255(255, 230, 160));
    add_stop(globe, 0.55, rgb255(255, 120, 90));
    add_stop(globe, 1, rgb255(170, 30, 120));
    cairo_set_source(cr, globe);
    cairo_fill(cr);
    cairo_pattern_destroy(globe);
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.28);
    cairo_arc(cr, 0, 0, 150, 0, k_pi);
    cairo_restore(cr);
    set_rgba(cr, rgb255(160, 250, 255));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    // Three rolling hills of the moor, far to near.
    const V3 hills[3] = {rgb255(70, 40, 150), rgb255(40, 120, 150), rgb255(20, 60, 80)};
    for (int i = 0; i < 3; ++i) {
        const double base = 300 + i * 48;
        cairo_move_to(cr, 0, base + 20);
        cairo_curve_to(cr, 120, base - 40 + i * 10, 220, base - 10, 300, base + 10);
        cairo_curve_to(cr, 380, base + 30 - i * 20, 450, base - 30, 512, base);
        cairo_line_to(cr, 512, 512);
        cairo_line_to(cr, 0, 512);
        cairo_close_path(cr);
        set_rgba(cr, hills[i]);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The badge's rim: a bright ring from cyan to magenta.
    cairo_arc(cr, c, c, 238, 0, 2 * k_pi);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 0, size, size);
    add_stop(rim, 0, rgb255(90, 240, 255));
    add_stop(rim, 1, rgb255(255, 70, 210));
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    cairo_arc(cr, c, c, 226, 0, 2 * k_pi);
    set_rgba(cr, V3{1, 1, 1}, 0.6);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    return canvas.image();
}

}  // namespace

void add_craft_jobs(Jobs& jobs, const std::string& images)
{
    jobs.push_back([=] { save_png(ship(), images + "ship.png"); });
    jobs.push_back([=] { save_png(rocket(0), images + "rocket_0.png"); });
    jobs.push_back([=] { save_png(rocket(1), images + "rocket_1.png"); });
    jobs.push_back([=] { save_png(alien(), images + "alien.png"); });
    jobs.push_back([=] { save_png(emblem(), images + "brinmoor.png"); });
}
