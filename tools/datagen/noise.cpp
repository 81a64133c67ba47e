/*
 * Hashes lattice coordinates with a seed, turns each hash into a corner value in [-1, 1), and
 * blends a cell's eight corners with quintic weights into smooth noise. The hash runs in stages
 * (seed, x, y, z), so value_noise can share the leading steps among corners. fbm_part sums seeded
 * octaves and moves the point by one fixed matrix and offset between them. periodic_noise wraps
 * only the x index.
 */
#include "noise.h"

#include <cmath>

namespace {

// hash_cell in stages, so that the eight corners of a cell share the steps
// of the coordinates they have in common.
uint32_t hash_seed(uint32_t seed)
{
    return seed * 0x27D4EB2Du;
}

uint32_t hash_x(uint32_t h, int x)
{
    h ^= uint32_t(x) * 0x85EBCA6Bu;
    return (h << 13) | (h >> 19);
}

uint32_t hash_y(uint32_t h, int y)
{
    h ^= uint32_t(y) * 0xC2B2AE35u;
    return (h << 11) | (h >> 21);
}

uint32_t hash_z(uint32_t h, int z)
{
    h ^= uint32_t(z) * 0x165667B1u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

double to_lattice(uint32_t h)
{
    // Dividing by 2^31 maps h onto [0, 2), so h = 0 gives -1 and h = 2^31 gives 0.
    return h / 2147483648.0 - 1.0;
}

double lattice(int x, int y, int z, uint32_t seed)
{
    return to_lattice(hash_cell(x, y, z, seed));
}

double fade(double t)
{
    // This is 6t^5 - 15t^4 + 10t^3: 0 at 0 and 1 at 1, with zero slope and curvature at both ends,
    // so cell seams stay smooth.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

}  // namespace

uint32_t hash_cell(int x, int y, int z, uint32_t seed)
{
    return hash_z(hash_y(hash_x(hash_seed(seed), x), y), z);
}

double value_noise(double x, double y, double z, uint32_t seed)
{
    // floor is used rather than int truncation, so x = -0.3 lands in cell -1 with fraction 0.7.
    const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    const int ix = int(fx), iy = int(fy), iz = int(fz);
    const double tx = fade(x - fx), ty = fade(y - fy), tz = fade(z - fz);
    const uint32_t h = hash_seed(seed);
    // Two x-stage hashes feed four y-stage and eight z-stage ones, giving the same eight corner
    // hashes that hash_cell would.
    const uint32_t near_x = hash_x(h, ix), far_x = hash_x(h, ix + 1);
    double c[2][2];
    for (int dy = 0; dy < 2; ++dy) {
        const uint32_t near = hash_y(near_x, iy + dy), far = hash_y(far_x, iy + dy);
        for (int dz = 0; dz < 2; ++dz)
            c[dz][dy] =
                mix(to_lattice(hash_z(near, iz + dz)), to_lattice(hash_z(far, iz + dz)), tx);
    }
    return mix(mix(c[0][0], c[0][1], ty), mix(c[1][0], c[1][1], ty), tz);
}

namespace {

// Doubles the frequency and turns a little (hiding the lattice's axes):
// rotate_z(rotate_x(2 p, 0.7), 0.4) as one fixed matrix.
struct Octave {
    double m[3][3];
    Octave()
    {
        const V3 ex = rotate_z(rotate_x({2, 0, 0}, 0.7), 0.4);
        const V3 ey = rotate_z(rotate_x({0, 2, 0}, 0.7), 0.4);
        const V3 ez = rotate_z(rotate_x({0, 0, 2}, 0.7), 0.4);
        const V3 columns[3] = {ex, ey, ez};
        for (int c = 0; c < 3; ++c) {
            m[0][c] = columns[c].x;
            m[1][c] = columns[c].y;
            m[2][c] = columns[c].z;
        }
    }
    V3 apply(V3 p) const
    {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + 13.1,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + 7.7,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + 3.3};
    }
};

const Octave k_octave;

}  // namespace

double fbm_part(V3 p, int from, int to, int octaves, uint32_t seed, double gain)
{
    double sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        // total counts every octave's weight, not just those in [from, to), so all parts share one
        // divisor: with 3 octaves and gain 0.5, total is 1.75 for both fbm_part(p, 0, 1, 3, ...)
        // and fbm_part(p, 1, 3, 3, ...).
        if (i >= from && i < to)
            sum += weight * value_noise(p.x, p.y, p.z, seed + uint32_t(i) * 7919u);
        total += weight;
        weight *= gain;
        // Octaves below from still move p, so octave i sees the same point as it does in fbm;
        // moving stops after the last octave needed.
        if (i + 1 < to)
            p = k_octave.apply(p);
    }
    return sum / total * 1.6;
}

double fbm(V3 p, int octaves, uint32_t seed, double gain)
{
    return fbm_part(p, 0, octaves, octaves, seed, gain);
}

double periodic_noise(double x, double y, int period, uint32_t seed)
{
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const double tx = fade(x - fx), ty = fade(y - fy);
    auto at = [&](int cx, int cy) {
        // % keeps the sign of cx, hence the second add: cx = -1 with period 4 gives -1, then 3.
        const int wrapped = ((cx % period) + period) % period;
        return lattice(wrapped, cy, 0, seed);
    };
    return mix(mix(at(ix, iy), at(ix + 1, iy), tx), mix(at(ix, iy + 1), at(ix + 1, iy + 1), tx),
               ty);
}
