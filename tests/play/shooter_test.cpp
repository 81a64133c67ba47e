// The play state: ticks, modes, input, losing and scoring.
#include <gtest/gtest.h>

#include "harness/child.h"
#include "harness/temp_dir.h"
#include "play/effect_text.h"
#include "play/play_world.h"

namespace {

// Drives a Shooter on a PlayWorld through whole ticks and input. It covers starting a game and its
// intro, loading and firing ship balls, and swapping. It covers pausing from the menu button or
// Escape, losing and entering the high score table, the game-over and pause menus, level bonuses
// and the advance to the next level. key wraps an SDL key symbol for key_down, and start_game
// calls init(2), which gives difficulty 1, then steps to a tick. lose_now forces the danger to
// 1000 and steps once so the shooter enters its lost mode. The two fatal cases run in a child
// process and read the last line of the log in the temp home.
SDL_keysym key(SDLKey sym)
{
    SDL_keysym k{};
    k.sym = sym;
    return k;
}

// The aim point for firing and the spot passed to add_score.
const Vec2 k_field_centre{0.6f, 0.5f};

class ShooterTest : public ::testing::Test {
protected:
    // A new normal game, run up to the given tick.
    void start_game(unsigned until_tick = 1)
    {
        world.shooter->init(2);
        // init already runs tick 0, so run_until_tick steps on from tick 1.
        world.run_until_tick(until_tick);
    }
    Shooter& shooter() { return *world.shooter; }
    ShooterState& board() { return g_shooter_state; }
    Vec2 menu_button_centre()
    {
        const Button& b = shooter().menu_button;
        return Vec2{b.pos.x + b.size.x / 2, b.pos.y + b.size.y / 2};
    }
    void lose_now()
    {
        // Both the danger and its shown value are set, so the next step treats the game as lost.
        board().danger = 1000;
        board().shown_danger = 1000;
        shooter().step();
    }

    PlayWorld world;
};

TEST(DueTicks, OnePerMultipleOfTwentyMillisecondsPassed)
{
    struct Case {
        float then, now;
        unsigned ticks;
    };
    // Counts 20 ms boundaries crossed, not the gap length: 0.019 to 0.021 spans 2 ms yet crosses
    // 0.02, giving 1. 0.021 to 0.039 crosses none, and a clock that goes back or stands still
    // gives 0.
    for (Case c : {Case{0.019f, 0.021f, 1}, Case{0.021f, 0.039f, 0}, Case{0.0f, 1.0f, 50},
                   Case{10.0f, 11.0f, 50}, Case{5.0f, 4.0f, 0}, Case{2.5f, 2.5f, 0}})
        EXPECT_EQ(due_ticks(c.then, c.now), c.ticks) << c.then << " -> " << c.now;
}

TEST_F(ShooterTest, AGameStartsInTheIntroWithItsLabel)
{
    start_game();
    EXPECT_EQ(shooter().level, 1u);
    EXPECT_EQ(shooter().difficulty, 1);
    EXPECT_EQ(shooter().mode, SHOOTER_INTRO);
    EXPECT_EQ(shooter().tick, 1u);  // start_level runs tick 0 at once
    ASSERT_FALSE(shooter().effects.empty());
    // The newest effect carries the level label.
    EXPECT_EQ(effect_text(shooter().effects.back()), "Level 1-A");
    world.run_until_tick(100);
    EXPECT_EQ(shooter().mode, SHOOTER_PLAYING);
    // The intro lasts 100 ticks, and mode_tick records when play began.
    EXPECT_EQ(shooter().mode_tick, 100u);
}

TEST_F(ShooterTest, LevelsAreLabelledByGroupAndLetter)
{
    start_game();
    // There are three levels per group, lettered A to C, so level 4 is 2-A.
    const char* labels[] = {"Level 1-A", "Level 1-B", "Level 1-C", "Level 2-A"};
    for (unsigned level = 1; level <= 4; ++level) {
        shooter().level = level;
        shooter().start_level();
        EXPECT_EQ(effect_text(shooter().effects.back()), labels[level - 1]);
    }
}

TEST_F(ShooterTest, FirstBallLoadsAtTick200AndTheShipIsReady20TicksLater)
{
    start_game(200);
    Ball next_before = board().next;
    shooter().step();  // the tick that begins with tick 200
    // At tick 200 the waiting ball becomes the current one.
    EXPECT_EQ(shooter().load_tick, 200u);
    EXPECT_EQ(board().current.color, next_before.color);
    world.run_until_tick(219);
    // Loading takes 20 ticks: at tick 219 the progress is 19 of 20, or 0.95, and a click fires
    // nothing.
    EXPECT_FLOAT_EQ(shooter().load_progress(), 0.95f);
    shooter().mouse_down(1, k_field_centre);
    EXPECT_TRUE(board().shots.empty());
    shooter().step();
    EXPECT_EQ(shooter().load_progress(), 1.0f);
    shooter().mouse_down(1, k_field_centre);
    // From tick 220 the ship is ready and a click fires one shot.
    EXPECT_EQ(board().shots.size(), 1u);
}

TEST_F(ShooterTest, RightButtonSwapsAndEveryOtherButtonFires)
{
    start_game(220);
    Ball current = board().current, next = board().next;
    // Button 3 swaps current and next without firing and without restarting the load.
    shooter().mouse_down(3, k_field_centre);
    EXPECT_EQ(board().current.color, next.color);
    EXPECT_EQ(board().next.color, current.color);
    EXPECT_EQ(board().swap_state, SWAP_SWAPPED);
    EXPECT_EQ(shooter().load_tick, 220u);
    EXPECT_TRUE(board().shots.empty());
    for (int button : {1, 2, 4, 5}) {
        // Each shot starts a new 20-tick load, so the loop waits for it before trying the next
        // button.
        world.run_until_tick(shooter().load_tick + 20);
        std::size_t before = board().shots.size();
        shooter().place_ship_balls(0.7f);
        Vec2 from = board().current.pos;
        shooter().mouse_down(button, k_field_centre);
        ASSERT_EQ(board().shots.size(), before + 1) << button;
        // The shot leaves from the current ball's place and clears any swap state.
        EXPECT_FLOAT_EQ(board().shots.back().pos.x, from.x);
        EXPECT_EQ(board().swap_state, SWAP_NONE);
    }
}

TEST_F(ShooterTest, TheMenuButtonPausesWithAnyButtonAndNeverFires)
{
    for (unsigned tick : {50u, 230u}) {  // in the intro and with the ship ready
        // start_game re-initialises, so each pass starts from a fresh game.
        start_game(tick);
        for (int button = 1; button <= 5; ++button) {
            shooter().mouse_down(button, menu_button_centre());
            EXPECT_EQ(shooter().mode, SHOOTER_PAUSED);
            EXPECT_TRUE(board().shots.empty());
            shooter().mouse_down(1, Vec2{2.0f / 3, 0.5f});  // "Continue"
            EXPECT_NE(shooter().mode, SHOOTER_PAUSED);
        }
    }
}

TEST_F(ShooterTest, EscapePausesInEveryModeAndResumesIt)
{
    start_game();
    for (ShooterMode expected :
         {SHOOTER_INTRO, SHOOTER_PLAYING, SHOOTER_LEVEL_DONE, SHOOTER_PLAYING, SHOOTER_LOST}) {
        // Running 150 more ticks reaches the playing mode.
        if (expected == SHOOTER_PLAYING)
            world.run_until_tick(shooter().tick + 150);
        if (expected == SHOOTER_LEVEL_DONE) {
            // An empty board makes the next step end the level.
            board().balls.clear();
            board().chains.clear();
            shooter().step();
        }
        if (expected == SHOOTER_LOST)
            lose_now();
        ASSERT_EQ(shooter().mode, expected);
        shooter().key_down(key(SDLK_ESCAPE));
        EXPECT_EQ(shooter().mode, SHOOTER_PAUSED);
        EXPECT_EQ(shooter().saved_mode, expected);
        // Keys other than Escape leave a paused shooter paused.
        shooter().key_down(key(SDLK_a));
        EXPECT_EQ(shooter().mode, SHOOTER_PAUSED);
        shooter().key_down(key(SDLK_ESCAPE));
        EXPECT_EQ(shooter().mode, expected);
    }
}

TEST_F(ShooterTest, UnpausingSkipsThePausedTime)
{
    start_game(120);
    shooter().pause();
    // The clock is set 5 s back; unless unpause moves it forward, update would find about 250
    // ticks due (5 / 0.02).
    shooter().clock = seconds() - 5;
    float before = seconds();
    shooter().unpause();
    EXPECT_GE(shooter().clock, before);
    unsigned tick = shooter().tick;
    shooter().update();
    // At most one tick runs after unpausing.
    EXPECT_LE(shooter().tick, tick + 1);
}

TEST_F(ShooterTest, PauseMenuExitReturnsToTheMainMenuAndStaysPaused)
{
    start_game(120);
    shooter().pause();
    shooter().mouse_down(1, Vec2{2.0f / 3, 0.45f});  // between the two items
    EXPECT_EQ(shooter().mode, SHOOTER_PAUSED);
    EXPECT_EQ(world.menu.inits, 0);
    // y 0.4 hits the exit item: the menu state is entered and initialised once, while the shooter
    // itself stays paused.
    shooter().mouse_down(1, Vec2{2.0f / 3, 0.4f});
    EXPECT_EQ(world.states.current, STATE_MENU);
    EXPECT_EQ(world.menu.inits, 1);
    EXPECT_EQ(shooter().mode, SHOOTER_PAUSED);
}

TEST_F(ShooterTest, LosingEntersTheScoreAtTheFirstRowItBeats)
{
    struct Case {
        int score;
        unsigned rank;
        bool saved;
    };
    // Rows 100, 50, 50, 0, 0: an equal score enters below its equals.
    for (Case c : {Case{0, 5, false}, Case{1, 3, true}, Case{50, 3, true}, Case{51, 1, true},
                   Case{500, 0, true}}) {
        SCOPED_TRACE(c.score);
        HighScores& table = world.game->high_scores[1];
        const int rows[] = {100, 50, 50, 0, 0};
        for (int i = 0; i < 5; ++i)
            table.entries[i] = HighScoreEntry{"row" + std::to_string(i), rows[i]};
        // Removing the file lets file_exists show whether this loss saved the table.
        std::remove(table.path.c_str());
        start_game(150);
        board().score = c.score;
        lose_now();
        EXPECT_EQ(shooter().mode, SHOOTER_LOST);
        // Worked: 1 beats the first 0 at row 3, and 50 only ties rows 1 and 2, so it also lands at
        // 3. 51 beats row 1, and 0 beats nothing, giving rank 5 and no save.
        EXPECT_EQ(shooter().score_rank, c.rank);
        EXPECT_EQ(file_exists(table.path), c.saved);
        if (c.rank < 5) {
            EXPECT_EQ(table.entries[c.rank].score, c.score);
            EXPECT_EQ(table.entries[c.rank].name, world.game->players.current_name());
            EXPECT_EQ(table.entries[4].name, "row3");  // the last row dropped
        }
        for (const Chain& chain : board().chains)
            EXPECT_FLOAT_EQ(chain.speed, 0.4f);
    }
}

TEST_F(ShooterTest, ADefaultTableTakesAScoreOfOneAtTheTop)
{
    start_game(150);
    board().score = 1;
    lose_now();
    // The table loaded from the empty temp home ranks a score of 1 first.
    EXPECT_EQ(shooter().score_rank, 0u);
    EXPECT_EQ(world.game->high_scores[1].entries[0].score, 1);
}

TEST_F(ShooterTest, ALostGameBurstsNineTimesOnThePlanet)
{
    start_game(150);
    // A new burst is an effect of lifetime 100 and age 1 whose innermost effect is a texture.
    auto is_new_burst = [](const Effect* effect) {
        const Effect* inner = effect;
        while (inner->inner)
            inner = inner->inner;
        return effect->lifetime == 100 && effect->age == 1 &&
               dynamic_cast<const TextureEffect*>(inner) != nullptr;
    };
    std::vector<unsigned> burst_ticks;
    std::vector<Vec2> spots;
    lose_now();
    const unsigned lost_at = shooter().mode_tick;
    for (;;) {
        const Effect* last = shooter().effects.empty() ? nullptr : shooter().effects.back();
        if (last && is_new_burst(last) &&
            (burst_ticks.empty() || burst_ticks.back() != shooter().tick - 1 - lost_at)) {
            burst_ticks.push_back(shooter().tick - 1 - lost_at);
            // The burst's position is read from the MoveEffect wrapped inside it.
            spots.push_back(static_cast<const MoveEffect*>(last->inner)->pos);
        }
        if (shooter().tick > lost_at + 300)
            break;
        shooter().step();
    }
    // Nine bursts come 30 ticks apart from the loss, none after tick 240 of the 300 watched.
    EXPECT_EQ(burst_ticks, (std::vector<unsigned>{0, 30, 60, 90, 120, 150, 180, 210, 240}));
    ASSERT_FALSE(spots.empty());
    EXPECT_NEAR(spots[0].x, 1.08f, 1e-6);
    EXPECT_NEAR(spots[0].y, 0.95f, 1e-6);
    for (const Vec2& spot : spots) {
        float dx = spot.x - 1.16f, dy = spot.y - 0.95f;
        // Every burst lands within 0.08 of (1.16, 0.95); the first lies 0.08 to the left of that
        // point.
        EXPECT_LE(dx * dx + dy * dy, 0.08f * 0.08f + 1e-6f);
    }
    EXPECT_EQ(shooter().mode, SHOOTER_LOST);
    // The lost mode holds load progress at 0.99.
    EXPECT_FLOAT_EQ(shooter().load_progress(), 0.99f);
}

TEST_F(ShooterTest, GameOverMenuPlaysAgainOrExits)
{
    start_game(150);
    lose_now();
    // The left game-over item restarts at level 1 with score 0; the right one, at 2/3 + 0.3,
    // returns to the menu.
    shooter().mouse_down(1, Vec2{2.0f / 3 - 0.3f, 0.2f});
    EXPECT_EQ(shooter().mode, SHOOTER_INTRO);
    EXPECT_EQ(shooter().level, 1u);
    EXPECT_EQ(board().score, 0);
    EXPECT_EQ(world.states.current, STATE_SHOOTER);
    world.run_until_tick(150);
    lose_now();
    shooter().mouse_down(1, Vec2{2.0f / 3 + 0.3f, 0.2f});
    EXPECT_EQ(world.states.current, STATE_MENU);
}

TEST_F(ShooterTest, ShowHelpDetoursThroughTheHelpScreenAndStillBuildsTheLevel)
{
    world.game->options.show_help = 1;
    world.shooter->init(3);
    // Entering with show_help set clears it and writes the options file at once.
    EXPECT_EQ(world.game->options.show_help, 0);
    EXPECT_EQ(read_file(world.game->options.path), "1\n6\n6\n0\n");
    EXPECT_EQ(world.states.current, STATE_HELP);
    // The help state gets the same parameter, 3, while the level is still built for difficulty 2.
    EXPECT_EQ(world.help.last_param, 3);
    EXPECT_EQ(shooter().difficulty, 2);
    EXPECT_EQ(shooter().mode, SHOOTER_INTRO);
    EXPECT_FALSE(board().balls.empty());
}

TEST_F(ShooterTest, AddScoreNeverGoesBelowZeroAndShowsThePoints)
{
    start_game();
    board().score = 50;
    // The score clamps at 0, yet the label shows the full -100 and lives 50 ticks.
    shooter().add_score(-100, k_field_centre);
    EXPECT_EQ(board().score, 0);
    EXPECT_EQ(effect_text(shooter().effects.back()), "-100");
    EXPECT_EQ(shooter().effects.back()->lifetime, 50u);
    shooter().add_score(150, k_field_centre);
    EXPECT_EQ(board().score, 150);
    // Gains are shown with a leading plus.
    EXPECT_EQ(effect_text(shooter().effects.back()), "+150");
}

TEST_F(ShooterTest, EffectsLiveTheirLifetimePlusOneTick)
{
    start_game();
    for (Effect* effect : shooter().effects)
        delete effect;
    // Clearing the start-up effects leaves only the score label to count.
    shooter().effects.clear();
    shooter().add_score(50, k_field_centre);
    for (int i = 0; i < 50; ++i)
        shooter().update_effects();
    EXPECT_EQ(shooter().effects.size(), 1u);
    shooter().update_effects();
    // A lifetime of 50 survives 50 updates and is removed on the 51st.
    EXPECT_TRUE(shooter().effects.empty());
}

TEST_F(ShooterTest, ABallWhoseColourLeftTheBoardIsReplacedOnceLoaded)
{
    start_game(240);
    unsigned gone = board().current.color;
    for (Ball& ball : board().balls)
        if (ball.color == gone)
            ball.color = (gone + 1) % board().colors;
    // The replacement is the waiting ball, whatever earlier games picked.
    board().next.color = (gone + 1) % board().colors;
    // check_current_ball replaces the current ball with the waiting one and marks the swap as
    // replaced.
    shooter().check_current_ball();
    EXPECT_EQ(board().swap_state, SWAP_REPLACED);
    EXPECT_NE(board().current.color, gone);
}

TEST_F(ShooterTest, TheLevelEndsWhenTheLastBallIsGone)
{
    start_game(150);
    board().balls.clear();
    board().chains.clear();
    board().swallowed_count = 1;
    int score = board().score;
    shooter().step();
    EXPECT_EQ(shooter().mode, SHOOTER_LEVEL_DONE);
    // One swallowed ball earns the 400 bonus, and its rating label comes just before the points
    // label.
    EXPECT_EQ(board().score, score + 400);
    ASSERT_GE(shooter().effects.size(), 2u);
    auto last = shooter().effects.rbegin();
    EXPECT_EQ(effect_text(*last), "+400");
    EXPECT_EQ(effect_text(*std::next(last)), "Awsome!!");
    const unsigned done_at = shooter().mode_tick;
    unsigned steps = 0;
    for (; shooter().level == 1; ++steps)
        shooter().step();
    // The level-done wait lasts 100 steps before level 2 starts.
    EXPECT_EQ(done_at + steps, done_at + 100);
    EXPECT_EQ(shooter().level, 2u);
    EXPECT_EQ(shooter().tick, 1u);
    EXPECT_EQ(shooter().mode, SHOOTER_INTRO);
    // Level 2 starts in the intro at tick 1 with ball_count(2), 22 balls.
    EXPECT_EQ(board().balls.size(), 22u);
}

TEST_F(ShooterTest, EnteringWithoutAParameterIsFatal)
{
    // A fatal error ends the process, so it runs in a child, which exits with status 1.
    ChildResult child = run_in_child([&] { world.shooter->init(); });
    EXPECT_EQ(child.status, 1);
    std::vector<std::string> log = read_lines(world.home.file("log.txt"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().substr(0, 16), "EE: src/shooter:");
    EXPECT_NE(log.back().find(" Shooter::init called without parameter"), std::string::npos);
}

TEST_F(ShooterTest, AnUnknownModeIsFatal)
{
    start_game();
    ChildResult child = run_in_child([&] {
        world.shooter->mode = SHOOTER_PAUSED;
        // step fails fatally on the paused mode, and the log names the mode by its number.
        world.shooter->step();
    });
    EXPECT_EQ(child.status, 1);
    std::vector<std::string> log = read_lines(world.home.file("log.txt"));
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find(" Invalid state: 3"), std::string::npos) << log.back();
}

}  // namespace
