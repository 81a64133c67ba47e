// One 20 ms tick of a heavy late level: 50 balls over several chains, shots
// and bursts in flight. The counter share_of_tick_pct is the time of one
// step as a share of the tick it simulates.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "play/play_world.h"

namespace {

void ShooterStepOnAHeavyBoard(benchmark::State& state)
{
    PlayWorld world;
    Shooter& shooter = *world.shooter;
    std::srand(7);
    shooter.init(3);
    shooter.level = 30;  // 50 balls
    shooter.build_level();
    shooter.start_level();
    world.run_until_tick(400);
    ShooterState& board = g_shooter_state;
    for (int i = 0; i < 6; ++i) {
        Ball shot = board.current;
        shot.pos = Vec2{0.2f * float(i + 1), 0.1f + 0.05f * float(i)};
        board.shots.push_back(shot);
        Ball burst = board.current;
        burst.origin = Vec2{0.15f * float(i + 1), 0.6f};
        board.explosions.push_back(burst);
    }
    const unsigned start_tick = shooter.tick;
    const std::vector<Ball> balls = board.balls;
    const std::vector<Chain> chains = board.chains;
    const std::list<Ball> shots = board.shots, bursts = board.explosions;
    for (auto _ : state) {
        state.PauseTiming();
        shooter.tick = start_tick;
        board.balls = balls;
        board.chains = chains;
        board.shots = shots;
        board.explosions = bursts;
        state.ResumeTiming();
        shooter.step();
    }
    state.counters["balls"] = double(balls.size());
    state.counters["share_of_tick_pct"] =
        benchmark::Counter(double(state.iterations()) * 0.02 / 100,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(ShooterStepOnAHeavyBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
