// Small value types, the clock and the arithmetic every unit computes with;
// the drawing primitives are in util_draw.h.
// World units: x from 0 to 4/3 to the right, y from 0 to 1 upwards.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

struct Vec2 {
    float x = 0;
    float y = 0;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

// Red, green, blue, alpha: the array that glColor4fv takes.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

// A disc: the main menu's planets and the play state's home planet.
struct Circle {
    float x = 0;
    float y = 0;
    float radius = 0;
};

// The small value operators are inline: the track and the chains call them
// for every point and ball of every tick. Our own Vec2 functions take their
// two floats by value, which keeps them in registers (no stack copy for the
// address sanitizer to guard).

// The scalar stands on the left in every product.
inline Vec2 operator*(float s, const Vec2& v)
{
    return Vec2{s * v.x, s * v.y};
}
inline Vec3 operator*(float s, const Vec3& v)
{
    return Vec3{s * v.x, s * v.y, s * v.z};
}
inline Color operator*(float s, const Color& c)
{
    return Color{s * c.r, s * c.g, s * c.b, s * c.a};
}
inline Color operator+(const Color& a, const Color& b)
{
    return Color{a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
// Component-wise sums and differences, for callers that move points about.
inline Vec2 operator+(Vec2 a, Vec2 b)
{
    return Vec2{a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b)
{
    return Vec2{a.x - b.x, a.y - b.y};
}

constexpr double k_pi = 3.14159265358979323846;

inline float dot(Vec2 a, Vec2 b)
{
    return a.x * b.x + a.y * b.y;
}
inline float length(Vec2 v)
{
    return std::sqrt(dot(v, v));
}
// v over its length. A zero vector (or one too short to divide by) has no
// direction: it gives (0, 0) instead of NaN, so that it gives way to its
// neighbours wherever directions are added up.
inline Vec2 unit(Vec2 v)
{
    float size = length(v);
    float inverse = 1 / size;
    if (!(size > 0) || std::isinf(inverse))
        return Vec2{};
    return inverse * v;
}
// v over its length without that guard: a zero vector gives NaNs, which
// compare false with everything.
inline Vec2 unit_or_nan(Vec2 v)
{
    return (1 / length(v)) * v;
}

// Limits value to lo..hi in place. The lower bound is tested first, so with
// lo > hi a value below lo still becomes lo.
void clamp(float& value, float lo, float hi);
// Limits each channel to 0..1 in place.
void clamp(Color& c);

// The linear congruential generator of the levels and the menu's stars.
// Every draw advances the state once, before it is used.
struct Random {
    uint32_t state = 0x6934FD7E;

    uint32_t next();
    // (state >> 16) / 65536: 16 bits in [0, 1).
    float uniform();
    // (state >> 16) mod n, for n >= 1.
    unsigned below(unsigned n);
};

// Seconds since the media layer started: its millisecond counter / 1000.
float seconds();

// A text of the one character c (the font's symbol glyphs).
std::string char_string(char c);

// The rolling frame 0..49 of a ball rolled by roll radians: fifty pictures
// per half turn. Always a frame of the ball's own colour, even for a roll
// whose reduction rounds up to pi, or a NaN roll (frame 0).
unsigned ball_frame(float roll);
