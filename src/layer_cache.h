// A copy of part of the frame being drawn, kept in a texture and drawn back
// in later frames instead of the layers that made it. Software rasterisers
// pay for every pixel of every layer; a copy drawn back pixel for pixel,
// without blending, costs about one opaque layer whatever it holds.
#pragma once

#include <GL/gl.h>

#include "screen.h"
#include "util.h"

// Where world points land in the window: the transform from the current
// model-view, projection and viewport of OpenGL, for the drawing that keeps
// x and y apart (translations and scales, no rotation).
struct WindowMap {
    float scale_x = 1;
    float offset_x = 0;
    float scale_y = 1;
    float offset_y = 0;

    // The window position (pixels, y from the bottom) of a point, and the
    // point at a window position.
    Vec2 to_window(const Vec2& p) const;
    Vec2 from_window(const Vec2& w) const;
    // The pixels any drawing inside lo..hi can touch: every pixel that the
    // rectangle overlaps, one more on each side.
    PixelRect pixels_around(const Vec2& lo, const Vec2& hi) const;
};

WindowMap window_map_from_gl();

class LayerCache {
public:
    LayerCache() = default;
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    // Whether a copy of the region fits in a texture of this OpenGL.
    static bool can_hold(const PixelRect& region);
    // A copy of the region, made in the current OpenGL context, is held.
    bool holds(const PixelRect& region) const;
    // Copies the region of the frame drawn so far (the back buffer).
    void store(const PixelRect& region);
    // Draws the copy back where it was taken, replacing what is there:
    // no blending, alpha or depth test, every pixel exactly as copied.
    // Leaves the OpenGL state as it found it (the texture environment
    // modulating, as OpenGL's default).
    void draw() const;
    void forget();

private:
    GLuint texture_ = 0;
    int texture_width_ = 0;
    int texture_height_ = 0;
    unsigned serial_ = 0;  // of the video mode the texture was made in
    PixelRect region_;
    bool stored_ = false;
};
