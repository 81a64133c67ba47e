#include "path.h"

#include <algorithm>
#include <cmath>

namespace {

Vec2 xy(const PathPoint& p)
{
    return Vec2{p.x, p.y};
}

// The weights of the four control points of a segment at t.
struct BsplineWeights {
    float w0, w1, w2, w3;
};

BsplineWeights bspline_weights(float t)
{
    float t2 = t * t;
    float t3 = t2 * t;
    return BsplineWeights{(1 - 3 * t + 3 * t2 - t3) / 6, (3 * t3 - 6 * t2 + 4) / 6,
                          (-3 * t3 + 3 * t2 + 3 * t + 1) / 6, t3 / 6};
}

// w3 p3 + (w2 p2 + (w1 p1 + w0 p0)), written out per coordinate: the
// same products and sums, all in registers.
Vec2 weighted(const BsplineWeights& w, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3)
{
    return Vec2{w.w3 * p3.x + (w.w2 * p2.x + (w.w1 * p1.x + w.w0 * p0.x)),
                w.w3 * p3.y + (w.w2 * p2.y + (w.w1 * p1.y + w.w0 * p0.y))};
}

}  // namespace

Vec2 bspline_point(const PathPoint& p0, const PathPoint& p1, const PathPoint& p2,
                   const PathPoint& p3, float t)
{
    return weighted(bspline_weights(t), xy(p0), xy(p1), xy(p2), xy(p3));
}

Vec2 bezier_point(const std::vector<PathPoint>& control, float t)
{
    if (control.empty())
        return Vec2{};
    if (control.size() == 1)
        return xy(control[0]);
    std::vector<PathPoint> reduced(control.size() - 1);
    for (size_t i = 0; i + 1 < control.size(); ++i) {
        Vec2 p = t * xy(control[i + 1]) + (1 - t) * xy(control[i]);
        reduced[i] = PathPoint{p.x, p.y, 0};
    }
    return bezier_point(reduced, t);
}

Path::Path(const std::vector<PathPoint>& control)
{
    sample(control);
}

void Path::sample(const std::vector<PathPoint>& control)
{
    // Every segment is sampled at the same ten t: t = 1 is the next
    // segment's t = 0, and the last one is left out.
    BsplineWeights weights[10];
    for (int j = 0; j < 10; ++j)
        weights[j] = bspline_weights(float(j) / 10);
    const size_t segments = control.size() > 3 ? control.size() - 3 : 0;
    points.resize(10 * segments);
    PathPoint* out = points.data();
    for (size_t i = 0; i < segments; ++i) {
        const Vec2 p0 = xy(control[i]), p1 = xy(control[i + 1]);
        const Vec2 p2 = xy(control[i + 2]), p3 = xy(control[i + 3]);
        for (const BsplineWeights w : weights) {
            Vec2 p = weighted(w, p0, p1, p2, p3);
            *out++ = PathPoint{p.x, p.y, 0};
        }
    }
    update_lengths();
}

Path bezier_path(const std::vector<PathPoint>& control)
{
    Path path;
    path.points.reserve(101);
    for (int i = 0; i <= 100; ++i) {
        Vec2 p = bezier_point(control, float(i) / 100);
        path.points.push_back(PathPoint{p.x, p.y, 0});
    }
    path.update_lengths();
    return path;
}

void Path::update_lengths()
{
    const size_t n = points.size();
    length = 0;
    tangents.resize(n);
    if (n == 0)
        return;
    points[0].s = 0;
    // A single point has no direction.
    tangents[0] = Vec2{};
    // step is the way from point i - 1 to point i, back the one before it;
    // an inner tangent is the direction of their sum.
    Vec2 before = xy(points[0]);
    Vec2 back;
    float s = 0;
    for (size_t i = 1; i < n; ++i) {
        const Vec2 here = xy(points[i]);
        const Vec2 step = here - before;
        s = s + float(std::sqrt(double(step.x * step.x + step.y * step.y)));
        points[i].s = s;
        tangents[i - 1] = unit(i == 1 ? step : back + step);
        before = here;
        back = step;
    }
    if (n > 1)
        tangents[n - 1] = unit(back);
    length = points[n - 1].s;
}

void transform_points(std::vector<PathPoint>& points, float sx, float dx, float sy, float dy)
{
    for (PathPoint& p : points) {
        p.x = p.x * sx + dx;
        p.y = p.y * sy + dy;
    }
}

void Path::transform(float sx, float dx, float sy, float dy)
{
    transform_points(points, sx, dx, sy, dy);
    update_lengths();
}

namespace {

// Scale and offset that map min..max onto lo..hi; a box without extent on
// this axis goes to the middle of lo..hi.
void fit_axis(float min, float max, float lo, float hi, float* scale, float* offset)
{
    if (!(max > min)) {
        *scale = 0;
        *offset = lo + (hi - lo) / 2;
        return;
    }
    *scale = (hi - lo) / (max - min);
    *offset = lo - min * *scale;
}

}  // namespace

void Path::fit(const Vec2& lo, const Vec2& hi)
{
    if (!points.empty()) {
        float min_x = points[0].x, max_x = points[0].x;
        float min_y = points[0].y, max_y = points[0].y;
        for (const PathPoint& p : points) {
            min_x = std::min(min_x, p.x);
            max_x = std::max(max_x, p.x);
            min_y = std::min(min_y, p.y);
            max_y = std::max(max_y, p.y);
        }
        float scale_x, offset_x, scale_y, offset_y;
        fit_axis(min_x, max_x, lo.x, hi.x, &scale_x, &offset_x);
        fit_axis(min_y, max_y, lo.y, hi.y, &scale_y, &offset_y);
        for (PathPoint& p : points) {
            p.x = p.x * scale_x + offset_x;
            p.y = p.y * scale_y + offset_y;
        }
    }
    update_lengths();
}

namespace {

// The first index k >= 1 with s >= d, or 0 when there is none; the
// fraction of the way from point k - 1 to point k. Measured s never
// decrease, and a NaN (from a point that is not finite) is followed only
// by NaNs: so a search by halves finds that k, and a NaN there means none.
size_t segment_at(const std::vector<PathPoint>& points, size_t n, float d, float* fraction)
{
    if (n < 2)
        return 0;
    const auto end = points.begin() + long(n);
    const auto found = std::lower_bound(points.begin() + 1, end, d,
                                        [](const PathPoint& p, float v) { return p.s < v; });
    if (found == end || !(found->s >= d))
        return 0;
    const size_t k = size_t(found - points.begin());
    float span = points[k].s - points[k - 1].s;
    // Only a path whose s values were not measured has a zero span here.
    *fraction = span > 0 ? (d - points[k - 1].s) / span : 1;
    return k;
}

}  // namespace

Vec2 Path::point_at(float d) const
{
    const size_t n = points.size();
    if (n == 0)
        return Vec2{};
    if (d <= 0)
        return xy(points[0]);
    if (d >= length)
        return xy(points[n - 1]);
    float f = 0;
    size_t k = segment_at(points, n, d, &f);
    if (k == 0)
        return Vec2{};
    return point_between(k, f);
}

Vec2 Path::tangent_at(float d) const
{
    const size_t n = std::min(points.size(), tangents.size());
    if (n == 0)
        return Vec2{1, 0};
    if (d <= 0)
        return tangents[0];
    if (d >= length)
        return tangents[n - 1];
    float f = 0;
    size_t k = segment_at(points, n, d, &f);
    if (k == 0)
        return Vec2{1, 0};
    return tangent_between(k, f);
}

PathPlace Path::place_at(float d) const
{
    const size_t n = points.size();
    // The ends and a path without its tangents, as the two lookups have them.
    if (n == 0 || tangents.size() != n || !(d > 0) || !(d < length))
        return PathPlace{point_at(d), tangent_at(d)};
    float f = 0;
    size_t k = segment_at(points, n, d, &f);
    if (k == 0)
        return PathPlace{Vec2{}, Vec2{1, 0}};
    return PathPlace{point_between(k, f), tangent_between(k, f)};
}

Vec2 Path::point_between(size_t k, float f) const
{
    return f * xy(points[k]) + (1 - f) * xy(points[k - 1]);
}

Vec2 Path::tangent_between(size_t k, float f) const
{
    return unit(f * tangents[k] + (1 - f) * tangents[k - 1]);
}

std::vector<StripVertex> path_strip(const Path& path, float half_width, float up_to, float repeats,
                                    bool taper_start, bool taper_end, float taper_fraction,
                                    float u_offset, float z_offset)
{
    std::vector<StripVertex> strip;
    if (up_to < 0)
        return strip;
    const std::vector<PathPoint>& p = path.points;
    const size_t n = p.size();
    for (size_t i = 0; i < n && p[i].s < up_to + 0.01f; ++i) {
        Vec2 here = xy(p[i]);
        // Beyond the ends the neighbours are mirrored, so the strip ends square.
        Vec2 prev = i > 0 ? xy(p[i - 1]) : n > 1 ? 2.0f * xy(p[0]) - xy(p[1]) : here;
        Vec2 next = i + 1 < n ? xy(p[i + 1]) : n > 1 ? 2.0f * xy(p[n - 1]) - xy(p[n - 2]) : here;
        Vec2 bisector = unit(unit(here - prev) + unit(next - here));
        Vec2 normal{-bisector.y, bisector.x};  // to the left of the travel

        float frac = path.length > 0 ? p[i].s / path.length : 0;
        float w = 1;
        if (taper_start && frac < taper_fraction)
            w = frac / taper_fraction;
        else if (taper_end && frac > 1 - taper_fraction)
            w = (1 - frac) / taper_fraction;
        float u = (path.length > 0 ? p[i].s * repeats / path.length : 0) + u_offset;
        float z = frac + z_offset;

        Vec2 side = (w * half_width) * normal;
        Vec2 left = here + side;
        Vec2 right = here - side;
        strip.push_back(StripVertex{u, 0, Vec3{left.x, left.y, z}});
        strip.push_back(StripVertex{u, 1, Vec3{right.x, right.y, z}});
    }
    return strip;
}
