// The arithmetic of the instructions screen's five illustrations: what each
// one shows at a moment, as plain values, so that the drawing only draws.
// Every scene is worked out afresh from the time since the screen was
// entered; none keeps anything between frames.
#pragma once

#include "path.h"
#include "util.h"

// One picture of an illustration, centred on pos with a half size, at
// depth 0. A ball is the rolling frame of its colour followed by its shine
// at half the alpha; a turning sprite is drawn rotated by angle.
struct DemoPicture {
    enum Kind { SPRITE, TURNING_SPRITE, BALL };

    Kind kind = SPRITE;
    int slot = 0;        // sprites: the texture slot
    unsigned color = 0;  // balls: 0 flat blue, 1 flat green
    unsigned frame = 0;  // balls: the rolling frame 0..49
    Vec2 pos;
    float size = 0;
    float alpha = 0;
    float angle = 0;
};

// u = t - period floor(t / period), in [0, period).
float demo_phase(float t, float period);
// The chain illustrations' fade at the cell's left edge: 0 left of
// lo_x + 0.03, rising to 1 at lo_x + 0.09.
float demo_edge_fade(float x, float lo_x);
// The rolling frame of a chain ball that started at roll r0 and has rolled
// 0.3 per second for u seconds with radius 0.03.
unsigned demo_roll_frame(float r0, float u);
// The ball-burst frame 0..8 at e seconds into an explosion: 70 ms per frame,
// the last one held.
unsigned demo_burst_frame(float e);

struct MoveScene {
    DemoPicture ship;
    DemoPicture mouse;
};

struct ShootScene {
    DemoPicture ship;
    DemoPicture ball;
    DemoPicture mouse;
};

// Drawn in the order ball_a, ball_b, ship, mouse: the ship covers the small
// ball inside it in part.
struct SwapScene {
    DemoPicture ball_a;
    DemoPicture ball_b;
    DemoPicture ship;
    DemoPicture mouse;
};

// Drawn in the order track, ship, chain 0..3, shot.
struct ChainScene {
    Path track;
    DemoPicture ship;
    DemoPicture chain[4];  // 0 the rearmost
    DemoPicture shot;
    bool exploding = false;
};

// Drawn in the order hole, track, balls 3..0 (the front one first), rocket,
// haze, planet, explosion.
struct BlackHoleScene {
    DemoPicture hole;
    Path track;
    DemoPicture balls[4];  // 0 the rearmost
    DemoPicture rocket;
    DemoPicture haze;
    DemoPicture planet;
    DemoPicture explosion;
};

// Each scene for the cell lo..hi at fade alpha a, t seconds after the screen
// was entered. The hole of the black-hole scene turns with the clock itself.
MoveScene move_scene(const Vec2& lo, const Vec2& hi, float a, float t);
ShootScene shoot_scene(const Vec2& lo, const Vec2& hi, float a, float t);
SwapScene swap_scene(const Vec2& lo, const Vec2& hi, float a, float t);
ChainScene chain_scene(const Vec2& lo, const Vec2& hi, float a, float t);
BlackHoleScene black_hole_scene(const Vec2& lo, const Vec2& hi, float a, float t, float clock);
