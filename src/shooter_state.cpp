#include "shooter_state.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "audio.h"
#include "log.h"

static const char k_log_unit[] = "src/shooter_state";

ShooterState g_shooter_state;

void ShooterState::clear()
{
    balls.clear();
    chains.clear();
    shots.clear();
    explosions.clear();
    swallowed.clear();
    danger = 0;
    shown_danger = 0;
    swallowed_count = 0;
    swap_state = SWAP_NONE;
}

void ShooterState::check_chains() const
{
    if (balls.empty())
        return;
    if (chains.empty())
        LOG_FATAL("No chains");
    if (chains.front().first != 0 || chains.back().end != balls.size())
        LOG_FATAL("Chains do not cover everything: " + std::to_string(balls.size()) + " " +
                  std::to_string(chains.front().first) + ":" + std::to_string(chains.back().end));
    for (size_t k = 1; k < chains.size(); ++k) {
        const Chain& behind = chains[k - 1];
        const Chain& chain = chains[k];
        if (chain.first != behind.end)
            LOG_FATAL("Chains not adjacent: " + std::to_string(k) + " " +
                      std::to_string(behind.first) + ":" + std::to_string(behind.end) + " " +
                      std::to_string(chain.first) + ":" + std::to_string(chain.end));
    }
}

ShotResult ShooterState::insert_shot(Ball shot)
{
    const float touch = 2 * radius;
    size_t hit = 0;
    while (hit < balls.size()) {
        const Ball& ball = balls[hit];
        if (ball.state == BALL_NORMAL && length(shot.pos - ball.pos) <= touch)
            break;
        ++hit;
    }
    if (hit == balls.size())
        return ShotResult{};

    const Ball& target = balls[hit];
    Vec2 offset = shot.pos - target.pos;
    // Exactly at right angles to the ball's travel counts as behind it.
    bool ahead = dot(offset, target.dir) > 0;
    size_t insert_at = ahead ? hit + 1 : hit;
    float d = ahead ? target.distance + touch : target.distance;

    size_t taker = 0;
    while (taker < chains.size() && !(chains[taker].first <= hit && hit < chains[taker].end))
        ++taker;
    if (taker == chains.size()) {
        // Only a broken board gets here, and the check ends the program.
        check_chains();
        return ShotResult{};
    }

    shot.state = BALL_SLIDING;
    shot.age = 0;
    shot.origin = shot.pos - path.point_at(d);
    // Set now, not by the next chain motion: a run exploding behind this ball
    // in the same tick reads it as the position of the new front part.
    shot.distance = d;
    balls.insert(balls.begin() + long(insert_at), shot);

    chains[taker].end += 1;
    for (size_t k = taker + 1; k < chains.size(); ++k) {
        chains[k].first += 1;
        chains[k].end += 1;
    }

    ShotResult result;
    result.joined = true;
    result.match = explode(unsigned(taker), unsigned(insert_at));
    return result;
}

MatchResult ShooterState::explode(unsigned c, unsigned b)
{
    check_chains();
    if (c >= chains.size())
        return MatchResult{};
    const Chain chain = chains[c];
    if (!(chain.first <= b && b < chain.end && chain.end <= balls.size()))
        return MatchResult{};

    // The run of b's colour inside the chain, whatever the balls' states.
    const unsigned color = balls[b].color;
    unsigned s = b;
    unsigned e = b + 1;
    while (e < chain.end && balls[e].color == color)
        ++e;
    while (s > chain.first && balls[s - 1].color == color)
        --s;
    const unsigned count = e - s;
    if (count < 3)
        return MatchResult{};

    game_audio().play_sound(game_audio().explosion);
    MatchResult result;
    result.count = count;
    result.pos = balls[s + count / 2].pos;

    const unsigned rear_count = s - chain.first;
    const unsigned front_count = chain.end - e;
    for (unsigned i = s; i < e; ++i) {
        Ball& ball = balls[i];
        ball.state = BALL_EXPLODING;
        ball.age = 0;
        ball.origin = ball.pos;
        explosions.push_back(ball);
    }
    balls.erase(balls.begin() + long(s), balls.begin() + long(e));
    for (size_t k = c + 1; k < chains.size(); ++k) {
        chains[k].first -= count;
        chains[k].end -= count;
    }

    Chain rear{chain.first, s, chain.pos, chain.speed};
    Chain front{s, s + front_count, 0, 0};
    // A run at the chain's rear leaves nothing to wait for: the rest rolls on.
    if (rear_count == 0)
        front.speed = speed;
    // With no front part, index s is past the last ball of the board.
    if (front_count > 0)
        front.pos = balls[s].distance / path.length;
    chains.erase(chains.begin() + c);
    if (front_count > 0)
        chains.insert(chains.begin() + c, front);
    if (rear_count > 0)
        chains.insert(chains.begin() + c, rear);

    // The chains on both sides of the gap; the one behind is -1 when the run
    // took the rear chain of the board.
    const long behind = rear_count > 0 ? long(c) : long(c) - 1;
    const long ahead = behind + 1;
    if (behind >= 0 && ahead < long(chains.size())) {
        Chain& back_side = chains[size_t(behind)];
        Chain& front_side = chains[size_t(ahead)];
        if (back_side.end > 0 && back_side.end <= balls.size() && front_side.first < balls.size()) {
            const Ball& last = balls[back_side.end - 1];
            const Ball& first = balls[front_side.first];
            if (last.state != BALL_HIDDEN && first.state != BALL_HIDDEN &&
                last.color == first.color) {
                // Set, not added: the two sides roll towards each other.
                back_side.speed = k_closing_speed;
                front_side.speed = -k_closing_speed;
            }
        }
    }
    release_front_chain();
    return result;
}

void ShooterState::release_front_chain()
{
    if (!chains.empty() && chains.back().speed == k_closing_speed)
        chains.back().speed = speed;
}

void ShooterState::print_balls() const
{
    for (const Ball& ball : balls)
        std::cout << ' ' << ball.color;
    std::cout << '\n';
}

void ShooterState::print_chains() const
{
    for (const Chain& chain : chains)
        std::cout << ' ' << chain.first << ':' << chain.end;
    std::cout << '\n';
}

namespace {

void collect(std::vector<int>& colors, unsigned color)
{
    if (std::find(colors.begin(), colors.end(), int(color)) == colors.end())
        colors.push_back(int(color));
}

}  // namespace

std::vector<int> colors_in_play()
{
    std::vector<int> colors;
    for (const Ball& ball : g_shooter_state.balls)
        if (ball.state == BALL_NORMAL)
            collect(colors, ball.color);
    return colors;
}

std::vector<int> colors_on_board()
{
    std::vector<int> colors;
    for (const Ball& ball : g_shooter_state.balls)
        collect(colors, ball.color);
    return colors;
}

std::vector<int> colors_of_front_chain()
{
    std::vector<int> colors;
    const ShooterState& board = g_shooter_state;
    if (board.chains.empty())
        return colors;
    const Chain& front = board.chains.back();
    const size_t end = std::min<size_t>(front.end, board.balls.size());
    for (size_t i = front.first; i < end; ++i)
        collect(colors, board.balls[i].color);
    return colors;
}
