// The drawing tests' window and font: a 1000 x 600 window (wider than 4:3,
// so the view has bars at its sides) and the game's own font as g_font,
// both made on first use and kept for the process.
#pragma once

#include <gtest/gtest.h>

#include "harness/gl_window.h"
#include "harness/image.h"
#include "util.h"

GlWindow& widget_window();

// Sets up the window and g_font, clears to a grey background, resets the
// model-view matrix and the colour (opaque white).
class WidgetGlTest : public ::testing::Test {
protected:
    void SetUp() override;

    // The pixel under a world point.
    Rgb pixel(const Image& image, const Vec2& world) const;
    // The brightest pixel (by red + green + blue) in a world rectangle.
    Rgb brightest(const Image& image, const Vec2& a, const Vec2& b) const;
    // The background expected where nothing was drawn.
    static Rgb background();
};
