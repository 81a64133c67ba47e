// The ball board: the track, the chain balls in order along it, the chains
// as ranges of that order, shots, bursts, swallowed balls, the ship's two
// balls and the counters of danger and score.
#pragma once

#include <list>
#include <vector>

#include "path.h"
#include "util.h"

enum BallState : uint32_t {
    BALL_NORMAL = 0,     // on the track; the only state a shot can hit
    BALL_SLIDING = 1,    // a shot sliding into its place for 20 ticks
    BALL_EMERGING = 2,   // up to 2r behind the start, growing out of the white hole
    BALL_HIDDEN = 3,     // farther behind the start, not drawn
    BALL_SWALLOWED = 4,  // reached the end of the track
    BALL_EXPLODING = 5,  // part of an exploded run
};

enum SwapState : uint32_t {
    SWAP_NONE = 0,      // the ship was loaded
    SWAP_SWAPPED = 1,   // the player swapped current and next
    SWAP_REPLACED = 2,  // the current ball's colour left the board
};

struct Ball {
    Vec2 pos;
    float size = 0;
    Vec2 dir{0, 1};
    unsigned color = 0;
    float roll = 0;
    float distance = 0;  // arc length along the track; negative behind the start
    BallState state = BALL_NORMAL;
    unsigned age = 0;  // ticks in the current state
    Vec2 origin;       // a sliding ball's offset, or where a ball left its chain
};

// A range [first, end) of ShooterState::balls, rear ball first.
struct Chain {
    unsigned first = 0;
    unsigned end = 0;
    float pos = 0;    // the rear ball's arc length over the track length
    float speed = 0;  // track lengths per second; negative rolls back
};

// The two sides of a gap whose joint balls share a colour roll towards
// each other at this speed: the rear side forward, the front side back.
constexpr float k_closing_speed = 0.2f;

struct MatchResult {
    unsigned count = 0;  // balls exploded; 0 when nothing did
    Vec2 pos;            // the run's middle ball
};

struct ShotResult {
    bool joined = false;
    MatchResult match;
};

struct ShooterState {
    ShooterState() = default;
    ShooterState(const ShooterState&) = delete;
    ShooterState& operator=(const ShooterState&) = delete;

    // Empties the board for a new level; keeps the score, the track, the
    // ship's balls, the colour count, the radius and the base speed.
    void clear();
    // The chains cover the balls without gap; a breach is fatal.
    void check_chains() const;
    // Joins the shot to the chain of the first normal ball within 2r, before
    // or after it, as a sliding ball whose distance is already the one it
    // slides to, and tests the new ball for a run.
    ShotResult insert_shot(Ball shot);
    // Explodes the run of three or more of ball b's colour in chain c and
    // splits the chain, pulling the two sides together when their joint
    // balls share a colour. A ball outside the chain finds no run.
    MatchResult explode(unsigned c, unsigned b);
    // A front chain still closing on a chain that is gone (shot away or
    // swallowed) takes the base speed instead of racing into the black hole.
    void release_front_chain();
    // Debugging aids: the colours of the balls, or the chains' ranges.
    // Kept without a caller in the game.
    void print_balls() const;
    void print_chains() const;

    Path path;
    std::vector<Ball> balls;
    std::vector<Chain> chains;
    std::list<Ball> shots;
    std::list<Ball> explosions;
    std::list<Ball> swallowed;
    Ball current;
    Ball next;
    SwapState swap_state = SWAP_NONE;
    unsigned colors = 0;
    float radius = 0;
    float speed = 0;
    unsigned danger = 0;
    unsigned shown_danger = 0;
    int score = 0;
    int swallowed_count = 0;
};

extern ShooterState g_shooter_state;

// Distinct colours in order of first appearance: of the normal chain balls,
// of every chain ball, of the balls of the front (last) chain.
std::vector<int> colors_in_play();
std::vector<int> colors_on_board();
std::vector<int> colors_of_front_chain();
