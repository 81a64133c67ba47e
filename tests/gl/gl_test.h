// What the drawing tests share: the one window of the process, a known
// OpenGL state before each test, and reading back pixels and state.
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>

#include "gl/test_files.h"
#include "harness/gl_window.h"
#include "harness/image.h"
#include "util.h"

class GlTest : public ::testing::Test {
protected:
    // The state Screen::set_mode leaves, a clean back buffer of the clear
    // colour, opaque white and the identity model-view.
    void SetUp() override
    {
        GlWindow::shared();
        glClearColor(clear_color.r / 255.0f, clear_color.g / 255.0f, clear_color.b / 255.0f, 1);
        GlWindow::shared().clear();
        GlWindow::reset_drawing_state();
    }
    void TearDown() override { glClearColor(0.02f, 0, 0.02f, 1); }

    Image pixels() const { return GlWindow::shared().read_pixels(); }
    // The pixel of the image under a world point.
    static Rgb at(const Image& image, const Vec2& world)
    {
        int x = 0, y = 0;
        GlWindow::shared().world_to_pixel(world, &x, &y);
        return image.at(x, y);
    }

    // A mid grey, so that black shadows and bright texts both stand out.
    Rgb clear_color{128, 128, 128};
};

inline std::array<float, 4> current_color()
{
    std::array<float, 4> c{};
    glGetFloatv(GL_CURRENT_COLOR, c.data());
    return c;
}

inline std::array<float, 16> modelview_matrix()
{
    std::array<float, 16> m{};
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

// Equal on every channel up to the rounding of blended 8-bit values.
inline ::testing::AssertionResult near_color(const Rgb& got, const Rgb& want, int tolerance = 2)
{
    if (color_distance(got, want) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r << ", "
           << want.g << ", " << want.b << ")";
}
