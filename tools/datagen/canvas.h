// Vector drawing with cairo (anti-aliased shapes and gradients) into an
// Image.
#pragma once

#include <cairo.h>

#include "image.h"

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() { return cr_; }
    // The drawing so far as a premultiplied float image.
    Image image();

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Small helpers over the cairo context.
void set_rgba(cairo_t* cr, V3 c, double a = 1);
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
void add_stop(cairo_pattern_t* pattern, double offset, V3 c, double a = 1);
