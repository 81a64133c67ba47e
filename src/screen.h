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

class Screen {
public:
    Screen() = default;

    // Double buffering, a 16-bit depth buffer and 8 bits per channel.
    static void set_gl_attributes();
    // Opens the window and sets the OpenGL state and the projection. A mode
    // that the media layer refuses is fatal.
    void set_mode(uint32_t width, uint32_t height, bool fullscreen);
    Vec2 to_world(const Vec2& pixel) const;
    // Black bars over everything outside the 4:3 world; leaves opaque white
    // and texturing on.
    void draw_bars() const;

    uint32_t width = 0;
    uint32_t height = 0;
    SDL_Surface* surface = nullptr;
    // Set by set_mode for the window's size.
    Projection projection;
};
