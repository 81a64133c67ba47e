/*
 * Maps the 4:3 world onto a window of any shape. compute_projection widens the orthographic box
 * sideways or vertically to make room for bars. pixel_to_world and world_pixels use that box to
 * convert between window pixels and world coordinates. Screen::set_mode opens the window, sets the
 * OpenGL state and stores the projection that to_world, world_pixels and draw_bars read. Every
 * successful set_mode adds one to g_video_modes.
 */
#include "screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <GL/gl.h>
#include <SDL.h>

#include "log.h"
#include "tuning.h"

static const char k_log_unit[] = "src/screen";

Projection compute_projection(uint32_t width, uint32_t height)
{
    Projection p;
    p.left = 0;
    p.right = k_field_width;
    p.bottom = 0;
    p.top = 1;
    p.aspect = float(width) / float(height);
    // Compared as unsigned integers, so an exact 4:3 window has no bars.
    uint32_t wide = 3 * width;
    uint32_t tall = 4 * height;
    // For 1920x1080, wide is 5760 and tall is 4320, so bars go at the sides. With the 4/3-wide
    // field, bar_width is (1.778 - 1.333) / 2 = 0.222. For 1024x1024, wide is 3072 and tall is
    // 4096, so bar_height is (1.333 - 1) / 2 = 1/6 and the box runs from -1/6 to 7/6.
    if (wide > tall) {
        p.bar_width = (p.aspect - k_field_width) / 2;
        p.left = -p.bar_width;
        p.right = k_field_width + p.bar_width;
    } else if (wide < tall) {
        p.bar_height = (k_field_width / p.aspect - 1) / 2;
        p.bottom = -p.bar_height;
        p.top = 1 + p.bar_height;
    }
    return p;
}

Vec2 pixel_to_world(const Projection& p, uint32_t width, uint32_t height, const Vec2& pixel)
{
    // Window y counts down from the top, so fy = 0 maps to top and fy = 1 to bottom; pixel (0, 0)
    // gives (left, top).
    float fx = pixel.x / float(width);
    float fy = pixel.y / float(height);
    return Vec2{(1 - fx) * p.left + fx * p.right, (1 - fy) * p.top + fy * p.bottom};
}

bool operator==(const PixelRect& a, const PixelRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

PixelRect intersection(const PixelRect& a, const PixelRect& b)
{
    PixelRect r;
    r.x = std::max(a.x, b.x);
    r.y = std::max(a.y, b.y);
    // The far edge of the overlap is the nearer of the two far edges; a negative result means the
    // rectangles do not meet.
    r.width = std::min(a.x + a.width, b.x + b.width) - r.x;
    r.height = std::min(a.y + a.height, b.y + b.height) - r.y;
    if (r.width <= 0 || r.height <= 0)
        r.width = r.height = 0;
    return r;
}

PixelRect world_pixels(const Projection& p, uint32_t width, uint32_t height)
{
    // A pixel shows what is drawn over its centre; one whose centre lies
    // within a quarter pixel of the world's edge counts too, whatever the
    // rounding of the edge.
    const float per_x = float(width) / (p.right - p.left);
    const float per_y = float(height) / (p.top - p.bottom);
    // first is the lowest pixel i whose centre i + 0.5 is at least edge - 0.25. end is one past
    // the highest pixel whose centre is at most edge + 0.25. For an edge at 240, first is
    // ceil(239.25) = 240; for an edge at 1680, end is floor(1679.75) + 1 = 1680.
    auto first = [](float edge) { return int(std::ceil(edge - 0.75f)); };
    auto end = [](float edge) { return int(std::floor(edge - 0.25f)) + 1; };
    // The world's edges are converted to pixels counted from the window's left and bottom, then
    // clamped to the window.
    const int x0 = std::max(0, first((0 - p.left) * per_x));
    const int x1 = std::min(int(width), end((k_field_width - p.left) * per_x));
    const int y0 = std::max(0, first((0 - p.bottom) * per_y));
    const int y1 = std::min(int(height), end((1 - p.bottom) * per_y));
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

namespace {

unsigned g_video_modes = 0;

}  // namespace

unsigned video_modes_set()
{
    return g_video_modes;
}

void Screen::set_gl_attributes()
{
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

void Screen::set_mode(uint32_t new_width, uint32_t new_height, bool fullscreen)
{
    Uint32 flags = SDL_OPENGL;
    if (fullscreen)
        flags |= SDL_FULLSCREEN | SDL_NOFRAME;
    // A zero width or height is passed through, and the media layer picks the size; surface->w and
    // surface->h then give the real size.
    surface = SDL_SetVideoMode(int(new_width), int(new_height), 32, flags);
    if (!surface)
        LOG_FATAL("Can't resize to " + std::to_string(new_width) + "x" +
                  std::to_string(new_height) + " :" + SDL_GetError());
    ++g_video_modes;
    // A desktop reported as 0 by 0 gets the size the media layer chose.
    width = new_width ? new_width : uint32_t(surface->w);
    height = new_height ? new_height : uint32_t(surface->h);

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0.02f, 0, 0.02f, 1);
    glViewport(0, 0, GLsizei(width), GLsizei(height));
    glClear(GL_COLOR_BUFFER_BIT);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Computed from the final width and height, so a zero request still gets the size of the
    // surface.
    projection = compute_projection(width, height);
    const Projection& p = projection;
    // The depth range -1.1 to 1.1 holds the path strips, whose z is s / length in 0..1, and the
    // arrows 0.0001 in front of them.
    glOrtho(p.left, p.right, p.bottom, p.top, -1.1, 1.1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

Vec2 Screen::to_world(const Vec2& pixel) const
{
    return pixel_to_world(projection, width, height, pixel);
}

PixelRect Screen::world_pixels() const
{
    return ::world_pixels(projection, width, height);
}

void Screen::draw_bars() const
{
    // The bars lie in world coordinates outside 0..field width and 0..1, which is exactly the
    // extra room compute_projection added to the box.
    const float bar_width = projection.bar_width;
    const float bar_height = projection.bar_height;
    glColor4f(0, 0, 0, 1);
    glDisable(GL_TEXTURE_2D);
    // Opaque: blending would give the same pixels at a higher cost.
    glDisable(GL_BLEND);
    // The side bars are full height, from -bar_width to 0 and from the field width to the field
    // width plus bar_width; the top and bottom bars span the field width.
    if (bar_width > 0) {
        glBegin(GL_QUADS);
        glVertex3f(-bar_width, 0, 0);
        glVertex3f(0, 0, 0);
        glVertex3f(0, 1, 0);
        glVertex3f(-bar_width, 1, 0);
        glVertex3f(k_field_width, 0, 0);
        glVertex3f(k_field_width + bar_width, 0, 0);
        glVertex3f(k_field_width + bar_width, 1, 0);
        glVertex3f(k_field_width, 1, 0);
        glEnd();
    }
    if (bar_height > 0) {
        glBegin(GL_QUADS);
        glVertex3f(0, -bar_height, 0);
        glVertex3f(k_field_width, -bar_height, 0);
        glVertex3f(k_field_width, 0, 0);
        glVertex3f(0, 0, 0);
        glVertex3f(0, 1, 0);
        glVertex3f(k_field_width, 1, 0);
        glVertex3f(k_field_width, 1 + bar_height, 0);
        glVertex3f(0, 1 + bar_height, 0);
        glEnd();
    }
    // Blending and texturing are switched back on because the drawing that follows expects both.
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
}
