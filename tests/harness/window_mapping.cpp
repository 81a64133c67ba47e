/*
 * Maps a world point to the window pixel under it: its fraction across the game's projection,
 * scaled to the window, row 0 at the top.
 */
#include "harness/window_mapping.h"

#include <cmath>

#include "screen.h"

void world_to_window_pixel(int width, int height, const Vec2& world, int* x, int* y)
{
    Projection p = compute_projection(uint32_t(width), uint32_t(height));
    float fx = (world.x - p.left) / (p.right - p.left);
    float fy = (p.top - world.y) / (p.top - p.bottom);
    *x = int(std::floor(fx * float(width)));
    *y = int(std::floor(fy * float(height)));
}
