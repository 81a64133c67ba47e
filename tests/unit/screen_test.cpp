// The letterbox projection and the mouse mapping, without a window.
#include "screen.h"

#include <gtest/gtest.h>

namespace {

// The playing field is 4/3 world units wide and 1 high, and bars are added around it to fit other
// window shapes.
constexpr float k_field_width = 4.0f / 3.0f;

struct Mode {
    uint32_t width;
    uint32_t height;
    float bar_width;
    float bar_height;
};

// The bars are in world units. At 1920x1080 the visible width is 16/9, so each side bar is (16/9 -
// 4/3) / 2 = 0.2222. At 1280x1024 the visible height is (4/3) / (5/4) = 16/15, so each bar is
// 0.0333.
const Mode k_modes[] = {
    {800, 600, 0, 0},          {1024, 768, 0, 0},        {1920, 1080, 0.22222f, 0},
    {1280, 1024, 0, 0.03333f}, {1280, 800, 0.13333f, 0},
};

// A Screen as set_mode leaves it, without opening a window.
Screen screen_for(const Mode& mode)
{
    // Only width, height and projection are filled, which is all these tests need.
    Screen screen;
    screen.width = mode.width;
    screen.height = mode.height;
    screen.projection = compute_projection(mode.width, mode.height);
    return screen;
}

TEST(Projection, BarsAndVisibleWorldOfEachMode)
{
    for (const Mode& mode : k_modes) {
        SCOPED_TRACE(std::to_string(mode.width) + "x" + std::to_string(mode.height));
        Projection p = compute_projection(mode.width, mode.height);
        EXPECT_FLOAT_EQ(p.aspect, float(mode.width) / float(mode.height));
        EXPECT_NEAR(p.bar_width, mode.bar_width, 1e-4);
        EXPECT_NEAR(p.bar_height, mode.bar_height, 1e-4);
        EXPECT_FLOAT_EQ(p.left, -p.bar_width);
        EXPECT_FLOAT_EQ(p.right, k_field_width + p.bar_width);
        EXPECT_FLOAT_EQ(p.bottom, -p.bar_height);
        EXPECT_FLOAT_EQ(p.top, 1 + p.bar_height);
        // Square world units: the visible rectangle has the window's shape.
        EXPECT_NEAR(p.right - p.left, p.aspect * (p.top - p.bottom), 1e-5);
    }
    Projection wide = compute_projection(1920, 1080);
    EXPECT_NEAR(wide.left, -0.2222, 1e-4);
    EXPECT_NEAR(wide.right, 1.5556, 1e-4);
    Projection tall = compute_projection(1280, 1024);
    EXPECT_NEAR(tall.bottom, -0.0333, 1e-4);
    EXPECT_NEAR(tall.top, 1.0333, 1e-4);
}

TEST(Projection, ExactFourToThreeComparedAsIntegersHasNoBars)
{
    // Compared as integers, an exact 4:3 size has no bar whatever the float
    // aspect rounds to; one pixel off gives a thin bar.
    for (uint32_t w : {4u, 640u, 1600u, 2048u}) {
        // w / 4 * 3 gives an exact height for widths divisible by four: 640 gives 480.
        Projection p = compute_projection(w, w / 4 * 3);
        EXPECT_EQ(p.bar_width, 0) << w;
        EXPECT_EQ(p.bar_height, 0) << w;
    }
    EXPECT_GT(compute_projection(1001, 750).bar_width, 0);
    EXPECT_GT(compute_projection(1000, 751).bar_height, 0);
}

TEST(ToWorld, CornersAndCentreOfEveryMode)
{
    for (const Mode& mode : k_modes) {
        SCOPED_TRACE(std::to_string(mode.width) + "x" + std::to_string(mode.height));
        Screen screen = screen_for(mode);
        float w = float(mode.width), h = float(mode.height);
        Vec2 centre = screen.to_world(Vec2{w / 2, h / 2});
        EXPECT_NEAR(centre.x, 2.0f / 3.0f, 1e-5);
        EXPECT_NEAR(centre.y, 0.5f, 1e-5);
        // Pixel y grows downward and world y upward, so the window's top-left corner maps to
        // (left, top).
        Vec2 top_left = screen.to_world(Vec2{0, 0});
        EXPECT_FLOAT_EQ(top_left.x, screen.projection.left);
        EXPECT_FLOAT_EQ(top_left.y, screen.projection.top);
        Vec2 bottom_right = screen.to_world(Vec2{w, h});
        EXPECT_FLOAT_EQ(bottom_right.x, screen.projection.right);
        EXPECT_FLOAT_EQ(bottom_right.y, screen.projection.bottom);
    }
}

TEST(ToWorld, ClickOnABarLiesOutsideTheFieldUnclamped)
{
    struct Click {
        Mode mode;
        Vec2 pixel;
        bool outside_x;  // else outside in y
        float sign;      // below 0 (-1) or beyond the field (+1)
    };
    // These pixels lie a few from a window edge, on a bar: at 1920x1080 the left bar is 240 pixels
    // wide, so x 5 is inside it.
    const Click clicks[] = {
        {k_modes[2], {5, 540}, true, -1},     {k_modes[2], {1915, 540}, true, +1},
        {k_modes[3], {640, 1020}, false, -1}, {k_modes[3], {640, 3}, false, +1},
        {k_modes[4], {2, 400}, true, -1},
    };
    for (const Click& click : clicks) {
        Vec2 world = screen_for(click.mode).to_world(click.pixel);
        float value = click.outside_x ? world.x : world.y;
        float limit = click.outside_x ? k_field_width : 1.0f;
        if (click.sign < 0)
            EXPECT_LT(value, 0) << click.pixel.x << "," << click.pixel.y;
        else
            EXPECT_GT(value, limit) << click.pixel.x << "," << click.pixel.y;
    }
    // Far outside the window too: nothing clamps.
    Vec2 far = screen_for(k_modes[0]).to_world(Vec2{-800, 1200});
    // At 800x600, 800 pixels span 4/3 world units, so -800 is one field width left of 0. Pixel y
    // 1200 is two heights below the top, which is world y 1 - 2 = -1.
    EXPECT_NEAR(far.x, -k_field_width, 1e-5);
    EXPECT_NEAR(far.y, -1, 1e-5);
}

TEST(WorldPixels, TheFieldBetweenTheBarsOfEachMode)
{
    struct Case {
        Mode mode;
        PixelRect field;
    };
    // At 1280 x 800 the side bars are 106.67 pixels wide: the columns whose
    // centres lie a little under them count to the field as well.
    const Case cases[] = {
        {k_modes[0], {0, 0, 800, 600}},     {k_modes[1], {0, 0, 1024, 768}},
        {k_modes[2], {240, 0, 1440, 1080}}, {k_modes[3], {0, 32, 1280, 960}},
        {k_modes[4], {106, 0, 1068, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode.width) + "x" + std::to_string(c.mode.height));
        const PixelRect got = screen_for(c.mode).world_pixels();
        EXPECT_EQ(got.x, c.field.x);
        EXPECT_EQ(got.y, c.field.y);
        EXPECT_EQ(got.width, c.field.width);
        EXPECT_EQ(got.height, c.field.height);
    }
}

TEST(WorldPixels, IntersectionKeepsTheCommonPixelsOrNone)
{
    const PixelRect a{10, 20, 100, 50};
    // x 10 to 110 overlaps 60 to 160 in 60 to 110, and y 20 to 70 overlaps 0 to 40 in 20 to 40.
    const PixelRect common = intersection(a, PixelRect{60, 0, 100, 40});
    EXPECT_TRUE(common == (PixelRect{60, 20, 50, 20}));
    EXPECT_TRUE(intersection(a, a) == a);
    // Rectangles with no overlap give zero width and height, and their x and y are not checked.
    const PixelRect apart = intersection(a, PixelRect{200, 20, 10, 10});
    EXPECT_EQ(apart.width, 0);
    EXPECT_EQ(apart.height, 0);
}

}  // namespace
