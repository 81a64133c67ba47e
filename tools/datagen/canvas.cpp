/*
 * Wraps a cairo ARGB32 image surface with its drawing context, and copies what has been drawn into
 * the program's float Image. The helpers take colours as V3 with x, y and z as red, green and
 * blue.
 */
#include "canvas.h"

#include <cstdint>

Canvas::Canvas(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_))
{
    // Asks cairo for its highest antialiasing quality on every shape drawn through this context.
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas()
{
    // The context is destroyed before the surface it draws into.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

Image Canvas::image()
{
    // Flushing makes sure pending drawing has reached the pixel memory before the bytes are read.
    cairo_surface_flush(surface_);
    const int w = cairo_image_surface_get_width(surface_);
    const int h = cairo_image_surface_get_height(surface_);
    // Rows are addressed by the stride, which may be wider than width × 4.
    const int stride = cairo_image_surface_get_stride(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Premultiplied ARGB in one native-endian word.
            const uint32_t v = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            float* p = image.at(x, y);
            // Channels are taken from bits 16, 8, 0 and 24 and left premultiplied, with no
            // division by alpha: a half-transparent white word 0x80808080 gives about 0.502 in all
            // four.
            p[0] = float(((v >> 16) & 0xFF) / 255.0);
            p[1] = float(((v >> 8) & 0xFF) / 255.0);
            p[2] = float((v & 0xFF) / 255.0);
            p[3] = float((v >> 24) / 255.0);
        }
    return image;
}

void set_rgba(cairo_t* cr, V3 c, double a)
{
    cairo_set_source_rgba(cr, c.x, c.y, c.z, a);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // A new sub-path keeps the first arc from being joined to any earlier current point. The
    // corners then run clockwise from the top right in cairo's y-down space.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -k_pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, k_pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, k_pi / 2, k_pi);
    cairo_arc(cr, x + r, y + r, r, k_pi, 3 * k_pi / 2);
    cairo_close_path(cr);
}

void add_stop(cairo_pattern_t* pattern, double offset, V3 c, double a)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.x, c.y, c.z, a);
}
