/*
 * Tests Path: a list of sampled points, each with an arc length s, plus unit tangents and a total
 * length, along with the free functions that build, reshape and mesh it. path_of fills points by
 * hand and relies on update_lengths to measure s, length and tangents. The Path constructor and
 * sample instead take the points from a cubic B-spline over control points. The look-ups point_at,
 * tangent_at and place_at turn a distance along the path into a position and a direction.
 * path_strip turns a path into vertex pairs, left side first, for drawing.
 */
#include "path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// s is left at zero, so update_lengths alone must fill in every arc length, the total length and
// the tangents.
Path path_of(const std::vector<Vec2>& at)
{
    Path path;
    for (const Vec2& p : at)
        path.points.push_back(PathPoint{p.x, p.y, 0});
    path.update_lengths();
    return path;
}

// x rises by one per point while y cycles through 0, 1, 2, giving n distinct control points in a
// zigzag.
std::vector<PathPoint> polygon(int n)
{
    std::vector<PathPoint> control;
    for (int i = 0; i < n; ++i)
        control.push_back(PathPoint{float(i), float(i % 3), 0});
    return control;
}

bool finite(const Vec2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

void expect_near(const Vec2& got, const Vec2& want, float tolerance = 1e-6f)
{
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

TEST(PathTest, StraightSegmentIsMeasured)
{
    Path path = path_of({{0, 0}, {3, 4}});
    EXPECT_EQ(path.points[0].s, 0);
    EXPECT_FLOAT_EQ(path.points[1].s, 5);
    EXPECT_FLOAT_EQ(path.length, 5);
    ASSERT_EQ(path.tangents.size(), 2u);
    for (const Vec2& t : path.tangents)
        expect_near(t, {0.6f, 0.8f});

    struct Case {
        float d;
        Vec2 point;
    };
    // Distances outside 0 to 5 are held at the ends: -1 gives the start and 7 the end. 2.5 lies
    // half way, at (1.5, 2).
    for (Case c : {Case{-1, {0, 0}}, Case{0, {0, 0}}, Case{2.5f, {1.5f, 2}}, Case{5, {3, 4}},
                   Case{7, {3, 4}}}) {
        SCOPED_TRACE(c.d);
        expect_near(path.point_at(c.d), c.point);
        expect_near(path.tangent_at(c.d), {0.6f, 0.8f});
    }
}

TEST(PathTest, InnerTangentsFollowTheCentralDifference)
{
    // Each end takes the direction of its only segment. The corner takes the normalized central
    // difference (1, 1) - (0, 0), which is (√0.5, √0.5).
    Path path = path_of({{0, 0}, {1, 0}, {1, 1}});
    expect_near(path.tangents[0], {1, 0});
    expect_near(path.tangents[1], {std::sqrt(0.5f), std::sqrt(0.5f)});
    expect_near(path.tangents[2], {0, 1});
    // Between two points the tangents blend and are made unit length again.
    Vec2 half_way = path.tangent_at(0.5f);
    EXPECT_NEAR(std::hypot(half_way.x, half_way.y), 1, 1e-6);
    EXPECT_GT(half_way.y, 0);
    // Half way along the first segment, the blend of (1, 0) and (√0.5, √0.5) still points more
    // along x than along y.
    EXPECT_GT(half_way.x, half_way.y);
}

TEST(PathTest, BsplineWeights)
{
    // Point i alone at (1, 1): the result is its weight.
    struct Case {
        float t;
        float weights[4];
    };
    // These are the uniform cubic B-spline weights. At t = 0 they are 1/6, 4/6, 1/6, 0; at t = 1
    // they move one point along; at t = 0.5 they are 1/48, 23/48, 23/48, 1/48. Each row sums to
    // one.
    for (Case c : {Case{0, {1 / 6.0f, 4 / 6.0f, 1 / 6.0f, 0}},
                   Case{0.5f, {1 / 48.0f, 23 / 48.0f, 23 / 48.0f, 1 / 48.0f}},
                   Case{1, {0, 1 / 6.0f, 4 / 6.0f, 1 / 6.0f}}}) {
        for (int i = 0; i < 4; ++i) {
            PathPoint p[4] = {};
            p[i] = PathPoint{1, 1, 7};  // s is ignored
            Vec2 got = bspline_point(p[0], p[1], p[2], p[3], c.t);
            EXPECT_NEAR(got.x, c.weights[i], 1e-6) << "t " << c.t << " point " << i;
            EXPECT_NEAR(got.y, c.weights[i], 1e-6) << "t " << c.t << " point " << i;
        }
    }
}

TEST(PathTest, TrackConstructorTakesTenSamplesPerSegment)
{
    struct Case {
        int control;
        size_t points;
    };
    // Each window of four consecutive control points gives one segment of ten samples, so n points
    // give 10 * (n - 3): 14 give 110, 5 give 20, and fewer than four give none.
    for (Case c : {Case{14, 110}, Case{4, 10}, Case{5, 20}, Case{3, 0}, Case{0, 0}}) {
        Path path(polygon(c.control));
        EXPECT_EQ(path.points.size(), c.points) << c.control;
        EXPECT_EQ(path.tangents.size(), c.points) << c.control;
    }

    std::vector<PathPoint> control = polygon(4);
    Path path(control);
    // At t = 0 the curve starts at (p0 + 4 p1 + p2) / 6 and not at p0, because the B-spline does
    // not pass through its control points.
    Vec2 first = (1 / 6.0f) * Vec2{control[0].x + 4 * control[1].x + control[2].x,
                                   control[0].y + 4 * control[1].y + control[2].y};
    expect_near(path.point_at(0), first);
    // The last sample is t = 0.9: the curve's end at t = 1 is left out.
    Vec2 last = bspline_point(control[0], control[1], control[2], control[3], 0.9f);
    expect_near(Vec2{path.points.back().x, path.points.back().y}, last);
    // The total length must equal the last sample's s exactly, not just nearly.
    EXPECT_EQ(path.length, path.points.back().s);
}

// Compares bit patterns, so two NaNs with the same bits match and +0 and -0 differ. EXPECT_EQ on
// floats gives the opposite result in both cases.
bool same_bits(const Vec2& a, const Vec2& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The moving track is sampled anew in place every tick, and a ball finds its
// place and direction with one search: both must give exactly what a new
// track and the two separate look-ups give.
TEST(PathTest, SamplingInPlaceAndTheJointLookUpMatchTheirPlainForms)
{
    // Starting from 14 control points, the counts fall, rise, drop to three (no samples) and rise
    // again. sample must therefore shrink and regrow both vectors without leaving old entries.
    Path reused(polygon(14));
    for (int control : {5, 14, 4, 3, 9}) {
        SCOPED_TRACE(control);
        reused.sample(polygon(control));
        const Path fresh(polygon(control));
        ASSERT_EQ(reused.points.size(), fresh.points.size());
        ASSERT_EQ(reused.tangents.size(), fresh.tangents.size());
        // memcmp over the whole arrays demands bit-identical output, so any difference in rounding
        // between sampling in place and constructing fails here.
        EXPECT_EQ(std::memcmp(reused.points.data(), fresh.points.data(),
                              fresh.points.size() * sizeof(PathPoint)),
                  0);
        for (size_t i = 0; i < fresh.tangents.size(); ++i)
            EXPECT_TRUE(same_bits(reused.tangents[i], fresh.tangents[i])) << i;
        EXPECT_EQ(reused.length, fresh.length);
    }

    // The NaN at the fourth point makes its s and every later s NaN.
    Path broken = path_of({{0, 0}, {1, 0}, {2, 0}, {NAN, 0}, {4, 0}});
    Path stale;  // points without lengths or tangents
    stale.points = {{0, 0, 0}, {1, 0, 0}};
    stale.length = 1;
    // The tracks are a spline, repeated points, the NaN track, the stale track and an empty Path.
    const Path tracks[] = {Path(polygon(14)), path_of({{0, 0}, {0, 0}, {1, 0}, {1, 0}}), broken,
                           stale, Path()};
    for (size_t n = 0; n < std::size(tracks); ++n) {
        const Path& track = tracks[n];
        // Besides negatives, NaN, the length and a distance past it, each sample adds its own s,
        // the float just below it and a distance just past it. This hits both sides of every
        // boundary the search can meet.
        std::vector<float> at = {
            -1, 0, 0.5f, 1, 1.5f, 2.5f, 3.5f, NAN, track.length, track.length + 1};
        for (const PathPoint& p : track.points)
            at.insert(at.end(), {p.s, std::nextafter(p.s, -1.0f), p.s + 0.001f});
        for (float d : at) {
            const PathPlace place = track.place_at(d);
            EXPECT_TRUE(same_bits(place.point, track.point_at(d))) << "track " << n << " d " << d;
            EXPECT_TRUE(same_bits(place.tangent, track.tangent_at(d)))
                << "track " << n << " d " << d;
        }
    }
    // Past a point that is not finite nothing is found: the origin and the
    // x axis, as when no point reaches the distance; before it the track is
    // measured as ever.
    expect_near(broken.point_at(1.5f), {1.5f, 0});
    EXPECT_TRUE(same_bits(broken.point_at(3.5f), Vec2{}));
    EXPECT_TRUE(same_bits(broken.tangent_at(3.5f), Vec2{1, 0}));
    // So is a distance that is not a number, on any track.
    EXPECT_TRUE(same_bits(tracks[0].point_at(NAN), Vec2{}));
    EXPECT_TRUE(same_bits(tracks[0].tangent_at(NAN), Vec2{1, 0}));
}

TEST(PathTest, BezierPathOfAStraightLine)
{
    // Sampling a straight line from 0 to 1 gives 101 points, each 0.01 further along than the one
    // before.
    Path path = bezier_path({PathPoint{0, 0, 0}, PathPoint{1, 0, 0}});
    ASSERT_EQ(path.points.size(), 101u);
    for (size_t i = 1; i < path.points.size(); ++i)
        EXPECT_NEAR(path.points[i].s - path.points[i - 1].s, 0.01f, 1e-6) << i;
    EXPECT_NEAR(path.length, 1, 1e-5);
}

TEST(PathTest, BezierPointByRepeatedInterpolation)
{
    std::vector<PathPoint> control = {{0, 0, 0}, {1, 2, 0}, {4, 0, 0}};
    // (p0 + 2 p1 + p2) / 4 at the middle of a quadratic curve.
    expect_near(bezier_point(control, 0.5f), {1.5f, 1});
    expect_near(bezier_point(control, 0), {0, 0});
    expect_near(bezier_point(control, 1), {4, 0});
    // A single control point gives the same point at any t.
    expect_near(bezier_point({{2, 3, 0}}, 0.3f), {2, 3});
}

TEST(PathTest, TransformMovesScalesAndRemeasures)
{
    Path path = path_of({{0, 0}, {1, 0}, {1, 1}});
    // x is scaled by 1.5333333 and shifted by -0.1, and y is scaled by 1 and shifted by 0.1. The
    // path is then measured again: 1.5333333 for the first segment plus 1 for the second.
    path.transform(1.5333333f, -0.1f, 1, 0.1f);
    expect_near({path.points[0].x, path.points[0].y}, {-0.1f, 0.1f});
    expect_near({path.points[2].x, path.points[2].y}, {1.4333333f, 1.1f});
    EXPECT_NEAR(path.points[1].s, 1.5333333f, 1e-6);
    EXPECT_NEAR(path.length, 2.5333333f, 1e-6);
}

TEST(PathTest, FitMapsTheBoundingBox)
{
    Path path = path_of({{2, 1}, {4, 5}, {3, 3}});
    // The box x 2 to 4, y 1 to 5 maps onto 0 to 1, 0 to 2, so x' = (x - 2) / 2 and y' = (y - 1) /
    // 2. (3, 3) lands at (0.5, 1), and the new segments measure √5 and √1.25.
    path.fit({0, 0}, {1, 2});
    expect_near({path.points[0].x, path.points[0].y}, {0, 0});
    expect_near({path.points[1].x, path.points[1].y}, {1, 2});
    expect_near({path.points[2].x, path.points[2].y}, {0.5f, 1});
    EXPECT_NEAR(path.length, std::sqrt(5.0f) + std::sqrt(1.25f), 1e-5);
}

TEST(PathTest, FitOfABoxWithoutWidthCentresThatAxis)
{
    Path path = path_of({{2, 1}, {2, 5}});
    // Both x values are 2, so instead of a division by zero the points go to the middle of the
    // target's x range, 0.5. y still maps 1 to 5 onto 0 to 2.
    path.fit({0, 0}, {1, 2});
    expect_near({path.points[0].x, path.points[0].y}, {0.5f, 0});
    expect_near({path.points[1].x, path.points[1].y}, {0.5f, 2});
    expect_near(path.tangents[0], {0, 1});
}

// Repeated points, a single point and no points at all: no NaN anywhere and
// no read outside the vectors (run under the address sanitizer to see the
// second).
TEST(PathTest, DegeneratePathsStayFinite)
{
    // The paths are repeated points at both ends, a path that doubles back, one point, no points
    // and two equal points.
    std::vector<Path> paths = {path_of({{0, 0}, {0, 0}, {1, 0}, {1, 0}}),
                               path_of({{0, 0}, {1, 0}, {0, 0}}), path_of({{0.5f, 0.5f}}),
                               path_of({}), path_of({{1, 1}, {1, 1}})};
    Path stale;  // points filled in without measuring
    stale.points = {{0, 0, 0}, {1, 0, 0}};
    stale.length = 1;
    paths.push_back(stale);

    for (size_t n = 0; n < paths.size(); ++n) {
        SCOPED_TRACE(n);
        const Path& path = paths[n];
        EXPECT_TRUE(std::isfinite(path.length));
        for (const PathPoint& p : path.points)
            EXPECT_TRUE(std::isfinite(p.s));
        for (const Vec2& t : path.tangents)
            EXPECT_TRUE(finite(t));
        for (float d : {-1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 3.0f}) {
            EXPECT_TRUE(finite(path.point_at(d))) << d;
            EXPECT_TRUE(finite(path.tangent_at(d))) << d;
        }
        // Both tapers are on, so the taper code also runs on every degenerate path.
        for (const StripVertex& v : path_strip(path, 0.1f, 10, 5, true, true, 0.05f, 0, 0)) {
            EXPECT_TRUE(std::isfinite(v.u));
            EXPECT_TRUE(std::isfinite(v.pos.x) && std::isfinite(v.pos.y) && std::isfinite(v.pos.z));
        }
        Path fitted = path;
        fitted.fit({0, 0}, {1, 1});
        for (const PathPoint& p : fitted.points)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }

    // A repeated point gives way to its neighbour's direction.
    const Path& repeated = paths[0];
    expect_near(repeated.tangent_at(0.5f), {1, 0});
    expect_near(repeated.point_at(0.5f), {0.5f, 0});
}

// A straight track along x of length 1 with samples at the given s.
Path straight(const std::vector<float>& at)
{
    std::vector<Vec2> points;
    for (float x : at)
        points.push_back({x, 0.5f});
    return path_of(points);
}

// A strip holds a left and a right vertex for each sample, at 2i and 2i + 1. Half their distance
// is the half width at that sample.
float half_width_at(const std::vector<StripVertex>& strip, size_t point)
{
    const Vec3& left = strip[2 * point].pos;
    const Vec3& right = strip[2 * point + 1].pos;
    return std::hypot(left.x - right.x, left.y - right.y) / 2;
}

TEST(PathStripTest, CutsAtTheFirstPointReachingUpToPlusASmallMargin)
{
    // A negative up_to gives an empty strip. Otherwise samples up to a little past up_to are kept:
    // 0.009 is kept for up_to 0 while 0.011 is not, and 0.3 is kept for up_to 0.295.
    Path path = straight({0, 0.005f, 0.009f, 0.011f, 0.3f, 1});
    struct Case {
        float up_to;
        size_t points;
    };
    for (Case c :
         {Case{-0.001f, 0}, Case{0, 3}, Case{0.2f, 4}, Case{0.295f, 5}, Case{1, 6}, Case{5, 6}}) {
        std::vector<StripVertex> strip = path_strip(path, 0.1f, c.up_to, 1, false, false, 0, 0, 0);
        ASSERT_EQ(strip.size(), 2 * c.points) << c.up_to;
        if (c.points == 0)
            continue;
        // Nothing is interpolated at the cut: the last pair sits on a sample.
        const PathPoint& last = path.points[c.points - 1];
        EXPECT_FLOAT_EQ((strip.back().pos.x + strip[strip.size() - 2].pos.x) / 2, last.x);
    }
}

TEST(PathStripTest, TaperNarrowsTheEndsLinearly)
{
    Path path = straight({0, 0.025f, 0.5f, 0.99f, 1});
    struct Case {
        bool start;
        bool end;
        float widths[5];
    };
    // With taper length 0.05 the half width rises from 0 at a tapered end to 0.1 at distance 0.05.
    // So s 0.025 gets 0.05, and s 0.99, which is 0.01 from the end, gets 0.02.
    for (Case c : {Case{true, true, {0, 0.05f, 0.1f, 0.02f, 0}},
                   Case{true, false, {0, 0.05f, 0.1f, 0.1f, 0.1f}},
                   Case{false, true, {0.1f, 0.1f, 0.1f, 0.02f, 0}},
                   Case{false, false, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}}}) {
        std::vector<StripVertex> strip = path_strip(path, 0.1f, 1, 1, c.start, c.end, 0.05f, 0, 0);
        ASSERT_EQ(strip.size(), 10u);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(half_width_at(strip, i), c.widths[i], 1e-6)
                << "start " << c.start << " end " << c.end << " point " << i;
    }
}

TEST(PathStripTest, VerticesLieAcrossTheBisectorLeftSideFirst)
{
    const float w = 0.1f;
    Path path = path_of({{0, 0}, {1, 0}, {1, 1}});
    std::vector<StripVertex> strip = path_strip(path, w, 2, 1, false, false, 0, 0, 0);
    ASSERT_EQ(strip.size(), 6u);
    // The corner vertices lie w from (1, 0) along the 45° bisector normal, so each axis gets √0.5
    // w.
    const float h = std::sqrt(0.5f) * w;
    // The mirrored neighbours make the ends square to their segment; the
    // corner lies across the bisector of its two segments.
    Vec2 want[6] = {{0, w}, {0, -w}, {1 - h, h}, {1 + h, -h}, {1 - w, 1}, {1 + w, 1}};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        expect_near({strip[i].pos.x, strip[i].pos.y}, want[i]);
        // v is 0 on each left vertex and 1 on each right one.
        EXPECT_EQ(strip[i].v, float(i % 2));
    }
}

TEST(PathStripTest, TextureAlongTheTrackAndDepthByArcLength)
{
    Path path = straight({0, 0.25f, 1});
    std::vector<StripVertex> track = path_strip(path, 0.1f, 1, 50, false, false, 0, 0, 0);
    // The arrow strip differs only by the u offset -3 and the depth 0.0001, and each shifts every
    // vertex by a constant.
    std::vector<StripVertex> arrows = path_strip(path, 0.1f, 1, 50, false, false, 0, -3, 0.0001f);
    ASSERT_EQ(track.size(), 6u);
    ASSERT_EQ(arrows.size(), 6u);
    float fracs[3] = {0, 0.25f, 1};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // u is the fraction of the length times the repeat count 50, and z is that fraction
        // itself.
        EXPECT_FLOAT_EQ(track[i].u, 50 * fracs[i / 2]);
        EXPECT_FLOAT_EQ(track[i].pos.z, fracs[i / 2]);
        EXPECT_FLOAT_EQ(arrows[i].u, 50 * fracs[i / 2] - 3);
        EXPECT_FLOAT_EQ(arrows[i].pos.z, fracs[i / 2] + 0.0001f);
        EXPECT_EQ(arrows[i].pos.x, track[i].pos.x);
        EXPECT_EQ(arrows[i].pos.y, track[i].pos.y);
    }
}

}  // namespace
