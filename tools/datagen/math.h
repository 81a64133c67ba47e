// Small double-precision helpers for the generator's per-pixel work.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

constexpr double k_pi = 3.14159265358979323846;

struct V3 {
    double x = 0, y = 0, z = 0;
};

inline V3 operator+(V3 a, V3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V3 operator-(V3 a, V3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V3 operator*(double s, V3 a)
{
    return {s * a.x, s * a.y, s * a.z};
}
inline V3 operator*(V3 a, double s)
{
    return {s * a.x, s * a.y, s * a.z};
}
inline double dot(V3 a, V3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline V3 cross(V3 a, V3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(V3 a)
{
    return std::sqrt(dot(a, a));
}
inline V3 normalize(V3 a)
{
    const double l = length(a);
    // A zero vector is returned unchanged instead of dividing by zero.
    return l > 0 ? (1.0 / l) * a : a;
}
inline V3 mix(V3 a, V3 b, double t)
{
    return a + t * (b - a);
}

inline double clamp01(double v)
{
    return std::min(1.0, std::max(0.0, v));
}
inline double mix(double a, double b, double t)
{
    return a + t * (b - a);
}
inline double smoothstep(double e0, double e1, double v)
{
    // With e0 above e1 the curve falls: `smoothstep(2.5, 2.0, t)` is 1 up to 2.0 and 0 from 2.5.
    const double t = clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Turns about the x axis: y towards z for a positive angle.
inline V3 rotate_x(V3 p, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}
inline V3 rotate_y(V3 p, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    // A positive angle turns z towards x: (0, 0, 1) at a quarter turn becomes (1, 0, 0).
    return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}
inline V3 rotate_z(V3 p, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    // A positive angle turns x towards y: (1, 0, 0) at a quarter turn becomes (0, 1, 0).
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// A tiny seeded generator of our own, so the output never depends on the
// standard library's distributions.
class Rng {
public:
    // The seed is multiplied and offset before the first step, so seed 0 does not start from a
    // zero state.
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint32_t next()
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // The 64-bit state is folded to 32 bits with a shift-xor, then rotated right by its top
        // five bits (0..31). The `& 31` keeps the left shift defined when rot is 0.
        const uint32_t xorshifted = uint32_t(((state_ >> 18u) ^ state_) >> 27u);
        const uint32_t rot = uint32_t(state_ >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
    }
    // [0, 1)
    double uniform() { return next() / 4294967296.0; }
    // `uniform` divides by 2^32, so `range` reaches lo but never hi.
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // A point on the unit sphere.
    V3 on_sphere()
    {
        // A uniform z and a uniform angle spread points evenly over the sphere. `max` keeps
        // rounding from taking the square root of a negative.
        const double z = range(-1, 1), a = range(0, 2 * k_pi);
        const double r = std::sqrt(std::max(0.0, 1 - z * z));
        return {r * std::cos(a), r * std::sin(a), z};
    }

private:
    uint64_t state_;
};
