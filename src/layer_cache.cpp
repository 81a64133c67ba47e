/*
 * Maps scene points to window pixels, and keeps a copy of a back-buffer region in a texture so
 * that it can be drawn back later. window_map_from_gl reads the current OpenGL matrices and
 * viewport into a WindowMap, and its pixels_around gives the region to copy. A caller asks holds
 * first; on a miss, store copies the region into a power-of-two texture, and draw puts it back.
 * The texture is tied to the video-mode serial it was made under, and after a mode change it is
 * dropped without being deleted.
 */
#include "layer_cache.h"

#include <algorithm>
#include <cmath>

namespace {

// OpenGL 1.1 textures have sides that are powers of two.
int power_of_two_above(int n)
{
    // For n = 300 the loop runs 1, 2, ..., 256, 512 and returns 512; any n of 1 or less gives 1.
    int side = 1;
    while (side < n)
        side *= 2;
    return side;
}

}  // namespace

Vec2 WindowMap::to_window(const Vec2& p) const
{
    return Vec2{scale_x * p.x + offset_x, scale_y * p.y + offset_y};
}

Vec2 WindowMap::from_window(const Vec2& w) const
{
    return Vec2{(w.x - offset_x) / scale_x, (w.y - offset_y) / scale_y};
}

PixelRect WindowMap::pixels_around(const Vec2& lo, const Vec2& hi) const
{
    const Vec2 a = to_window(lo);
    const Vec2 b = to_window(hi);
    // Floor and ceil take in every pixel the rectangle partly covers, and min/max allow for a
    // flipped axis. Window x 10.3..20.7 gives x0 = 9, x1 = 22 and width 13.
    const int x0 = int(std::floor(std::min(a.x, b.x))) - 1;
    const int x1 = int(std::ceil(std::max(a.x, b.x))) + 1;
    const int y0 = int(std::floor(std::min(a.y, b.y))) - 1;
    const int y1 = int(std::ceil(std::max(a.y, b.y))) + 1;
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

WindowMap window_map_from_gl()
{
    GLfloat modelview[16], projection[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Column-major: element (row, column) at [column * 4 + row]. Only the
    // x and y rows of both matrices count, and only their own axes.
    const float clip_sx = projection[0] * modelview[0];
    // With only a scale and a translation on each axis, clip x = p0 * (m0 * x + m12) + p12. An
    // 800-pixel viewport at 0 with identity matrices gives scale_x 400 and offset_x 400, so clip
    // -1 maps to 0 and clip 1 maps to 800.
    const float clip_tx = projection[0] * modelview[12] + projection[12];
    const float clip_sy = projection[5] * modelview[5];
    const float clip_ty = projection[5] * modelview[13] + projection[13];
    const float half_w = 0.5f * float(viewport[2]);
    const float half_h = 0.5f * float(viewport[3]);
    WindowMap map;
    map.scale_x = clip_sx * half_w;
    map.offset_x = float(viewport[0]) + (clip_tx + 1) * half_w;
    map.scale_y = clip_sy * half_h;
    map.offset_y = float(viewport[1]) + (clip_ty + 1) * half_h;
    return map;
}

LayerCache::~LayerCache()
{
    forget();
}

bool LayerCache::can_hold(const PixelRect& region)
{
    // The proxy answers for the size without making the texture.
    glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA, power_of_two_above(region.width),
                 power_of_two_above(region.height), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    // The proxy reports a width of 0 when this implementation cannot hold a texture of that size.
    return width != 0;
}

bool LayerCache::holds(const PixelRect& region) const
{
    // A copy made under an older video mode counts as missing, even when the region matches.
    return stored_ && serial_ == video_modes_set() && region_ == region;
}

void LayerCache::store(const PixelRect& region)
{
    if (serial_ != video_modes_set()) {
        // The texture went with the context it was made in.
        texture_ = 0;
        serial_ = video_modes_set();
    }
    const int width = power_of_two_above(region.width);
    const int height = power_of_two_above(region.height);
    // A texture of the same power-of-two size is reused: regions 300 and 400 pixels wide both use
    // 512.
    if (!texture_ || width != texture_width_ || height != texture_height_) {
        if (texture_)
            glDeleteTextures(1, &texture_);
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // Drawn back texel for pixel: the nearest texel is the exact one.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        texture_width_ = width;
        texture_height_ = height;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Copies from the read buffer into the texture's corner at (0, 0); draw samples only that
    // corner.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, region.x, region.y, region.width, region.height);
    region_ = region;
    stored_ = true;
}

void LayerCache::draw() const
{
    // Saves the four enables that draw changes, so that they can be restored afterwards.
    const GLboolean blend = glIsEnabled(GL_BLEND);
    const GLboolean alpha_test = glIsEnabled(GL_ALPHA_TEST);
    const GLboolean depth_test = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    // The texel as it is, not tinted by the current colour.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBindTexture(GL_TEXTURE_2D, texture_);

    // In window pixels, so that each pixel's centre meets its texel's.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit per window pixel, so the quad's corners land on the region's pixel edges.
    glOrtho(viewport[0], viewport[0] + viewport[2], viewport[1], viewport[1] + viewport[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const float x0 = float(region_.x), y0 = float(region_.y);
    const float x1 = x0 + float(region_.width), y1 = y0 + float(region_.height);
    // The copied corner's texture coordinates: a 300-pixel region in a 512 texture gives s1 =
    // 300/512, about 0.586.
    const float s1 = float(region_.width) / float(texture_width_);
    const float t1 = float(region_.height) / float(texture_height_);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(x0, y0);
    glTexCoord2f(s1, 0);
    glVertex2f(x1, y0);
    glTexCoord2f(s1, t1);
    glVertex2f(x1, y1);
    glTexCoord2f(0, t1);
    glVertex2f(x0, y1);
    glEnd();
    // Pops both matrices and leaves model-view as the current matrix mode.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);

    // Sets modulate, not a saved mode, so the environment ends at OpenGL's default.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (blend)
        glEnable(GL_BLEND);
    if (alpha_test)
        glEnable(GL_ALPHA_TEST);
    if (depth_test)
        glEnable(GL_DEPTH_TEST);
    if (!texturing)
        glDisable(GL_TEXTURE_2D);
}

void LayerCache::forget()
{
    // Only a texture made under the current video mode is deleted. Clearing stored_ makes holds
    // fail until the next store.
    if (texture_ && serial_ == video_modes_set())
        glDeleteTextures(1, &texture_);
    texture_ = 0;
    stored_ = false;
}
