// The track: a dense polyline sampled from a control polygon, measured by
// arc length, with a unit tangent per point; and its drawing as a strip.
#pragma once

#include <cstddef>
#include <vector>

#include "util.h"

struct PathPoint {
    float x = 0;
    float y = 0;
    float s = 0;  // arc length from the first point; 0 in a control polygon
};

// The point of one uniform cubic B-spline segment at t in 0..1.
Vec2 bspline_point(const PathPoint& p0, const PathPoint& p1, const PathPoint& p2,
                   const PathPoint& p3, float t);
// The point of the Bezier curve of the whole control polygon at t.
Vec2 bezier_point(const std::vector<PathPoint>& control, float t);

// A place on the track and the track's direction there.
struct PathPlace {
    Vec2 point;
    Vec2 tangent;
};

struct Path {
    Path() = default;
    // Ten samples per B-spline segment, t = 1 never sampled: 14 control
    // points give 110 points. Needs at least four control points.
    explicit Path(const std::vector<PathPoint>& control);
    // The same samples in place of this path's points, reusing its storage:
    // the moving track is sampled anew every tick.
    void sample(const std::vector<PathPoint>& control);

    // Every s, the length and the tangents, from the points. Where points
    // repeat or the track turns straight back, the tangent is (0, 0).
    void update_lengths();
    // x = x sx + dx, y = y sy + dy, then update_lengths.
    void transform(float sx, float dx, float sy, float dy);
    // Maps the points' bounding box onto lo..hi, then update_lengths.
    // Kept without a caller in the game.
    void fit(const Vec2& lo, const Vec2& hi);
    // Position and unit direction at arc length d; clamped to the ends.
    Vec2 point_at(float d) const;
    Vec2 tangent_at(float d) const;
    // Both of them with one search along the track.
    PathPlace place_at(float d) const;

    std::vector<PathPoint> points;
    float length = 0;
    std::vector<Vec2> tangents;

private:
    // Between points k - 1 and k, the fraction f of the way to k.
    Vec2 point_between(size_t k, float f) const;
    Vec2 tangent_between(size_t k, float f) const;
};

// x = x sx + dx, y = y sy + dy for every point; s is left as it was.
void transform_points(std::vector<PathPoint>& points, float sx, float dx, float sy, float dy);

// 101 points of the Bezier curve of the control polygon.
// Kept without a caller in the game.
Path bezier_path(const std::vector<PathPoint>& control);

// One vertex of a track strip: texture coordinates and position.
struct StripVertex {
    float u = 0;
    float v = 0;
    Vec3 pos;
};

// The vertices of the strip that draw_path and draw_path_arrows send as a
// quad strip, two per point, left side first. Nothing when up_to < 0.
// u_offset is added to every u and z_offset to every z (the arrows' scroll
// and their place just in front of the track).
std::vector<StripVertex> path_strip(const Path& path, float half_width, float up_to, float repeats,
                                    bool taper_start, bool taper_end, float taper_fraction,
                                    float u_offset, float z_offset);

// The track strip in the current colour (TEX_PATH), cut where s reaches
// up_to + 0.01, tapered over taper_fraction of the length at the chosen
// ends; u repeats the image `repeats` times along the track; z = s / length.
void draw_path(const Path& path, float half_width, float up_to, float repeats, bool taper_start,
               bool taper_end, float taper_fraction);
// The same strip of scrolling arrows (TEX_ARROW) at half alpha, just in
// front of the track; leaves the colour opaque white.
void draw_path_arrows(const Path& path, float half_width, float up_to, float repeats,
                      bool taper_start, bool taper_end, float taper_fraction);
