/*
 * Sends the strips built by path_strip to OpenGL in immediate mode. draw_path binds the track
 * image and keeps the caller's colour. draw_path_arrows binds the arrow image, sets half-alpha
 * white, shifts u with the clock and z by a hair, and then restores opaque white. Both return
 * before any OpenGL call when up_to is negative.
 */
#include <GL/gl.h>

#include "path.h"
#include "util_texture.h"

namespace {

// The vertices go in the order path_strip gives, two per point, so the quad strip makes one quad
// between each pair of consecutive points.
void send_strip(GLuint texture, const std::vector<StripVertex>& strip)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUAD_STRIP);
    for (const StripVertex& vertex : strip) {
        glTexCoord2f(vertex.u, vertex.v);
        glVertex3f(vertex.pos.x, vertex.pos.y, vertex.pos.z);
    }
    glEnd();
}

}  // namespace

void draw_path(const Path& path, float half_width, float up_to, float repeats, bool taper_start,
               bool taper_end, float taper_fraction)
{
    if (up_to < 0)
        return;
    // No colour of its own: the track takes the caller's.
    send_strip(g_textures[TEX_PATH], path_strip(path, half_width, up_to, repeats, taper_start,
                                                taper_end, taper_fraction, 0, 0));
}

void draw_path_arrows(const Path& path, float half_width, float up_to, float repeats,
                      bool taper_start, bool taper_end, float taper_fraction)
{
    if (up_to < 0)
        return;
    glColor4f(1, 1, 1, 0.5f);
    // Two image widths per second towards the black hole.
    float scroll = -2 * seconds();
    send_strip(g_textures[TEX_ARROW], path_strip(path, half_width, up_to, repeats, taper_start,
                                                 taper_end, taper_fraction, scroll, 0.0001f));
    glColor4f(1, 1, 1, 1);
}
