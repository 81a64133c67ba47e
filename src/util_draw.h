// The drawing primitives every screen uses, in world units. Each primitive
// leaves the current colour and the model-view matrix as it found them; a
// caller tints an image by setting the colour first. z must lie within
// -1.1..1.1; a larger z lies in front.
#pragma once

#include <GL/gl.h>

#include "util.h"

// An untextured quad between the corners a and b at depth 0, in the given
// colour. Leaves texturing enabled whatever it was before.
void draw_rect(const Vec2& a, const Vec2& b, const Color& color);
// The texture over x0..x1, y0..y1, its top row at y1, tinted by the current
// colour's red, green and blue with the given alpha. Leaves it bound.
void draw_texture(GLuint texture, float x0, float y0, float x1, float y1, float alpha, float z);
void draw_sprite(GLuint texture, const Vec2& centre, float half_size, float alpha, float z);
// A positive angle (radians) turns the image clockwise on the screen.
void draw_sprite_rotated(GLuint texture, const Vec2& centre, float half_size, float alpha,
                         float angle, float z);
void draw_circle_sprite(GLuint texture, const Circle& circle, float alpha, float z);
// Frame v (0..49) of ball colour 0..4; h must be 0 (a non-zero h is fatal).
void draw_ball(unsigned color, unsigned h, unsigned v, const Vec2& centre, float half_size,
               float alpha, float angle, float z);
