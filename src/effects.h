// Short-lived visual effects of a game, built as chains of decorators: an
// innermost effect draws a text or a picture, each wrapper moves, scales or
// colours what it wraps and changes its own parameter once per tick. The
// outermost plain Effect holds the chain's lifetime.
#pragma once

#include <list>
#include <string>

#include "util.h"

class Effect {
public:
    Effect(unsigned lifetime, Effect* inner);
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;
    // Deletes the inner chain.
    virtual ~Effect();

    // begin, draw_content, end.
    virtual void draw();
    virtual void step() {}
    virtual void begin() {}
    // Draws the inner effect.
    virtual void draw_content();
    virtual void end() {}

    // Ages and steps this effect and every effect down its inner chain.
    void update();

    unsigned age = 0;
    unsigned lifetime = 0;
    Effect* inner = nullptr;  // owned
};

class MoveEffect : public Effect {
public:
    MoveEffect(const Vec2& pos, const Vec2& velocity, Effect* inner);
    void step() override;
    void begin() override;
    void end() override;

    Vec2 pos;
    Vec2 velocity;
};

class GrowEffect : public Effect {
public:
    GrowEffect(float scale, float rate, Effect* inner);
    // Never below 0, without an upper bound.
    void step() override;
    void begin() override;
    void end() override;

    float scale;
    float rate;
};

class ColorEffect : public Effect {
public:
    ColorEffect(const Color& color, const Color& delta, Effect* inner);
    void step() override;
    void begin() override;
    // Leaves opaque white; the colour before is not restored.
    void end() override;

    Color color;
    Color delta;
};

class TextEffect : public Effect {
public:
    TextEffect(const std::string& text, float size);
    void draw_content() override;

    std::string text;
    float size;
};

class TextureEffect : public Effect {
public:
    // The picture of a texture table slot. The slot is read when drawing: a
    // display-mode change gives every slot a new name while effects live on.
    explicit TextureEffect(int slot);
    void draw_content() override;

    int slot;
};

// One tick of a list of effect chains: each listed effect ages and steps,
// its inner chain updates, and a chain whose outermost age exceeds its
// lifetime is deleted and leaves the list (so it lives lifetime + 1 ticks).
void step_effects(std::list<Effect*>& effects);

// One of six bright colours, picked by the standard generator.
Color random_bright_color();
