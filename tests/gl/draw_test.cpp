// The drawing primitives in a real OpenGL context, read back as pixels.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <SDL.h>

#include "gl/gl_test.h"
#include "layer_cache.h"
#include "screen.h"
#include "tuning.h"
#include "util_draw.h"
#include "util_texture.h"

namespace {

// The four colours of the 2x2 test texture, one per texel, and the single texel of the plain white
// one.
const Rgba k_red{255, 0, 0, 255};
const Rgba k_green{0, 255, 0, 255};
const Rgba k_blue{0, 0, 255, 255};
const Rgba k_yellow{255, 255, 0, 255};
const Rgba k_white{255, 255, 255, 255};

// Read-back pixels carry no alpha, so wanted colours drop theirs before near_color compares them.
Rgb rgb(const Rgba& c)
{
    return Rgb{c.r, c.g, c.b};
}

using ScreenModeTest = GlTest;

TEST_F(ScreenModeTest, SetModeLeavesTheDrawingStateAndTheLetterboxProjection)
{
    Screen& screen = GlWindow::shared().screen();
    // 1000x600 is wider than the field, so set_mode has to letterbox with bars at the sides.
    screen.set_mode(1000, 600, false);
    std::array<float, 4> clear{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear.data());
    // The clear colour that set_mode leaves; GlTest::SetUp swaps it for grey and TearDown puts
    // this value back.
    const std::array<float, 4> dark_purple{0.02f, 0, 0.02f, 1};
    EXPECT_EQ(clear, dark_purple);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint src = 0, dst = 0, mode = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(mode, GL_MODELVIEW);
    const std::array<float, 16> identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(modelview_matrix(), identity);
    // glOrtho over the visible world, depth -1.1..1.1.
    std::array<float, 16> p{};
    glGetFloatv(GL_PROJECTION_MATRIX, p.data());
    const Projection& world = screen.projection;
    // glOrtho's column-major entries: scale 2/(right-left) and 2/(top-bottom), depth -2/(far-near)
    // with far-near = 2.2, and the translations in entries 12 and 13.
    EXPECT_NEAR(p[0], 2 / (world.right - world.left), 1e-5);
    EXPECT_NEAR(p[5], 2 / (world.top - world.bottom), 1e-5);
    EXPECT_NEAR(p[10], -2 / 2.2, 1e-5);
    EXPECT_NEAR(p[12], -(world.right + world.left) / (world.right - world.left), 1e-5);
    EXPECT_NEAR(p[13], -(world.top + world.bottom) / (world.top - world.bottom), 1e-5);
    // 1000/600 = 5/3 units are visible, and the 800 pixels between the two 100-pixel bars are 4/3
    // units, so each margin is (5/3 - 4/3)/2 = 1/6.
    EXPECT_NEAR(world.left, -1.0f / 6, 1e-5);
    // The other tests expect 800x600, where one world unit is 600 pixels.
    screen.set_mode(800, 600, false);
}

TEST_F(ScreenModeTest, DesktopReportedAsZeroBy0TakesTheSizeOfTheSurface)
{
    Screen& screen = GlWindow::shared().screen();
    // A size of 0 leaves the choice to the media layer: the desktop's size
    // before any mode, the current mode's after one.
    screen.set_mode(0, 0, true);
    ASSERT_NE(screen.surface, nullptr);
    EXPECT_GT(screen.width, 0u);
    EXPECT_EQ(screen.width, uint32_t(screen.surface->w));
    EXPECT_EQ(screen.height, uint32_t(screen.surface->h));
    EXPECT_FLOAT_EQ(screen.projection.aspect, float(screen.width) / float(screen.height));
    // Whatever size the media layer picks, the window's centre maps to the field's centre (2/3,
    // 0.5).
    Vec2 centre = screen.to_world(Vec2{screen.width / 2.0f, screen.height / 2.0f});
    EXPECT_NEAR(centre.x, 2.0f / 3, 1e-5);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5);
    // Back to the 800x600 window that the other tests rely on.
    screen.set_mode(800, 600, false);
}

// Gives each test the 2x2 quadrant texture and a white texture, and samples the four quarters of a
// drawn square.
class DrawTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // Rows top first: red, green over blue, yellow.
        quadrants = make_texture(2, 2, {k_red, k_green, k_blue, k_yellow});
        white = make_texture(1, 1, {k_white});
    }
    void TearDown() override
    {
        glDeleteTextures(1, &quadrants);
        glDeleteTextures(1, &white);
        GlTest::TearDown();
    }

    // The colours at the centres of the four quarters of the square
    // centre +- half: top left, top right, bottom left, bottom right.
    std::array<Rgb, 4> quarters(const Vec2& centre, float half)
    {
        Image image = pixels();
        // With centre (0.4, 0.4) and half 0.2 the samples are taken at x 0.3 and 0.5 and at y 0.5
        // and 0.3, the middles of the quarters.
        float d = half / 2;
        return {at(image, Vec2{centre.x - d, centre.y + d}),
                at(image, Vec2{centre.x + d, centre.y + d}),
                at(image, Vec2{centre.x - d, centre.y - d}),
                at(image, Vec2{centre.x + d, centre.y - d})};
    }
    void expect_quarters(const std::array<Rgb, 4>& got, const std::array<Rgba, 4>& want)
    {
        // Each failure is labelled with the quarter it came from.
        const char* names[] = {"top left", "top right", "bottom left", "bottom right"};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(near_color(got[size_t(i)], rgb(want[size_t(i)]))) << names[i];
    }

    GLuint quadrants = 0;
    GLuint white = 0;
};

TEST_F(DrawTest, EveryPrimitiveRestoresColourAndModelView)
{
    // Every slot points at the white texture, so whatever slot draw_ball looks up is a real
    // texture.
    std::vector<GLuint> slots(TEXTURE_COUNT, white);
    g_textures = slots.data();
    struct Primitive {
        const char* name;
        std::function<void()> draw;
        // True when the primitive leaves GL_TEXTURE_2D on even though it was off before the call.
        bool enables_texturing;
    };
    const Primitive primitives[] = {
        {"draw_rect",
         [] {
             draw_rect(Vec2{0.1f, 0.1f}, Vec2{0.3f, 0.4f}, Color{1, 0, 1, 1});
         },
         true},
        {"draw_texture", [&] { draw_texture(quadrants, 0.1f, 0.1f, 0.5f, 0.5f, 0.7f, 0.5f); },
         false},
        {"draw_sprite",
         [&] {
             draw_sprite(quadrants, Vec2{0.5f, 0.5f}, 0.1f, 0.2f, -0.5f);
         },
         false},
        {"draw_sprite_rotated",
         [&] {
             draw_sprite_rotated(quadrants, Vec2{0.5f, 0.5f}, 0.1f, 1, 1.3f, 0);
         },
         false},
        {"draw_circle_sprite",
         [&] {
             draw_circle_sprite(quadrants, Circle{0.6f, 0.4f, 0.2f}, 0.5f, 1);
         },
         false},
        {"draw_ball",
         [] {
             draw_ball(2, 0, 17, Vec2{0.7f, 0.3f}, 0.04f, 0.9f, -2.0f, 0.1f);
         },
         false},
    };
    for (const Primitive& primitive : primitives)
        for (bool texturing : {true, false}) {
            // Each primitive runs twice, once with texturing on and once with it off.
            SCOPED_TRACE(std::string(primitive.name) + (texturing ? "" : ", texturing off"));
            // A model-view that is not the identity, so a primitive that loads the identity
            // instead of restoring the matrix fails the check.
            glLoadIdentity();
            glTranslatef(0.05f, 0.02f, 0);
            glRotatef(10, 0, 0, 1);
            const std::array<float, 16> matrix = modelview_matrix();
            // A translucent colour that is not white, so a primitive that resets the colour to
            // white fails the check.
            glColor4f(0.3f, 0.6f, 0.9f, 0.4f);
            const std::array<float, 4> color = current_color();
            if (texturing)
                glEnable(GL_TEXTURE_2D);
            else
                glDisable(GL_TEXTURE_2D);
            primitive.draw();
            EXPECT_EQ(current_color(), color);
            EXPECT_EQ(modelview_matrix(), matrix);
            EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D) == GL_TRUE,
                      texturing || primitive.enables_texturing);
        }
    glEnable(GL_TEXTURE_2D);
    GLint bound = 0;
    // Besides restoring state, the texture that draw_texture used stays bound after the call.
    draw_texture(quadrants, 0, 0, 1, 1, 1, 0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), quadrants) << "draw_texture leaves its texture bound";
    // slots is freed when the test ends, so g_textures must not keep pointing into it.
    g_textures = nullptr;
}

TEST_F(DrawTest, DrawRectFillsBetweenItsCornersInAnyOrder)
{
    draw_rect(Vec2{0.2f, 0.2f}, Vec2{0.5f, 0.6f}, Color{1, 0, 0, 1});
    // The corners are given top right first, so the rectangle has to be filled from the smaller to
    // the larger coordinate on each axis.
    draw_rect(Vec2{1.1f, 0.8f}, Vec2{0.8f, 0.3f}, Color{0, 1, 0, 1});
    Image image = pixels();
    EXPECT_TRUE(near_color(at(image, Vec2{0.21f, 0.59f}), Rgb{255, 0, 0}));
    EXPECT_TRUE(near_color(at(image, Vec2{0.49f, 0.21f}), Rgb{255, 0, 0}));
    EXPECT_TRUE(near_color(at(image, Vec2{0.95f, 0.55f}), Rgb{0, 255, 0}));
    // (0.65, 0.4) lies between the two rectangles, and (0.35, 0.65) lies just above the red one,
    // so both stay grey.
    EXPECT_TRUE(near_color(at(image, Vec2{0.65f, 0.4f}), clear_color));
    EXPECT_TRUE(near_color(at(image, Vec2{0.35f, 0.65f}), clear_color));
}

TEST_F(DrawTest, DrawTextureTintsWithTheCurrentColourAndTheGivenAlpha)
{
    glColor4f(1, 0, 0, 0.3f);
    draw_texture(white, 0.2f, 0.2f, 0.6f, 0.6f, 0.8f, 0);
    const std::array<float, 4> red_03{1, 0, 0, 0.3f};
    // The tint is only used for this call: the current colour, alpha 0.3 included, is left as it
    // was.
    EXPECT_EQ(current_color(), red_03);
    // Red at alpha 0.8 over the grey: the current alpha plays no part.
    Rgb blend{int(std::lround(0.8 * 255 + 0.2 * 128)), int(std::lround(0.2 * 128)),
              int(std::lround(0.2 * 128))};
    // R = 0.8*255 + 0.2*128 = 229.6, which rounds to 230; G = B = 0.2*128 = 25.6, which rounds to
    // 26.
    EXPECT_TRUE(near_color(at(pixels(), Vec2{0.4f, 0.4f}), blend));
}

TEST_F(DrawTest, DrawTextureStandsUprightAndSwappedXMirrors)
{
    // Drawn upright, the texture's top row (red, green) appears at the top of the square.
    draw_texture(quadrants, 0.2f, 0.2f, 0.6f, 0.6f, 1, 0);
    expect_quarters(quarters(Vec2{0.4f, 0.4f}, 0.2f), {k_red, k_green, k_blue, k_yellow});
    // Clearing between the two draws keeps the first image from showing through the second.
    GlWindow::shared().clear();
    // With x0 > x1 the left and right columns trade places: green, red over yellow, blue.
    draw_texture(quadrants, 0.6f, 0.2f, 0.2f, 0.6f, 1, 0);
    expect_quarters(quarters(Vec2{0.4f, 0.4f}, 0.2f), {k_green, k_red, k_yellow, k_blue});
}

TEST_F(DrawTest, RotatedSpriteTurnsClockwiseForPositiveAngles)
{
    struct Case {
        float angle;
        std::array<Rgba, 4> quarters;
    };
    const float pi = float(M_PI);
    const Case cases[] = {
        {0, {k_red, k_green, k_blue, k_yellow}},
        // A quarter turn clockwise: the image's top edge points right.
        {pi / 2, {k_blue, k_red, k_yellow, k_green}},
        {pi, {k_yellow, k_blue, k_green, k_red}},
        {-pi / 2, {k_green, k_yellow, k_red, k_blue}},
    };
    const Vec2 centre{0.7f, 0.5f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        GlWindow::shared().clear();
        draw_sprite_rotated(quadrants, centre, 0.3f, 1, c.angle, 0);
        expect_quarters(quarters(centre, 0.3f), c.quarters);
    }
    GlWindow::shared().clear();
    // draw_sprite has to match the rotated sprite at angle 0.
    draw_sprite(quadrants, centre, 0.3f, 1, 0);
    expect_quarters(quarters(centre, 0.3f), cases[0].quarters);
}

TEST_F(DrawTest, CircleSpriteCoversTheCirclesBoundingSquare)
{
    draw_circle_sprite(white, Circle{0.5f, 0.5f, 0.1f}, 1, 0);
    Image image = pixels();
    // (0.595, 0.405) lies about 0.134 from the centre, outside the circle of radius 0.1 but inside
    // its square, so the whole square is drawn and not a disc.
    EXPECT_TRUE(near_color(at(image, Vec2{0.595f, 0.405f}), Rgb{255, 255, 255}));
    EXPECT_TRUE(near_color(at(image, Vec2{0.405f, 0.595f}), Rgb{255, 255, 255}));
    // Points 0.01 beyond the square's edges keep the grey.
    EXPECT_TRUE(near_color(at(image, Vec2{0.61f, 0.5f}), clear_color));
    EXPECT_TRUE(near_color(at(image, Vec2{0.5f, 0.39f}), clear_color));
}

TEST_F(DrawTest, DrawBallPicksFrameVOfItsColour)
{
    std::vector<GLuint> slots(TEXTURE_COUNT);
    // Each slot gets its own colour, so the colour read back tells which slot draw_ball picked.
    for (int slot = 0; slot < TEXTURE_COUNT; ++slot)
        slots[size_t(slot)] = make_texture(1, 1, {slot_color(slot)});
    g_textures = slots.data();
    struct Case {
        unsigned color, v;
        int slot;
    };
    // The four cases all fit slot = 50 * colour + v, e.g. colour 3 at frame 49 gives slot 199.
    for (Case c : {Case{0, 0, 0}, Case{1, 10, 60}, Case{3, 49, 199}, Case{4, 49, 249}}) {
        GlWindow::shared().clear();
        draw_ball(c.color, 0, c.v, Vec2{0.6f, 0.5f}, 0.1f, 1, 0.7f, 0);
        EXPECT_TRUE(near_color(at(pixels(), Vec2{0.6f, 0.5f}), rgb(slot_color(c.slot))))
            << c.color << ", " << c.v;
    }
    g_textures = nullptr;
    // The slot textures are deleted only after g_textures is cleared.
    glDeleteTextures(TEXTURE_COUNT, slots.data());
}

TEST_F(DrawTest, BarsCoverTheOutsideOfTheFieldAndLeaveOpaqueWhiteWithTexturing)
{
    struct Case {
        uint32_t width, height;
        // Window pixels along the middle row (or column) that must be
        // black, and the first ones inside the field.
        int bar_end, field_start, field_end, bar_start;
        bool sides;
    };
    // At 1000x600 and at 800x800 one world unit is 600 pixels, and each bar
    // is a sixth of a unit: 100 pixels. The last mode restores the window.
    const Case cases[] = {
        {1000, 600, 99, 100, 899, 900, true},
        {800, 800, 99, 100, 699, 700, false},
        {800, 600, -1, 0, 599, 600, false},
    };
    Screen& screen = GlWindow::shared().screen();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        screen.set_mode(c.width, c.height, false);
        // The drawable takes its new size at a buffer swap, as after the
        // game's frames.
        SDL_GL_SwapBuffers();
        // Something to cover: white everywhere, even beyond the field.
        draw_rect(Vec2{-1, -1}, Vec2{3, 3}, Color{1, 1, 1, 1});
        // Changes the colour and turns texturing off, so the state checks below show what
        // draw_bars leaves.
        glColor4f(0.2f, 0.4f, 0.6f, 0.1f);
        glDisable(GL_TEXTURE_2D);
        screen.draw_bars();
        const std::array<float, 4> white_opaque{1, 1, 1, 1};
        EXPECT_EQ(current_color(), white_opaque);
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_TRUE(glIsEnabled(GL_BLEND));

        Image image = GlWindow::shared().read_pixels();
        auto along = [&](int i) {
            // Side bars are checked along the middle row, top and bottom bars along the middle
            // column.
            return c.sides ? image.at(i, image.height / 2) : image.at(image.width / 2, i);
        };
        if (c.bar_end >= 0) {
            // Tolerance 0: the bars are pure black, with nothing blended in.
            EXPECT_TRUE(near_color(along(0), Rgb{0, 0, 0}, 0));
            EXPECT_TRUE(near_color(along(c.bar_end), Rgb{0, 0, 0}, 0));
            EXPECT_TRUE(near_color(along(c.bar_start), Rgb{0, 0, 0}, 0));
        }
        EXPECT_TRUE(near_color(along(c.field_start), Rgb{255, 255, 255}, 0));
        EXPECT_TRUE(near_color(along(c.field_end), Rgb{255, 255, 255}, 0));
    }
}

TEST_F(DrawTest, ALayerCopyIsDrawnBackPixelForPixelAndLeavesTheStateAsItFoundIt)
{
    // Something with detail in every pixel: the quadrants stretched and
    // turned, half transparent over the grey.
    glColor4f(1, 1, 1, 0.6f);
    // The rotated, half-transparent quadrants give every pixel of the region a value, so a copy
    // that is shifted by one pixel would show differences.
    draw_sprite_rotated(quadrants, Vec2{0.6f, 0.45f}, 0.4f, 0.6f, 0.3f, 0);
    glColor4f(1, 1, 1, 1);
    const Image drawn = pixels();
    // x and y count pixels from the window's bottom left.
    const PixelRect region{50, 40, 500, 420};
    LayerCache copy;
    EXPECT_FALSE(copy.holds(region));
    copy.store(region);
    EXPECT_TRUE(copy.holds(region));
    // The cache does not hold a region one pixel taller than the one it stored.
    EXPECT_FALSE(copy.holds(PixelRect{50, 40, 500, 421}));

    // Over something else, with the game's drawing state, tinted.
    GlWindow::shared().clear();
    draw_rect(Vec2{0, 0}, Vec2{k_field_width, 1}, Color{0, 0, 1, 1});
    // Alpha test and a translucent tint, as the game draws; the exact pixel comparison below shows
    // that the copy ignores both.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.001f);
    glColor4f(0.2f, 0.4f, 0.6f, 0.5f);
    const std::array<float, 16> before = modelview_matrix();
    copy.draw();
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    GLint env = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    EXPECT_EQ(env, GL_MODULATE);
    EXPECT_EQ(modelview_matrix(), before);
    glDisable(GL_ALPHA_TEST);
    glColor4f(1, 1, 1, 1);

    // Inside the region every pixel as copied; outside it the blue.
    const Image back = pixels();
    // The image rows count from the top, so the top row is 600 - 40 - 420 = 140.
    const int top = back.height - region.y - region.height;  // rows from the top
    EXPECT_EQ(count_differing(drawn, back,
                              PixelBox{region.x, top, region.x + region.width, top + region.height},
                              0),
              0);
    // The pixel just left of the region and the one just right of it still show the blue
    // background.
    EXPECT_TRUE(near_color(back.at(region.x - 1, top), Rgb{0, 0, 255}, 0));
    EXPECT_TRUE(near_color(back.at(region.x + region.width, top + 10), Rgb{0, 0, 255}, 0));
}

TEST_F(DrawTest, TheWindowMapFollowsTheModelViewAndProjection)
{
    // Twice the size about (0.5, 0.5): the world point (0.6, 0.45) lands
    // where (0.7, 0.4) lands without the transform.
    glPushMatrix();
    // Scaling by 2 about (0.5, 0.5) sends (0.6, 0.45) to (0.5 + 2*0.1, 0.5 - 2*0.05) = (0.7, 0.4).
    glTranslatef(0.5f, 0.5f, 0);
    glScalef(2, 2, 1);
    glTranslatef(-0.5f, -0.5f, 0);
    // The map is taken while the transform is in place; the pop after it does not change the map.
    const WindowMap map = window_map_from_gl();
    glPopMatrix();
    int x = 0, y = 0;
    GlWindow::shared().world_to_pixel(Vec2{0.7f, 0.4f}, &x, &y);
    const Vec2 w = map.to_window(Vec2{0.6f, 0.45f});
    EXPECT_NEAR(w.x, x, 1);
    // world_to_pixel counts rows from the top, while the map counts them from the bottom of the
    // 600-row window.
    EXPECT_NEAR(w.y, 600 - y, 1);  // rows from the bottom
    const Vec2 back = map.from_window(w);
    EXPECT_NEAR(back.x, 0.6f, 1e-5);
    EXPECT_NEAR(back.y, 0.45f, 1e-5);
    // Every pixel that the rectangle overlaps, and one more all round.
    const PixelRect around = map.pixels_around(Vec2{0.5f, 0.5f}, Vec2{0.5f + 1 / 1200.0f, 0.5f});
    EXPECT_TRUE(around == (PixelRect{299, 299, 3, 2}));
}

}  // namespace
