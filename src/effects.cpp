/*
 * Implements the effect chains. Each wrapper's draw brackets its inner chain between begin and
 * end, so moves and scales nest as pushed GL matrices and a colour covers everything inside it.
 * Ticks go down the chain through update. step_effects tests only the outermost effect's age
 * against its lifetime, and deleting that effect frees the whole chain through the destructors.
 */
#include "effects.h"

#include <cstdlib>

#include <GL/gl.h>

#include "font.h"
#include "util_texture.h"

Effect::Effect(unsigned chain_lifetime, Effect* wrapped) : lifetime(chain_lifetime), inner(wrapped)
{
}

Effect::~Effect()
{
    // Deleting the inner effect recurses down the chain, so deleting the outermost effect frees
    // all of it, and an effect may belong to only one chain.
    delete inner;
}

void Effect::draw()
{
    begin();
    draw_content();
    end();
}

// Every wrapper has an inner effect; only the two innermost kinds override this.
void Effect::draw_content()
{
    inner->draw();
}

void Effect::update()
{
    for (Effect* effect = this; effect; effect = effect->inner) {
        ++effect->age;
        effect->step();
    }
}

MoveEffect::MoveEffect(const Vec2& start, const Vec2& per_tick, Effect* wrapped)
    : Effect(0, wrapped), pos(start), velocity(per_tick)
{
}

void MoveEffect::step()
{
    pos = pos + velocity;
}

void MoveEffect::begin()
{
    glPushMatrix();
    glTranslatef(pos.x, pos.y, 0);
}

void MoveEffect::end()
{
    glPopMatrix();
}

GrowEffect::GrowEffect(float start, float per_tick, Effect* wrapped)
    : Effect(0, wrapped), scale(start), rate(per_tick)
{
}

void GrowEffect::step()
{
    scale += rate;
    // Held at 0 so that a shrinking effect never turns into a negative, mirrored scale.
    if (scale < 0)
        scale = 0;
}

void GrowEffect::begin()
{
    glPushMatrix();
    glScalef(scale, scale, 1);
}

void GrowEffect::end()
{
    glPopMatrix();
}

ColorEffect::ColorEffect(const Color& start, const Color& per_tick, Effect* wrapped)
    : Effect(0, wrapped), color(start), delta(per_tick)
{
}

void ColorEffect::step()
{
    color = color + delta;
    clamp(color);
}

void ColorEffect::begin()
{
    glColor4f(color.r, color.g, color.b, color.a);
}

void ColorEffect::end()
{
    glColor4f(1, 1, 1, 1);
}

TextEffect::TextEffect(const std::string& shown, float text_scale)
    : Effect(0, nullptr), text(shown), size(text_scale)
{
}

void TextEffect::draw_content()
{
    g_font->draw_centered(Vec2{0, 0}, size, text);
}

TextureEffect::TextureEffect(int texture_slot) : Effect(0, nullptr), slot(texture_slot) {}

void TextureEffect::draw_content()
{
    glBindTexture(GL_TEXTURE_2D, g_textures[slot]);
    // Textures hold their top row first: t = 0 at the top keeps the image upright.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex3f(-1, -1, 0);
    glTexCoord2f(1, 1);
    glVertex3f(1, -1, 0);
    glTexCoord2f(1, 0);
    glVertex3f(1, 1, 0);
    glTexCoord2f(0, 0);
    glVertex3f(-1, 1, 0);
    glEnd();
}

void step_effects(std::list<Effect*>& effects)
{
    for (auto it = effects.begin(); it != effects.end();) {
        Effect* effect = *it;
        // Does the same work as effect->update(), done here so the outermost age is already raised
        // when it is tested below.
        ++effect->age;
        effect->step();
        if (effect->inner)
            effect->inner->update();
        // Only the outermost lifetime counts.
        if (effect->age > effect->lifetime) {
            // With lifetime 2, ages 1 and 2 are kept and the chain is deleted at age 3, three
            // ticks in all.
            delete effect;
            // erase returns the next iterator, so the loop moves on without touching the erased
            // node.
            it = effects.erase(it);
        } else {
            ++it;
        }
    }
}

Color random_bright_color()
{
    static const Color colors[6] = {
        {0.1f, 0.2f, 1, 1},  // blue
        {0.2f, 1, 0.1f, 1},  // green
        {1, 0.2f, 0.1f, 1},  // red
        {0.1f, 1, 1, 1},     // cyan
        {1, 0.2f, 1, 1},     // magenta
        {1, 1, 0.2f, 1},     // yellow
    };
    // The standard generator, not a level's, so texts never change a level's course.
    return colors[std::rand() % 6];
}
