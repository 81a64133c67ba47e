// Value noise and fractal sums of it: the texture of planets, nebulae and
// flames.
#pragma once

#include <cstdint>

#include "math.h"

// Lattice value noise in [-1, 1], smooth (quintic) between lattice points.
double value_noise(double x, double y, double z, uint32_t seed);

// Sum of octaves, each of twice the frequency and `gain` times the weight of
// the one before, scaled back into about [-1, 1].
double fbm(V3 p, int octaves, uint32_t seed, double gain = 0.5);
// The part of fbm(p, octaves, seed, gain) from octave `from` (inclusive)
// to `to` (exclusive): the low octaves are smooth at pixel scale and can be
// worked out once per pixel, the high ones per sample, and the two parts
// add up to the whole.
double fbm_part(V3 p, int from, int to, int octaves, uint32_t seed, double gain = 0.5);

// 2D noise that repeats every `period` lattice cells in x (seamless strips).
double periodic_noise(double x, double y, int period, uint32_t seed);

// A hash of integer coordinates, for jittered cells.
uint32_t hash_cell(int x, int y, int z, uint32_t seed);
inline double hash_unit(uint32_t h)
{
    return h / 4294967296.0;
}
