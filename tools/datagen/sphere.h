// Lit spheres filling a square picture: the planets, their clouds and the
// rock.
#pragma once

#include <vector>

#include "image.h"
#include "math.h"

// Light from the upper left, a little in front.
const V3 k_sun = normalize(V3{-0.62, 0.55, 0.56});

// A square picture of a disc filling it but for a pixel, transparent
// outside. slow(n) works out once per pixel, at its centre, what changes
// too little within a pixel to matter; fast(cache, n) then gives the
// straight colour of every sample where the view normal n (unit, z towards
// the viewer, y up) meets the sphere.
template <class Slow, class Fast>
Image sphere_image(int size, int samples, const Slow& slow, const Fast& fast)
{
    const double c = size / 2.0, radius = size / 2.0 - 1;
    auto normal = [&](double x, double y, bool clamp) {
        double u = (x - c) / radius, v = (c - y) / radius;
        double r2 = u * u + v * v;
        if (clamp && r2 > 0.998) {
            const double k = std::sqrt(0.998 / r2);
            u *= k;
            v *= k;
            r2 = 0.998;
        }
        return V3{u, v, std::sqrt(std::max(0.0, 1 - r2))};
    };
    return render_cached(
        size, size, samples, [&](double x, double y) { return slow(normal(x, y, true)); },
        [&](const auto& cache, double x, double y) {
            const double u = (x - c) / radius, v = (c - y) / radius;
            if (u * u + v * v >= 1)
                return Rgba{};
            return fast(cache, normal(x, y, false));
        });
}

// Diffuse light with a soft terminator: 0 deep on the night side, 1 where
// the sun stands overhead.
inline double daylight(V3 normal)
{
    const double d = dot(normal, k_sun);
    return smoothstep(-0.18, 0.35, d) * (0.45 + 0.55 * clamp01(d));
}

struct CraterSample {
    V3 gradient;       // of the height, in body space, not yet tangent
    double rim = 0;    // 0..1, the bright ring round a crater
    double floor = 0;  // 0..1, inside a bowl
};

// Bowl-shaped craters with raised rims, many small and few large, spread
// over the unit sphere and found through a grid of cells.
class Craters {
public:
    Craters(int count, double smallest, double largest, double depth, uint32_t seed);
    CraterSample at(V3 p) const;

private:
    struct Crater {
        V3 centre;
        double radius, depth;
    };
    int cell_of(double v) const;
    std::vector<Crater> craters_;
    std::vector<std::vector<int>> cells_;
};

// The normal n leaned against a height gradient (bump mapping).
inline V3 bumped(V3 n, V3 gradient, double strength)
{
    const V3 tangent = gradient - dot(gradient, n) * n;
    return normalize(n - strength * tangent);
}
