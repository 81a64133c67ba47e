#include "sphere.h"

namespace {

constexpr int k_grid = 48;
constexpr double k_extent = 1.1;
// How far past its rim a crater still changes the surface.
constexpr double k_reach = 1.3;

}  // namespace

Craters::Craters(int count, double smallest, double largest, double depth, uint32_t seed)
    : cells_(size_t(k_grid) * k_grid * k_grid)
{
    Rng rng(seed);
    // Sizes by a power law: a crater twice as wide is about three times rarer.
    const double a = 1.6, ratio = std::pow(smallest / largest, a);
    for (int i = 0; i < count; ++i) {
        const V3 centre = rng.on_sphere();
        const double radius = smallest * std::pow(1 - rng.uniform() * (1 - ratio), -1 / a);
        craters_.push_back({centre, radius, depth * rng.range(0.5, 1.0)});
    }
    for (size_t i = 0; i < craters_.size(); ++i) {
        const Crater& crater = craters_[i];
        const double r = crater.radius * k_reach;
        const int x0 = cell_of(crater.centre.x - r), x1 = cell_of(crater.centre.x + r);
        const int y0 = cell_of(crater.centre.y - r), y1 = cell_of(crater.centre.y + r);
        const int z0 = cell_of(crater.centre.z - r), z1 = cell_of(crater.centre.z + r);
        for (int z = z0; z <= z1; ++z)
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    cells_[size_t((z * k_grid + y) * k_grid + x)].push_back(int(i));
    }
}

int Craters::cell_of(double v) const
{
    const int cell = int((v + k_extent) / (2 * k_extent) * k_grid);
    return std::min(k_grid - 1, std::max(0, cell));
}

CraterSample Craters::at(V3 p) const
{
    CraterSample out;
    const std::vector<int>& near =
        cells_[size_t((cell_of(p.z) * k_grid + cell_of(p.y)) * k_grid + cell_of(p.x))];
    for (int index : near) {
        const Crater& crater = craters_[size_t(index)];
        const V3 d = p - crater.centre;
        const double dist = length(d);
        const double x = dist / crater.radius;
        if (x >= k_reach || dist <= 0)
            continue;
        // Height h(x) = depth * radius * (a bowl inside, a rim round it):
        // its slope is the same for every size.
        double slope = x < 1 ? 1.2 * x : 0;
        const double w = (x - 1) / 0.16;
        slope += 0.35 * std::exp(-w * w) * (-2 * w / 0.16);
        out.gradient = out.gradient + (crater.depth * slope / dist) * d;
        out.rim = std::max(out.rim, std::exp(-w * w));
        if (x < 1)
            out.floor = std::max(out.floor, smoothstep(1.0, 0.6, x));
    }
    return out;
}
