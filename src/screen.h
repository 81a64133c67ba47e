// The window's video mode and the mapping between window pixels and the 4:3
// world, letterboxed on any window shape.
#pragma once

#include <cstdint>

#include "util.h"

struct SDL_Surface;

// The visible world rectangle and the bars for a window of width x height.
struct Projection {
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
    float aspect = 0;
    float bar_width = 0;
    float bar_height = 0;
};

Projection compute_projection(uint32_t width, uint32_t height);

// World point under a window pixel (y downwards); not clamped.
Vec2 pixel_to_world(const Projection& projection, uint32_t width, uint32_t height,
                    const Vec2& pixel);

// A rectangle of window pixels in OpenGL's order: x from the left, y from
// the bottom row.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

bool operator==(const PixelRect& a, const PixelRect& b);
// The pixels that lie in both (empty, with no width or height, when none).
PixelRect intersection(const PixelRect& a, const PixelRect& b);

// The pixels of the window that show the world rectangle: those whose
// centres lie in it, or within a quarter pixel of it. The bars cover the rest.
PixelRect world_pixels(const Projection& projection, uint32_t width, uint32_t height);

// How many video modes have been set: each may bring a new OpenGL context,
// without the textures of the old one.
unsigned video_modes_set();

class Screen {
public:
    Screen() = default;

    // Double buffering, a 16-bit depth buffer and 8 bits per channel.
    static void set_gl_attributes();
    // Opens the window and sets the OpenGL state and the projection. A mode
    // that the media layer refuses is fatal.
    void set_mode(uint32_t width, uint32_t height, bool fullscreen);
    Vec2 to_world(const Vec2& pixel) const;
    // The pixels that the bars leave, by world_pixels.
    PixelRect world_pixels() const;
    // Black bars over everything outside the 4:3 world; leaves opaque white
    // and texturing on.
    void draw_bars() const;

    uint32_t width = 0;
    uint32_t height = 0;
    SDL_Surface* surface = nullptr;
    // Set by set_mode for the window's size.
    Projection projection;
};
