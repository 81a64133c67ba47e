// An OpenGL window of the game's own Screen in this test process, on a
// private Xvfb, for drawing tests that read pixels back.
#pragma once

#include <memory>

#include "harness/image.h"
#include "harness/xvfb.h"
#include "screen.h"

class GlWindow {
public:
    // Starts Xvfb, the media layer's video and an OpenGL window of the size
    // through Screen::set_mode, so the projection is the game's own.
    GlWindow(int width = 800, int height = 600, bool fullscreen = false);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    Screen& screen() { return screen_; }
    // Clears colour and depth to the game's clear colour.
    void clear();
    // Puts back the drawing state Screen::set_mode leaves (texturing,
    // alpha blending, no depth test), opaque white and the identity
    // model-view, whatever an earlier test changed.
    static void reset_drawing_state();
    // The back buffer, top row first.
    Image read_pixels() const;
    // The window pixel (top row 0) under a world point.
    void world_to_pixel(const Vec2& world, int* x, int* y) const;
    // The window pixels under the world rectangle lo..hi.
    PixelBox pixel_box(const Vec2& lo, const Vec2& hi) const;

    // One window for every test of the process: made on first use.
    static GlWindow& shared();
    // Readies the process's window, if one is open, for the next test: the
    // game's clear colour, a cleared back buffer, no texture bound and the
    // drawing state of reset_drawing_state.
    static void reset_open_window();

private:
    std::unique_ptr<Xvfb> xvfb_;
    pid_t owner_;
    Screen screen_;
};
