// Placeholder bodies; the drawing primitives replace them.
#include "util.h"

void draw_rect(const Vec2&, const Vec2&, const Color&) {}
void draw_texture(GLuint, float, float, float, float, float, float) {}
void draw_sprite(GLuint, const Vec2&, float, float, float) {}
void draw_sprite_rotated(GLuint, const Vec2&, float, float, float, float) {}
void draw_circle_sprite(GLuint, const Circle&, float, float) {}
void draw_ball(unsigned, unsigned, unsigned, const Vec2&, float, float, float, float) {}
