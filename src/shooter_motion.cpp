// Chain motion and the per-tick updates of every ball on the board.
#include <algorithm>
#include <cmath>

#include "shooter.h"
#include "shooter_state.h"
#include "tuning.h"

void Shooter::move_chains()
{
    ShooterState& board = g_shooter_state;
    const float r = board.radius;
    // The chains rush in at the start of play.
    const double factor = tick < k_intro_ticks + k_rush_ticks ? 3 : 1;

    board.check_chains();
    std::size_t i = 0;
    while (i < board.chains.size()) {
        {
            Chain& chain = board.chains[i];
            // A chain that runs backward and has gone behind the track's start takes the board's
            // forward speed again.
            if (chain.speed < 0 && chain.pos < 0)
                chain.speed = board.speed;
            // pos is a fraction of the track, advanced by speed times tick length times the rush
            // factor.
            chain.pos = float(chain.pos + double(chain.speed) * k_tick_seconds * factor);
        }
        // A fraction of the track: every chain keeps its share while the
        // track changes its length from tick to tick.
        float d = board.chains[i].pos * board.path.length;
        bool merge = false;
        // Chain i-1 lies behind chain i and has already moved this tick. If chain i's first ball
        // would come within 2r of that chain's last ball, it is held there and the chains merge.
        // With the last ball at 0.5 and r 0.02, a d of 0.53 becomes 0.54.
        if (i > 0) {
            float limit = board.balls[board.chains[i].first - 1].distance + 2 * r;
            if (d <= limit) {
                d = limit;
                merge = true;
            }
        }

        unsigned b = board.chains[i].first;
        // b advances only past a kept ball; an erased ball lets the next one slide into index b,
        // and the chain's end drops by one.
        while (b < board.chains[i].end) {
            if (place_ball(board.balls[b], d))
                erase_swallowed_ball(i, b);
            else
                ++b;
        }

        // An emptied chain is removed, and i stays put, because the next chain has moved into
        // index i.
        if (board.chains[i].first == board.chains[i].end) {
            board.chains.erase(board.chains.begin() + long(i));
            board.release_front_chain();
            continue;
        }
        if (merge) {
            i = merge_chain(i);
            continue;
        }
        ++i;
    }
    board.check_chains();
}

bool Shooter::place_ball(Ball& ball, float& d)
{
    ShooterState& board = g_shooter_state;
    const float r = board.radius;
    ball.age += 1;
    if (ball.state == BALL_SLIDING && ball.age >= k_slide_ticks)
        ball.state = BALL_NORMAL;
    const PathPlace on_track = board.path.place_at(d);
    Vec2 place = on_track.point;
    bool swallowed = false;
    if (ball.state == BALL_SLIDING) {
        // The shot's offset from its place fades out.
        place = place + (1 - ball.age / float(k_slide_ticks)) * ball.origin;
    } else if (d <= 0) {
        // For d between -2r and 0 the ball is emerging, and below -2r it is hidden; exactly at 0
        // it becomes normal with its age reset to 0.
        ball.state = d >= -2 * r ? BALL_EMERGING : BALL_HIDDEN;
        if (d >= 0) {
            ball.state = BALL_NORMAL;
            ball.age = 0;
        }
    } else if (d < board.path.length) {
        // On entering the track proper, age restarts at 0 and counts ticks on the track.
        if (ball.state == BALL_EMERGING || ball.state == BALL_HIDDEN) {
            ball.state = BALL_NORMAL;
            ball.age = 0;
        }
    } else {
        // The ball still gets its position this tick; move_chains then erases it from the chain.
        swallow_ball(ball);
        swallowed = true;
    }

    const Vec2 tangent = on_track.tangent;
    // A ball rolls by its travel over its radius.
    ball.roll += dot(place - ball.pos, tangent) / r;
    ball.pos = place;
    ball.dir = tangent;
    ball.distance = d;
    if (ball.state == BALL_SLIDING) {
        // A sliding ball's direction leans toward straight up, and the lean fades to none at
        // k_slide_ticks.
        ball.dir = unit(tangent + (1 - ball.age / float(k_slide_ticks)) * Vec2{0, 1});
        // An inserted ball opens its gap as it slides in.
        d += 2 * r * ball.age / k_slide_ticks;
    } else {
        // The next ball stands 2r further on, so the chain's balls touch.
        d += 2 * r;
    }
    return swallowed;
}

void Shooter::swallow_ball(Ball& ball)
{
    ShooterState& board = g_shooter_state;
    // The copy that shrinks in the black hole stands where the ball stood
    // before this tick's move.
    ball.origin = ball.pos;
    ball.state = BALL_SWALLOWED;
    ball.age = 0;
    board.swallowed.push_back(ball);
    // Each swallowed ball adds danger_step(level), and the sum is capped at k_danger_limit; this
    // danger moves the rocket toward the planet.
    board.danger += danger_step(level);
    board.swallowed_count += 1;
    if (mode != SHOOTER_LOST)
        add_score(k_swallowed_ball_points, ball.pos);
    board.danger = std::min(board.danger, k_danger_limit);
}

void Shooter::erase_swallowed_ball(std::size_t c, unsigned b)
{
    ShooterState& board = g_shooter_state;
    board.check_chains();
    // Chains are index ranges into one vector, so erasing a ball shortens chain c and shifts every
    // later chain's range down by one.
    board.balls.erase(board.balls.begin() + b);
    board.chains[c].end -= 1;
    // Only the front chain should reach the end; should another one get
    // there, the chains in front of it keep their balls.
    for (std::size_t k = c + 1; k < board.chains.size(); ++k) {
        board.chains[k].first -= 1;
        board.chains[k].end -= 1;
    }
    board.check_chains();
}

std::size_t Shooter::merge_chain(std::size_t c)
{
    ShooterState& board = g_shooter_state;
    std::size_t next = c;
    // Chain c's balls follow chain c-1's directly in the vector, so extending c-1's end takes them
    // over, and joint is the first of them.
    unsigned joint = board.chains[c - 1].end;
    board.chains[c - 1].end += board.chains[c].end - board.chains[c].first;
    board.chains[c - 1].speed = board.speed;
    board.chains.erase(board.chains.begin() + long(c));
    board.check_chains();
    // Only a joint between two balls of the same colour is tested for a run.
    if (board.balls[joint - 1].color == board.balls[joint].color) {
        std::size_t chains_before = board.chains.size();
        MatchResult match = board.explode(unsigned(c - 1), joint);
        if (match.count != 0)
            add_score(int(k_points_per_ball * match.count), match.pos);
        // Goes on with the chain that followed the merged one.
        next = c + board.chains.size() - chains_before;
    }
    board.check_chains();
    return next;
}

void Shooter::update_ball_sizes()
{
    ShooterState& board = g_shooter_state;
    const float r = board.radius;
    for (Ball& ball : board.balls) {
        ball.size = r;
        // An emerging ball grows with its distance: 0 at -2r, r/2 at -r and r at 0.
        if (ball.state == BALL_EMERGING)
            ball.size = (ball.distance / (2 * r) + 1) * r;
    }
    for (Ball& ball : board.swallowed)
        ball.size = (1 - ball.age / float(k_swallow_ticks)) * r;
    for (Ball& ball : board.shots)
        ball.size = r;
    for (Ball& ball : board.explosions)
        ball.size = r;

    const float p = load_progress();
    const unsigned q = tick - mode_tick;
    float current = 0, next = 0;
    if (mode == SHOOTER_LEVEL_DONE || mode == SHOOTER_LOST) {
        // After a level or a loss, the ship's balls shrink over 20 ticks; at q 10 the current ball
        // is r/2 and the next r/4.
        float f = std::max(0.0f, 1 - q / 20.0f);
        current = f;
        next = 0.5f * f;
    } else if (mode == SHOOTER_PLAYING) {
        if (q <= k_first_ball_ticks) {
            current = next = 0;
        } else if (q <= k_first_ball_ticks + k_load_ticks) {
            current = p;
            next = 0.5f * p;
        } else if (board.swap_state == SWAP_NONE || board.swap_state == SWAP_REPLACED) {
            current = 0.5f + 0.5f * p;
            next = 0.5f * p;
        } else if (board.swap_state == SWAP_SWAPPED) {
            current = 0.5f + 0.5f * p;
            next = 1 - 0.5f * p;
        } else {
            current = 1;
            next = 0.5f;
        }
    } else {
        // The intro and the pause leave every ship ball's size unchanged.
        return;
    }
    board.current.size = current * r;
    board.next.size = next * r;
}

bool Shooter::update_shot(Ball& shot)
{
    shot.pos.y = float(shot.pos.y + k_shot_speed * k_tick_seconds);
    ShotResult result = g_shooter_state.insert_shot(shot);
    // A shot that joined a chain leaves the shot list, scoring any run it completed; a shot above
    // 1.1 has left the field.
    if (result.joined) {
        if (result.match.count != 0)
            add_score(int(k_points_per_ball * result.match.count), result.match.pos);
        return true;
    }
    return shot.pos.y > 1.1f;
}

void Shooter::update_shots()
{
    std::list<Ball>& shots = g_shooter_state.shots;
    for (auto it = shots.begin(); it != shots.end();)
        it = update_shot(*it) ? shots.erase(it) : std::next(it);
}

void Shooter::update_explosions()
{
    std::list<Ball>& bursts = g_shooter_state.explosions;
    for (auto it = bursts.begin(); it != bursts.end();) {
        it->age += 1;
        if (it->age >= k_burst_ticks) {
            it = bursts.erase(it);
            continue;
        }
        // A burst rises 0.15 from its origin over its k_burst_ticks of life and is then removed.
        it->pos = it->origin + (it->age / float(k_burst_ticks)) * Vec2{0, 0.15f};
        ++it;
    }
}

void Shooter::age_swallowed_balls()
{
    std::list<Ball>& swallowed = g_shooter_state.swallowed;
    for (auto it = swallowed.begin(); it != swallowed.end();) {
        it->age += 1;
        // A swallowed ball is removed at the tick its size reaches 0.
        it = it->age >= k_swallow_ticks ? swallowed.erase(it) : std::next(it);
    }
}
