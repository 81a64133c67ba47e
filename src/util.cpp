/*
 * Defines the out-of-line helpers that util.h declares: clamping, the generator's steps, the clock
 * and the choice of a ball's rolling frame.
 */
#include "util.h"

#include <SDL.h>

#include <cmath>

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
    // The roll reduced into [0, pi), then scaled to 50 frames: a roll of 3π/2 reduces to π/2 and
    // gives frame 25.
    double reduced = double(roll) - k_pi * std::floor(double(roll) / k_pi);
    double frame = reduced * 50 / k_pi;
    if (!(frame >= 0))
        return 0;
    return frame >= 49 ? 49 : unsigned(frame);
}
