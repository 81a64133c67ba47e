// World points to window pixels, by the game's own projection (kept apart
// from Xlib, whose Screen type clashes with the game's).
#pragma once

#include "util.h"

// The pixel (top row 0) of a width x height window under a world point.
void world_to_window_pixel(int width, int height, const Vec2& world, int* x, int* y);
