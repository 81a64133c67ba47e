/*
 * Draws chains of Effect wrappers in the shared widget window and checks either the OpenGL state
 * that the innermost effect sees or the pixels that come out. snapshot reads the current colour,
 * the model-view matrix and the model-view stack depth. ProbeEffect stores such a snapshot each
 * time it is drawn, so one test can compare the state inside the chain with the state before and
 * after it. The texture test puts its texture in g_textures and sets the pointer back to null
 * before the slot vector goes out of scope.
 */
#include "effects.h"

#include <gtest/gtest.h>

#include <vector>

#include "font.h"
#include "gl/widget_window.h"
#include "util_texture.h"

namespace {

// The state that a wrapper might change: colour, matrix and how deep the model-view stack is.
struct GlSnapshot {
    GLfloat color[4] = {};
    GLfloat modelview[16] = {};
    GLint depth = 0;
};

GlSnapshot snapshot()
{
    GlSnapshot s;
    glGetFloatv(GL_CURRENT_COLOR, s.color);
    glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview);
    // The stack depth shows whether each push has a matching pop.
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.depth);
    return s;
}

// An innermost effect that records the drawing state it is drawn in.
class ProbeEffect : public Effect {
public:
    // Innermost, so it wraps nothing.
    ProbeEffect() : Effect(0, nullptr) {}
    void draw_content() override
    {
        // Overwritten on each draw, so it holds the state of the latest draw.
        seen = snapshot();
        ++draws;
    }

    GlSnapshot seen;
    int draws = 0;
};

using EffectDraw = WidgetGlTest;

TEST_F(EffectDraw, WrappersSetUpFrameAndColourAndLeaveOpaqueWhite)
{
    auto* probe = new ProbeEffect;
    Effect chain(5, new MoveEffect(
                        {0.5f, 0.25f}, {0, 0},
                        new GrowEffect(
                            2, 0, new ColorEffect({0.2f, 0.4f, 0.6f, 0.8f}, {0, 0, 0, 0}, probe))));
    // Two quite different starting colours, one of them all zero, show that the colour the probe
    // sees depends only on the ColorEffect.
    for (const Color& before : {Color{0.3f, 0.2f, 0.1f, 0.5f}, Color{0, 0, 0, 0}}) {
        glColor4f(before.r, before.g, before.b, before.a);
        GlSnapshot outside = snapshot();
        chain.draw();
        GlSnapshot after = snapshot();

        // Column-major: translate (0.5, 0.25) times scale (2, 2, 1).
        const GLfloat expected[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0.5f, 0.25f, 0, 1};
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(probe->seen.modelview[i], expected[i]) << i;
        EXPECT_FLOAT_EQ(probe->seen.color[0], 0.2f);
        EXPECT_FLOAT_EQ(probe->seen.color[1], 0.4f);
        EXPECT_FLOAT_EQ(probe->seen.color[2], 0.6f);
        EXPECT_FLOAT_EQ(probe->seen.color[3], 0.8f);
        // Two matrix pushes lie between the chain's caller and the probe.
        EXPECT_EQ(probe->seen.depth, outside.depth + 2);

        // The colour before is not restored.
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(after.color[i], 1) << i;
        // The matrix and the stack depth come back as they were, which shows the pushes are
        // popped.
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(after.modelview[i], outside.modelview[i]) << i;
        EXPECT_EQ(after.depth, outside.depth);
    }
    // One draw per starting colour.
    EXPECT_EQ(probe->draws, 2);
}

TEST_F(EffectDraw, TextureQuadStandsUprightOnItsSquare)
{
    // Two texels, uploaded top row first: red over green.
    const unsigned char texels[] = {255, 0, 0, 255, 0, 255, 0, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    // Only the explosion slot is used; every other slot holds texture name 0.
    std::vector<GLuint> slots(TEXTURE_COUNT, 0);
    slots[TEX_EXPLOSION] = texture;
    g_textures = slots.data();

    // A square of half size 0.1 around (0.5, 0.5).
    Effect chain(10,
                 new MoveEffect({0.5f, 0.5f}, {0, 0},
                                new GrowEffect(0.1f, 0,
                                               new ColorEffect({1, 1, 1, 1}, {0, 0, 0, 0},
                                                               new TextureEffect(TEX_EXPLOSION)))));
    chain.draw();
    // The pixels are read before the texture is deleted and the slot pointer cleared.
    Image image = widget_window().read_pixels();
    glDeleteTextures(1, &texture);
    g_textures = nullptr;

    const Rgb red{255, 0, 0};
    const Rgb green{0, 255, 0};
    // Points above the middle of the 0.4..0.6 square are red and points below it green, so the
    // first uploaded row shows at the top.
    EXPECT_LE(color_distance(pixel(image, {0.5f, 0.58f}), red), 2);
    EXPECT_LE(color_distance(pixel(image, {0.42f, 0.51f}), red), 2);
    EXPECT_LE(color_distance(pixel(image, {0.58f, 0.49f}), green), 2);
    EXPECT_LE(color_distance(pixel(image, {0.5f, 0.41f}), green), 2);
    // Each point lies 0.01 outside one edge of the square.
    for (Vec2 outside :
         {Vec2{0.5f, 0.61f}, Vec2{0.5f, 0.39f}, Vec2{0.39f, 0.5f}, Vec2{0.61f, 0.5f}})
        EXPECT_LE(color_distance(pixel(image, outside), background()), 2)
            << outside.x << ", " << outside.y;
}

TEST_F(EffectDraw, TextIsCentredOnTheMovedOriginInTheEffectColour)
{
    Effect chain(100, new MoveEffect({0.4f, 0.6f}, {0, 0.002f},
                                     new ColorEffect({1, 0, 0, 1}, {0, 0, 0, -0.01f},
                                                     new TextEffect("HH", 0.003f))));
    chain.draw();
    Image image = widget_window().read_pixels();

    // Red glyphs within a box around the point, nothing far left or right of it.
    Vec2 half = 0.5f * g_font->size("HH", 0.003f);
    // Scans the pixels between x0 and x1 in a band two text heights above and below y 0.6, and
    // keeps the pixel whose red most exceeds its green. Where there is no glyph it returns the
    // background.
    auto reddest = [&](float x0, float x1) {
        Rgb best = background();
        int px0 = 0, px1 = 0, py0 = 0, py1 = 0;
        widget_window().world_to_pixel(Vec2{x0, 0.6f + 2 * half.y}, &px0, &py0);
        widget_window().world_to_pixel(Vec2{x1, 0.6f - 2 * half.y}, &px1, &py1);
        for (int y = py0; y <= py1; ++y)
            for (int x = px0; x <= px1; ++x) {
                Rgb c = image.at(x, y);
                if (c.r - c.g > best.r - best.g)
                    best = c;
            }
        return best;
    };
    EXPECT_LE(color_distance(reddest(0.4f - half.x, 0.4f + half.x), Rgb{255, 0, 0}), 2);
    // Strips 0.05 beyond the text box on either side hold no red, so the text is centred on x 0.4.
    EXPECT_LE(color_distance(reddest(0, 0.4f - half.x - 0.05f), background()), 2);
    EXPECT_LE(color_distance(reddest(0.4f + half.x + 0.05f, 1.3f), background()), 2);
    GLfloat after[4];
    glGetFloatv(GL_CURRENT_COLOR, after);
    // After the chain the current alpha is 1 again.
    EXPECT_FLOAT_EQ(after[3], 1);
}

}  // namespace
