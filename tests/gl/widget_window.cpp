/*
 * Builds the one window and font that every drawing test shares, on the first call, and gives the
 * test fixture its per-test reset and pixel probes. SetUp calls widget_window before any GL call
 * so that the context and g_font exist. pixel and brightest map world points to pixels through
 * that same window. background returns the grey that SetUp clears to.
 */
#include "gl/widget_window.h"

#include <algorithm>

#include <GL/gl.h>

#include "font.h"
#include "harness/game_process.h"

namespace {

const float k_grey = 0.5f;

}  // namespace

GlWindow& widget_window()
{
    static GlWindow window(1000, 600);
    static Font font;
    // g_font is set only when it is still null, so the font loads once per process even though
    // SetUp runs before every test.
    if (!g_font) {
        font.load(test_font_path());
        g_font = &font;
    }
    return window;
}

void WidgetGlTest::SetUp()
{
    widget_window();
    glClearColor(k_grey, k_grey, k_grey, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1, 1, 1, 1);
}

Rgb WidgetGlTest::pixel(const Image& image, const Vec2& world) const
{
    int x = 0;
    int y = 0;
    widget_window().world_to_pixel(world, &x, &y);
    return image.at(x, y);
}

Rgb WidgetGlTest::brightest(const Image& image, const Vec2& a, const Vec2& b) const
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    widget_window().world_to_pixel(Vec2{a.x, b.y}, &x0, &y0);
    widget_window().world_to_pixel(Vec2{b.x, a.y}, &x1, &y1);
    // Any real pixel sums to at least 0, so the first one read beats this; an empty or off-image
    // rectangle returns (-1, -1, -1).
    Rgb best{-1, -1, -1};
    for (int y = std::max(y0, 0); y <= std::min(y1, image.height - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, image.width - 1); ++x) {
            Rgb c = image.at(x, y);
            if (c.r + c.g + c.b > best.r + best.g + best.b)
                best = c;
        }
    return best;
}

Rgb WidgetGlTest::background()
{
    // 0.5 * 255 + 0.5 = 128 after truncation, so the expected background is (128, 128, 128).
    int v = int(k_grey * 255 + 0.5f);
    return Rgb{v, v, v};
}
