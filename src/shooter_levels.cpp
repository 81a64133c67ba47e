// Levels: the rules per level and difficulty, the generated tracks and
// chains, the moving track and the choice of the ship's balls.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "shooter.h"
#include "shooter_state.h"
#include "tuning.h"

namespace {

constexpr int k_control_points = 14;

Vec2 position(const PathPoint& p)
{
    return Vec2{p.x, p.y};
}

}  // namespace

unsigned ball_color_count(unsigned level, int difficulty)
{
    if (difficulty == 0)
        return level <= 5 ? 3 : level <= 10 ? 4 : 5;
    if (difficulty == 1)
        return level <= 5 ? 4 : 5;
    return 5;
}

float chain_speed(unsigned level, int difficulty)
{
    double speed = difficulty == 0 || difficulty == 1 ? 0.04 : 0.045;
    // The third level of each group of three (the C levels) runs faster.
    if ((level - 1) % 3 == 2)
        speed *= 1.2;
    return float(speed);
}

unsigned ball_count(unsigned level)
{
    return level + 20;
}

float repeat_probability(unsigned level, int difficulty)
{
    double start = difficulty == 0 ? 0.3 : difficulty == 1 ? 0.25 : 0.2;
    float p = float(start - level / 300.0);
    return p < 0 ? 0 : p;
}

unsigned danger_step(unsigned level)
{
    return k_danger_limit / (std::min(level, 10u) + 10u);
}

int level_bonus(int swallowed)
{
    if (swallowed <= 0)
        return 800;
    if (swallowed <= 2)
        return 400;
    if (swallowed <= 5)
        return 200;
    return 100;
}

std::string level_rating_text(int swallowed)
{
    if (swallowed <= 0)
        return "Perfect!!!";
    if (swallowed <= 2)
        return "Awsome!!";
    if (swallowed <= 5)
        return "Nice!";
    return "Level finished";
}

unsigned level_letter(unsigned level)
{
    return (level - 1) % 3;
}

bool contains(const std::vector<int>& values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

unsigned Shooter::level_major() const
{
    return (level - 1) / 3 + 1;
}

Vec2 Rocket::position() const
{
    return Vec2{start.x + g_shooter_state.shown_danger / float(k_danger_limit) * travel, start.y};
}

float Shooter::ball_depth(const Ball& ball) const
{
    return ball.distance / g_shooter_state.path.length + 0.02f;
}

void Shooter::build_level()
{
    rng.state = uint32_t(std::rand());
    for (int i = 0; i < 10; ++i)
        rng.next();
    g_shooter_state.clear();
    make_random_path(0);
    make_random_path(1);
    create_chains();
}

std::vector<PathPoint> order_control_points(std::vector<PathPoint> remaining)
{
    if (remaining.size() < 2)
        return remaining;
    std::vector<PathPoint> ordered(remaining.begin(), remaining.begin() + 2);
    remaining.erase(remaining.begin(), remaining.begin() + 2);
    while (!remaining.empty()) {
        const PathPoint& last = ordered.back();
        Vec2 d = unit_or_nan(position(last) - position(ordered[ordered.size() - 2]));
        std::size_t best = 0;
        float best_value = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < remaining.size(); ++i) {
            Vec2 e = unit_or_nan(position(remaining[i]) - position(last));
            float value = std::fabs(dot(d, e));
            // Strictly smaller: on a tie the earlier drawn point wins. A
            // point on top of the last one (NaN) is taken only when nothing
            // else is left.
            if (value < best_value) {
                best = i;
                best_value = value;
            }
        }
        ordered.push_back(remaining[best]);
        remaining.erase(remaining.begin() + long(best));
    }
    return ordered;
}

void Shooter::make_random_path(int k)
{
    std::vector<PathPoint> drawn(k_control_points);
    for (PathPoint& point : drawn) {
        float a = rng.uniform();
        float b = rng.uniform();
        point = PathPoint{b, a, 0};
    }
    std::vector<PathPoint> ordered = order_control_points(drawn);
    control_paths[k] = Path();
    control_paths[k].points = ordered;
}

void Shooter::create_chains()
{
    ShooterState& board = g_shooter_state;
    board.colors = ball_color_count(level, difficulty);
    board.speed = chain_speed(level, difficulty);
    const unsigned n = ball_count(level);
    const float keep_colour = repeat_probability(level, difficulty);

    unsigned color = rng.below(board.colors);
    for (unsigned i = 0; i < n; ++i) {
        float u = rng.uniform();
        if (u > keep_colour)
            color = rng.below(board.colors);
        Ball ball;
        ball.color = color;
        ball.roll = float(2 * k_pi) * rng.uniform();
        ball.state = BALL_HIDDEN;
        board.balls.push_back(ball);
    }

    // Chains of 10 while at least 13 balls remain, of 7 for 10 to 12, then
    // the rest: every chain has at least 3 balls.
    const double r = board.radius;
    const double start = -0.05 - 5 * r * (n / 10.0) - 5 * r * (std::ceil(n / 10.0) - 1);
    unsigned first = 0;
    for (unsigned k = 0; first < n; ++k) {
        unsigned left = n - first;
        unsigned length = left >= 13 ? 10 : left >= 10 ? 7 : left;
        Chain chain;
        chain.first = first;
        chain.end = first + length;
        chain.speed = board.speed;
        chain.pos = float(start + 10 * r * k);
        board.chains.push_back(chain);
        first += length;
    }
    load_initial_ball();
    load_initial_ball();
}

void Shooter::update_path()
{
    float w = float((std::sin(0.003 * tick) + 1) / 2);
    const std::vector<PathPoint>& from = control_paths[0].points;
    const std::vector<PathPoint>& to = control_paths[1].points;
    track_polygon.resize(std::min(from.size(), to.size()));
    for (std::size_t i = 0; i < track_polygon.size(); ++i)
        track_polygon[i] =
            PathPoint{w * to[i].x + (1 - w) * from[i].x, w * to[i].y + (1 - w) * from[i].y, 0};
    // The unit square onto x -0.1..1.4333 and y 0.1..1.1.
    transform_points(track_polygon, 1.5333333f, -0.1f, 1, 0.1f);
    g_shooter_state.path.sample(track_polygon);
}

namespace {

// Moves the next ball up to the current one and makes a new next ball of a
// colour from the candidates, never the last pick twice in a row while
// another colour is left.
void load_ball(Shooter& shooter, std::vector<int> candidates, int& last_pick)
{
    ShooterState& board = g_shooter_state;
    unsigned color;
    if (candidates.empty()) {
        color = shooter.rng.below(board.colors);
    } else {
        if (candidates.size() > 1)
            candidates.erase(std::remove(candidates.begin(), candidates.end(), last_pick),
                             candidates.end());
        color = unsigned(candidates[shooter.rng.below(unsigned(candidates.size()))]);
    }
    board.current = board.next;
    last_pick = int(color);
    Ball ball;
    ball.color = color;
    ball.roll = float(2 * k_pi) * shooter.rng.uniform();
    ball.state = BALL_NORMAL;
    board.next = ball;
    board.swap_state = SWAP_NONE;
    shooter.load_tick = shooter.tick;
}

}  // namespace

void Shooter::load_initial_ball()
{
    // Carries over from level to level and from game to game.
    static int g_last_initial_color = 0;
    load_ball(*this, colors_of_front_chain(), g_last_initial_color);
}

void Shooter::load_next_ball()
{
    static int g_last_next_color = 0;
    load_ball(*this, colors_in_play(), g_last_next_color);
}

float Shooter::load_progress() const
{
    if (mode == SHOOTER_LEVEL_DONE || mode == SHOOTER_LOST)
        return 0.99f;
    if (mode != SHOOTER_PLAYING || tick - mode_tick <= k_first_ball_ticks)
        return 0;
    return std::min(1.0f, float(tick - load_tick) / float(k_load_ticks));
}
