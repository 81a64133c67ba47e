// The look of the five ball kinds, shared by the rolling frames and the
// bursts.
#pragma once

#include "math.h"

constexpr int k_ball_kinds = 5;
extern const char* const k_ball_names[k_ball_kinds];

// The colour of ball kind 0..4 where the view normal n (unit, z towards the
// viewer, y up) meets it, with the ball turned by `turn` radians about the
// horizontal axis so that its pattern has moved towards the top. The
// pattern looks the same after a turn by pi. Lit from the viewer: no light
// direction is baked in.
V3 ball_surface(int kind, V3 n, double turn);
