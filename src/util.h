// Small value types, the clock and the arithmetic every unit computes with;
// the drawing primitives are in util_draw.h.
// World units: x from 0 to 4/3 to the right, y from 0 to 1 upwards.
#pragma once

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

// The scalar stands on the left in every product.
Vec2 operator*(float s, const Vec2& v);
Vec3 operator*(float s, const Vec3& v);
Color operator*(float s, const Color& c);
Color operator+(const Color& a, const Color& b);
// Component-wise sums and differences, for callers that move points about.
Vec2 operator+(const Vec2& a, const Vec2& b);
Vec2 operator-(const Vec2& a, const Vec2& b);

constexpr double k_pi = 3.14159265358979323846;

float dot(const Vec2& a, const Vec2& b);
float length(const Vec2& v);
// v over its length. A zero vector (or one too short to divide by) has no
// direction: it gives (0, 0) instead of NaN, so that it gives way to its
// neighbours wherever directions are added up.
Vec2 unit(const Vec2& v);
// v over its length without that guard: a zero vector gives NaNs, which
// compare false with everything.
Vec2 unit_or_nan(const Vec2& v);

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
