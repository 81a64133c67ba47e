// Interface pictures: the high-score row bar, the list rows, the small
// button and the computer mouse of the instructions.
#include <string>

#include "canvas.h"
#include "jobs.h"

namespace {

// A soft-edged white bar; the caller tints it.
Image selected_bar()
{
    const int w = 512, h = 64;
    return render(w, h, 4, [&](double x, double y) {
        // across runs from 0 on the middle row to 1 one pixel inside the top or bottom edge: for h
        // = 64, y = 1 gives 31 / 31.
        const double across = std::fabs(y - h / 2.0) / (h / 2.0 - 1);
        const double along = x / w;
        // Alpha is full where across is at most 0.35 and gone at 1; the ends fade over the first
        // and last 7% of the width, about 36 of the 512 pixels.
        const double a = smoothstep(1.0, 0.35, across) * smoothstep(0.0, 0.07, along) *
                         smoothstep(1.0, 0.93, along);
        // The centre is brighter: the factor rises from 0.75 at across 0.6 to 1 on the middle row.
        return Rgba{1, 1, 1, a * (0.75 + 0.25 * smoothstep(0.6, 0.0, across))};
    });
}

// A rounded glass panel: a dark tinted body, a gloss on its upper half, a
// light rim and a faint glow along the bottom.
void glass(cairo_t* cr, double x, double y, double w, double h, double r, V3 top, V3 bottom)
{
    // The layers are filled in the order body, bottom glow, gloss, rim, each over the ones before
    // it, so the rim stays on top.
    cairo_pattern_t* body = cairo_pattern_create_linear(0, y, 0, y + h);
    add_stop(body, 0, top, 0.9);
    add_stop(body, 1, bottom, 0.9);
    rounded_rect(cr, x, y, w, h, r);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    // Transparent down to 60% of the height, then rising to 0.35 alpha at the bottom edge.
    cairo_pattern_t* low = cairo_pattern_create_linear(0, y + h * 0.6, 0, y + h);
    add_stop(low, 0, V3{0.3, 0.8, 1}, 0);
    add_stop(low, 1, V3{0.3, 0.8, 1}, 0.35);
    rounded_rect(cr, x, y, w, h, r);
    cairo_set_source(cr, low);
    cairo_fill(cr);
    cairo_pattern_destroy(low);

    // For the 58-pixel panels the inset is 3.48; the gloss radius r - inset keeps its corners
    // concentric with the body's, 22 giving 18.52.
    const double inset = std::max(2.0, h * 0.06);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y + inset, 0, y + h * 0.5);
    add_stop(gloss, 0, V3{1, 1, 1}, 0.45);
    add_stop(gloss, 1, V3{1, 1, 1}, 0.06);
    rounded_rect(cr, x + inset, y + inset, w - 2 * inset, h * 0.46, std::max(1.0, r - inset));
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);

    const double line = std::max(1.5, h * 0.045);
    // A stroke is centred on its path, so insetting the path by half the line width keeps the
    // whole rim inside the panel; for h = 58 the line is 2.61.
    rounded_rect(cr, x + line / 2, y + line / 2, w - line, h - line, r - line / 2);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, y, 0, y + h);
    add_stop(rim, 0, V3{0.85, 0.8, 1}, 0.95);
    add_stop(rim, 1, V3{0.45, 0.35, 0.9}, 0.8);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
}

Image name_button()
{
    Canvas canvas(256, 64);
    // Three pixels of margin on each side of the 256 by 64 canvas.
    glass(canvas.cr(), 3, 3, 250, 58, 22, rgb255(88, 70, 190), rgb255(24, 14, 70));
    return canvas.image();
}

Image small_button()
{
    Canvas canvas(64, 64);
    glass(canvas.cr(), 3, 3, 58, 58, 15, rgb255(100, 100, 140), rgb255(30, 26, 60));
    return canvas.image();
}

enum class Lit { none, left, right };

// A computer mouse from above, cable up; one button may glow.
Image mouse(Lit lit)
{
    Canvas canvas(128, 128);
    cairo_t* cr = canvas.cr();
    const double cx = 64, top = 22, bottom = 118, half = 34, split = 60;
    // Each fill, clip and stroke uses up the current path, so the outline is rebuilt by calling
    // this again; new_path drops anything left over.
    auto body = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, top);
        cairo_curve_to(cr, cx + half * 0.9, top, cx + half, top + 22, cx + half, split);
        cairo_curve_to(cr, cx + half, bottom - 14, cx + half * 0.7, bottom, cx, bottom);
        cairo_curve_to(cr, cx - half * 0.7, bottom, cx - half, bottom - 14, cx - half, split);
        cairo_curve_to(cr, cx - half, top + 22, cx - half * 0.9, top, cx, top);
        cairo_close_path(cr);
    };
    // The cable.
    cairo_move_to(cr, cx, top + 2);
    // The cable starts two pixels below the body's top and is drawn first, so the body filled next
    // covers its lower end.
    cairo_curve_to(cr, cx, 14, cx + 10, 12, cx + 8, 5);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_rgba(cr, rgb255(150, 150, 175));
    cairo_stroke(cr);

    body();
    cairo_pattern_t* shade = cairo_pattern_create_radial(cx - 14, top + 26, 4, cx, split + 10, 70);
    add_stop(shade, 0, rgb255(250, 250, 255));
    add_stop(shade, 0.6, rgb255(196, 198, 220));
    add_stop(shade, 1, rgb255(110, 110, 150));
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    set_rgba(cr, rgb255(70, 64, 110));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);

    if (lit != Lit::none) {
        const double side = lit == Lit::left ? -1 : 1;
        cairo_save(cr);
        body();
        cairo_clip(cr);
        // With the clip in place, this rectangle becomes the lit button's area: the half of the
        // canvas on the lit side, from the top down to split.
        cairo_rectangle(cr, lit == Lit::left ? 0 : cx, 0, cx, split);
        cairo_pattern_t* glow =
            cairo_pattern_create_radial(cx + side * 16, top + 18, 2, cx + side * 16, top + 18, 40);
        add_stop(glow, 0, rgb255(255, 255, 210));
        add_stop(glow, 0.5, rgb255(255, 210, 40));
        add_stop(glow, 1, rgb255(255, 120, 0));
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        // restore drops the clip, so the seams and wheel below draw over the whole mouse.
        cairo_restore(cr);
    }
    // The seams between the buttons and the palm.
    set_rgba(cr, rgb255(70, 64, 110));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx, split);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - half, split);
    cairo_curve_to(cr, cx - half * 0.5, split + 6, cx + half * 0.5, split + 6, cx + half, split);
    cairo_stroke(cr);
    // The wheel.
    rounded_rect(cr, cx - 4.5, top + 12, 9, 20, 4.5);
    set_rgba(cr, rgb255(60, 56, 90));
    cairo_fill(cr);
    if (lit != Lit::none) {
        // A soft halo round the lit button.
        const double side = lit == Lit::left ? -1 : 1;
        cairo_pattern_t* halo =
            cairo_pattern_create_radial(cx + side * 18, top + 20, 10, cx + side * 18, top + 20, 38);
        add_stop(halo, 0, rgb255(255, 220, 80), 0.45);
        add_stop(halo, 1, rgb255(255, 160, 0), 0);
        cairo_set_source(cr, halo);
        // DEST_OVER puts the halo behind what is already drawn, so it shows only where the mouse
        // leaves the canvas transparent or partly so; OVER is set back afterwards.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_pattern_destroy(halo);
    }
    return canvas.image();
}

}  // namespace

void add_ui_jobs(Jobs& jobs, const std::string& images)
{
    // [=] copies images into each job, so a job keeps its own path however long it waits to run.
    jobs.push_back([=] { save_png(selected_bar(), images + "hs_selected.png"); });
    jobs.push_back([=] { save_png(name_button(), images + "name_button.png"); });
    jobs.push_back([=] { save_png(small_button(), images + "button_small.png"); });
    jobs.push_back([=] { save_png(mouse(Lit::none), images + "mouse.png"); });
    jobs.push_back([=] { save_png(mouse(Lit::left), images + "mouse_left.png"); });
    jobs.push_back([=] { save_png(mouse(Lit::right), images + "mouse_right.png"); });
}
