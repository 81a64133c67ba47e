/*
 * Draws quads in immediate-mode OpenGL. draw_texture is the one textured primitive; the plain,
 * rotated, circle and ball sprites only work out its corners or a matrix around it. Each primitive
 * reads the current colour first and writes it back last, so a tint that the caller sets survives
 * the call.
 */
#include <cmath>
#include <string>

#include "log.h"
#include "util_draw.h"
#include "util_texture.h"

static const char k_log_unit[] = "src/util";

void draw_rect(const Vec2& a, const Vec2& b, const Color& color)
{
    GLfloat saved[4];
    glGetFloatv(GL_CURRENT_COLOR, saved);
    // Texturing is switched off so that the quad shows the flat colour and no bound image.
    glDisable(GL_TEXTURE_2D);
    glColor4f(color.r, color.g, color.b, color.a);
    glBegin(GL_QUADS);
    glVertex3f(a.x, b.y, 0);
    glVertex3f(b.x, b.y, 0);
    glVertex3f(b.x, a.y, 0);
    glVertex3f(a.x, a.y, 0);
    glEnd();
    glEnable(GL_TEXTURE_2D);
    glColor4fv(saved);
}

void draw_texture(GLuint texture, float x0, float y0, float x1, float y1, float alpha, float z)
{
    GLfloat saved[4];
    glGetFloatv(GL_CURRENT_COLOR, saved);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The caller's red, green and blue stay as the tint; only alpha is replaced.
    glColor4f(saved[0], saved[1], saved[2], alpha);
    // Images are uploaded top row first: t = 0 goes to the top edge.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex3f(x0, y0, z);
    glTexCoord2f(1, 1);
    glVertex3f(x1, y0, z);
    glTexCoord2f(1, 0);
    glVertex3f(x1, y1, z);
    glTexCoord2f(0, 0);
    glVertex3f(x0, y1, z);
    glEnd();
    glColor4fv(saved);
}

void draw_sprite(GLuint texture, const Vec2& centre, float half_size, float alpha, float z)
{
    draw_texture(texture, centre.x - half_size, centre.y - half_size, centre.x + half_size,
                 centre.y + half_size, alpha, z);
}

void draw_sprite_rotated(GLuint texture, const Vec2& centre, float half_size, float alpha,
                         float angle, float z)
{
    glPushMatrix();
    glTranslatef(centre.x, centre.y, 0);
    // OpenGL turns counter-clockwise for positive degrees; the game's angles
    // turn clockwise.
    glRotatef(GLfloat(double(angle * -180.0f) / k_pi), 0, 0, 1);
    // Drawn around the origin, which the translate has moved to the centre, so the image turns in
    // place; the pop undoes both the translate and the rotation.
    draw_texture(texture, -half_size, -half_size, half_size, half_size, alpha, z);
    glPopMatrix();
}

void draw_circle_sprite(GLuint texture, const Circle& circle, float alpha, float z)
{
    draw_texture(texture, circle.x - circle.radius, circle.y - circle.radius,
                 circle.x + circle.radius, circle.y + circle.radius, alpha, z);
}

void draw_ball(unsigned color, unsigned h, unsigned v, const Vec2& centre, float half_size,
               float alpha, float angle, float z)
{
    if (h != 0 && v != 0)
        LOG_FATAL("draw_ball called with both h and v nonzero: " + std::to_string(h) + " " +
                  std::to_string(v));
    else if (h != 0)
        LOG_FATAL("draw_ball called with h nonzero: " + std::to_string(h) + " " +
                  std::to_string(v));
    // Each colour owns a block of BALL_FRAME_COUNT textures after TEX_BALL, and v picks the frame
    // within it; h takes no part in the index.
    draw_sprite_rotated(g_textures[TEX_BALL + color * BALL_FRAME_COUNT + v], centre, half_size,
                        alpha, angle, z);
}
