// The figures that tune the game and that several places share, each named
// once here. Tick counts are 20 ms ticks of a game.
#pragma once

// The width of the world, which is 1 high: the 4:3 field that every screen
// lays out in.
constexpr float k_field_width = 4.0f / 3;

// The length of one tick in seconds: a game runs in fixed 20 ms steps.
constexpr double k_tick_seconds = 0.02;
// A level's intro: the track unrolls while the chains stand still.
constexpr unsigned k_intro_ticks = 100;
// The chains rush in at three times their speed for this long after the
// intro.
constexpr unsigned k_rush_ticks = 100;
// From the last ball of a level to the start of the next level.
constexpr unsigned k_level_end_ticks = 100;
// The ship takes its first ball this long into play...
constexpr unsigned k_first_ball_ticks = 100;
// ...and is ready to fire or swap this long after every load or swap.
constexpr unsigned k_load_ticks = 20;
// A shot that joins a chain slides into its place over this many ticks.
constexpr unsigned k_slide_ticks = 20;
// A ball of an exploded run drifts up this long before it is gone.
constexpr unsigned k_burst_ticks = 20;
// A swallowed ball shrinks into the black hole over this many ticks.
constexpr unsigned k_swallow_ticks = 30;

// A shot rises this many world units a second.
constexpr double k_shot_speed = 1;

// The danger at which the rocket reaches the home planet and the game is
// lost; every swallowed ball adds the level's danger step, up to this.
constexpr unsigned k_danger_limit = 1000;
// The points for every ball of a run that explodes.
constexpr int k_points_per_ball = 50;
// The points a ball swallowed by the black hole costs.
constexpr int k_swallowed_ball_points = -100;
