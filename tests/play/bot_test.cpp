// A headless bot plays hundreds of games through the tick and the mouse,
// with aimed and random shots, swaps and pauses, built with the address and
// undefined-behaviour sanitizers. A breach of the chain invariant ends the
// process through its fatal log entry; every game's seed is printed so a
// failure can be replayed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "play/play_world.h"

namespace {

bool finite(const Ball& ball)
{
    return std::isfinite(ball.pos.x) && std::isfinite(ball.pos.y) && std::isfinite(ball.dir.x) &&
           std::isfinite(ball.dir.y) && std::isfinite(ball.roll) && std::isfinite(ball.distance) &&
           std::isfinite(ball.size);
}

bool board_is_finite()
{
    const ShooterState& board = g_shooter_state;
    for (const Ball& ball : board.balls)
        if (!finite(ball))
            return false;
    for (const std::list<Ball>* list : {&board.shots, &board.explosions, &board.swallowed})
        for (const Ball& ball : *list)
            if (!finite(ball))
                return false;
    for (const Chain& chain : board.chains)
        if (!std::isfinite(chain.pos) || !std::isfinite(chain.speed))
            return false;
    for (const PathPoint& point : board.path.points)
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.s))
            return false;
    return board.score >= 0 && board.danger <= 1000 && board.shown_danger <= board.danger;
}

struct Outcome {
    unsigned levels_done = 0;
    bool lost = false;
};

// One game; the bot's own choices come from its own generator.
Outcome play_game(PlayWorld& world, int difficulty, unsigned seed)
{
    std::printf("difficulty %d seed %u\n", difficulty, seed);
    std::fflush(stdout);
    std::srand(seed);
    Random bot;
    bot.state = seed * 2654435761u;
    Shooter& shooter = *world.shooter;
    shooter.init(difficulty + 1);
    Outcome outcome;
    const unsigned first_level = shooter.level;
    for (unsigned ticks = 0; ticks < 40000; ++ticks) {
        shooter.step();
        EXPECT_TRUE(board_is_finite()) << "seed " << seed << " tick " << shooter.tick;
        if (shooter.mode == SHOOTER_LOST) {
            outcome.lost = true;
            // Let the lost game drain a while, then leave it.
            if (shooter.tick - shooter.mode_tick > 300)
                break;
        }
        outcome.levels_done = shooter.level - first_level;
        if (outcome.levels_done >= 3)
            break;
        if (bot.uniform() < 0.003f) {
            shooter.key_down(SDL_keysym{0, SDLK_ESCAPE, KMOD_NONE, 27});
            shooter.key_down(SDL_keysym{0, SDLK_ESCAPE, KMOD_NONE, 27});
        }
        if (shooter.mode != SHOOTER_PLAYING || shooter.load_progress() != 1)
            continue;
        // Aim under a ball of the loaded colour most of the time.
        float x = bot.uniform() * 4 / 3;
        const ShooterState& board = g_shooter_state;
        if (bot.uniform() < 0.8f && !board.balls.empty()) {
            for (int tries = 0; tries < 8; ++tries) {
                const Ball& target = board.balls[bot.below(unsigned(board.balls.size()))];
                if (target.state == BALL_NORMAL && target.color == board.current.color) {
                    x = target.pos.x;
                    break;
                }
            }
        }
        shooter.place_ship_balls(x);
        const int buttons[] = {1, 1, 1, 2, 3, 4, 5};
        shooter.mouse_down(buttons[bot.below(7)], Vec2{x, 0.5f});
    }
    return outcome;
}

void play_many(int difficulty, unsigned games)
{
    PlayWorld world;
    unsigned levels = 0, losses = 0;
    for (unsigned i = 0; i < games; ++i) {
        Outcome outcome = play_game(world, difficulty, 1000u * unsigned(difficulty + 1) + i);
        levels += outcome.levels_done;
        losses += outcome.lost ? 1 : 0;
        if (::testing::Test::HasFailure())
            return;
    }
    std::printf("difficulty %d: %u games, %u levels done, %u lost\n", difficulty, games, levels,
                losses);
    EXPECT_GT(levels, 0u);
    EXPECT_GT(losses, 0u);
}

TEST(Bot, PlaysEasyGames)
{
    play_many(0, 300);
}
TEST(Bot, PlaysNormalGames)
{
    play_many(1, 300);
}
TEST(Bot, PlaysHardGames)
{
    play_many(2, 300);
}

}  // namespace
