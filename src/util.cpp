#include "util.h"

#include <SDL.h>

#include <cmath>

Vec2 operator*(float s, const Vec2& v)
{
    return Vec2{s * v.x, s * v.y};
}

Vec3 operator*(float s, const Vec3& v)
{
    return Vec3{s * v.x, s * v.y, s * v.z};
}

Color operator*(float s, const Color& c)
{
    return Color{s * c.r, s * c.g, s * c.b, s * c.a};
}

Color operator+(const Color& a, const Color& b)
{
    return Color{a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

Vec2 operator+(const Vec2& a, const Vec2& b)
{
    return Vec2{a.x + b.x, a.y + b.y};
}

Vec2 operator-(const Vec2& a, const Vec2& b)
{
    return Vec2{a.x - b.x, a.y - b.y};
}

float dot(const Vec2& a, const Vec2& b)
{
    return a.x * b.x + a.y * b.y;
}

float length(const Vec2& v)
{
    return std::sqrt(dot(v, v));
}

Vec2 unit(const Vec2& v)
{
    float size = length(v);
    float inverse = 1 / size;
    if (!(size > 0) || std::isinf(inverse))
        return Vec2{};
    return inverse * v;
}

Vec2 unit_or_nan(const Vec2& v)
{
    return (1 / length(v)) * v;
}

void clamp(float& value, float lo, float hi)
{
    if (value < lo)
        value = lo;
    else if (value > hi)
        value = hi;
}

void clamp(Color& c)
{
    clamp(c.r, 0, 1);
    clamp(c.g, 0, 1);
    clamp(c.b, 0, 1);
    clamp(c.a, 0, 1);
}

uint32_t Random::next()
{
    state = state * 69069u + 5u;
    return state;
}

float Random::uniform()
{
    next();
    return float(state >> 16) / 65536.0f;
}

unsigned Random::below(unsigned n)
{
    next();
    return (state >> 16) % n;
}

float seconds()
{
    return float(double(SDL_GetTicks()) / 1000.0);
}

std::string char_string(char c)
{
    return std::string(1, c);
}

unsigned ball_frame(float roll)
{
    double reduced = double(roll) - k_pi * std::floor(double(roll) / k_pi);
    double frame = reduced * 50 / k_pi;
    if (!(frame >= 0))
        return 0;
    return frame >= 49 ? 49 : unsigned(frame);
}
