// The play state: construction, the tick loop, the mode machine, input,
// scoring and losing.
#include "shooter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <GL/gl.h>

#include "effects.h"
#include "game.h"
#include "log.h"
#include "tuning.h"
#include "util_format.h"
#include "util_texture.h"

static const char k_log_unit[] = "src/shooter";

namespace {

// A text that rises 0.1 world units a second while it fades out.
Effect* rising_text(const std::string& text, const Vec2& pos, const Color& color, unsigned lifetime,
                    float size)
{
    // The move goes inside the colour, which goes inside the text, each passed as a new object to
    // its wrapper. Per 20 ms tick the text rises 0.002, which is 0.1 a second, and alpha falls by
    // 0.01, so an opaque colour has faded out after the 100-tick lifetime.
    return new Effect(lifetime, new MoveEffect(pos, Vec2{0, 0.002f},
                                               new ColorEffect(color, Color{0, 0, 0, -0.01f},
                                                               new TextEffect(text, size))));
}

// With a negative rate the picture shrinks: the ball uses -size / 10 over 10 ticks and reaches
// zero. With size 0 and a positive rate it grows from nothing, as the explosions do.
Effect* growing_picture(unsigned lifetime, const Vec2& pos, float size, float rate,
                        const Color& delta, int slot)
{
    return new Effect(lifetime,
                      new MoveEffect(pos, Vec2{0, 0},
                                     new GrowEffect(size, rate,
                                                    new ColorEffect(Color{1, 1, 1, 1}, delta,
                                                                    new TextureEffect(slot)))));
}

}  // namespace

Shooter::Shooter() : menu_button(Button::top_right(Vec2{k_field_width, 1}, "Menu", 2.0f / 3000))
{
    rocket.start = Vec2{0.1f, 0.95f};
    rocket.travel = 1.0f;
    rocket.size = 0.04f;
    planet = Circle{1.16f, 0.95f, 0.04f};
    mode = SHOOTER_INTRO;
    // g_shooter_state is the board shared with the rest of the game; its radius is set once here.
    g_shooter_state.radius = 0.04f;
}

Shooter::~Shooter()
{
    for (Effect* effect : effects)
        delete effect;
}

void Shooter::init()
{
    // Only the overload with the difficulty parameter can start a game.
    LOG_FATAL("Shooter::init called without parameter");
}

void Shooter::init(int param)
{
    if (g_game->options.show_help) {
        // The flag is cleared and saved before the switch, so help is shown once and not again on
        // later games.
        g_game->options.show_help = 0;
        g_game->options.save();
        // The help screen enters the play state again with the same value;
        // the level below is built and started behind it all the same.
        g_states->switch_to(STATE_HELP, param);
    }
    level = 1;
    // param counts difficulties from 1, and difficulty indexes high_scores from 0; Play Again
    // passes difficulty + 1 to get the same param back.
    difficulty = param - 1;
    g_shooter_state.score = 0;
    build_level();
    start_level();
}

unsigned due_ticks(float then, float now)
{
    // Ticks fall on multiples of 20 ms of the program clock, so a late frame
    // catches up exactly. The millisecond counter wraps after 49.7 days: a
    // clock that went backwards runs none.
    double due =
        std::floor(double(now) / k_tick_seconds) - std::floor(double(then) / k_tick_seconds);
    return due > 0 ? unsigned(due) : 0;
}

void Shooter::update()
{
    float now = seconds();
    for (unsigned n = due_ticks(clock, now); n > 0; --n)
        step();
    clock = now;
}

void Shooter::step()
{
    // The path, shots, explosions, danger and effects advance in every mode stepped here; the
    // chains and ball sizes advance only while playing, after a level ends and after losing.
    update_path();
    if (mode == SHOOTER_PLAYING || mode == SHOOTER_LEVEL_DONE || mode == SHOOTER_LOST) {
        move_chains();
        update_ball_sizes();
    }
    check_current_ball();
    update_shots();
    update_explosions();
    age_swallowed_balls();
    update_danger();
    update_effects();
    // tick goes up after the updates, so check_current_ball and update_danger see the value from
    // before this step.
    tick += 1;

    ShooterState& board = g_shooter_state;
    switch (mode) {
    case SHOOTER_INTRO:
        if (tick >= k_intro_ticks) {
            mode = SHOOTER_PLAYING;
            mode_tick = tick;
        }
        break;
    case SHOOTER_PLAYING:
        // A level is done when no ball is left on the board; the bonus and the rating both depend
        // on how many balls were swallowed.
        if (board.balls.empty()) {
            mode = SHOOTER_LEVEL_DONE;
            mode_tick = tick;
            int bonus = level_bonus(board.swallowed_count);
            board.score += bonus;
            Color color = random_bright_color();
            effects.push_back(rising_text(level_rating_text(board.swallowed_count),
                                          Vec2{2.0f / 3, 0.5f}, color, 100, 0.00195f));
            effects.push_back(rising_text(format_signed_number(unsigned(bonus)),
                                          Vec2{2.0f / 3, 0.3f}, color, 100, 0.00195f));
        }
        break;
    case SHOOTER_LEVEL_DONE:
        // The next level's build_level and start_level reset tick and mode_tick to 0.
        if (tick >= mode_tick + k_level_end_ticks) {
            level += 1;
            build_level();
            start_level();
        }
        break;
    case SHOOTER_LOST:
        break;
    default:
        LOG_FATAL("Invalid state: " + std::to_string(int(mode)));
    }
}

void Shooter::start_level()
{
    clock = seconds();
    tick = 0;
    load_tick = 0;
    mode_tick = 0;
    mode = SHOOTER_INTRO;
    g_game->audio.play_sound(g_game->audio.start_level);
    // The letter is 'A' plus level_letter(level), so 0 shows as A and 1 as B.
    std::string label = "Level " + format_number(level_major()) + "-" +
                        char_string(char('A' + level_letter(level)));
    effects.push_back(
        rising_text(label, Vec2{2.0f / 3, 0.5f}, random_bright_color(), 100, 0.00195f));
    // One step runs right away, so the path and the board are set up before the first frame is
    // drawn, and tick starts at 1.
    step();
}

void Shooter::pause()
{
    saved_mode = mode;
    mode = SHOOTER_PAUSED;
}

void Shooter::unpause()
{
    mode = saved_mode;
    // The paused time is skipped: no ticks catch up.
    clock = seconds();
}

void Shooter::key_down(SDL_keysym key)
{
    if (key.sym != SDLK_ESCAPE)
        return;
    if (mode == SHOOTER_PAUSED)
        unpause();
    else
        pause();
}

void Shooter::mouse_move(const Vec2& pos)
{
    if (mode == SHOOTER_PAUSED)
        menu_paused.mouse_move(pos);
    else if (mode == SHOOTER_LOST)
        menu_lost.mouse_move(pos);
    else
        menu_button.hover = menu_button.contains(pos);
}

void Shooter::mouse_down(int button, const Vec2& pos)
{
    if (mode == SHOOTER_PAUSED) {
        std::string label = menu_paused.clicked(pos);
        if (label == "Continue")
            unpause();
        else if (label == "Exit")
            g_states->switch_to(STATE_MENU);
        return;
    }
    if (mode == SHOOTER_LOST) {
        std::string label = menu_lost.clicked(pos);
        if (label == "Play Again")
            init(difficulty + 1);
        else if (label == "Exit")
            g_states->switch_to(STATE_MENU);
        return;
    }
    // The menu button is checked before the mode test, so it pauses during the intro and after a
    // level ends as well.
    if (menu_button.contains(pos)) {
        pause();
        return;
    }
    // Clicks while the ship loads are not remembered.
    if (mode != SHOOTER_PLAYING || load_progress() != 1)
        return;
    ShooterState& board = g_shooter_state;
    if (button == SDL_BUTTON_RIGHT) {
        // Right click swaps the current and next balls, and load_tick restarts the ship's loading
        // from this tick.
        std::swap(board.current, board.next);
        load_tick = tick;
        board.swap_state = SWAP_SWAPPED;
        return;
    }
    // The shot starts where the ship's ball was last drawn.
    board.shots.push_back(board.current);
    load_next_ball();
    g_game->audio.play_sound(g_game->audio.fire);
}

void Shooter::check_current_ball()
{
    // The first ball of a level, a while into play.
    if (tick == mode_tick + k_first_ball_ticks)
        load_next_ball();
    ShooterState& board = g_shooter_state;
    const unsigned color = board.current.color;
    // When no ball on the board has the current ball's colour, that ball shrinks away over 10
    // ticks and the next one loads in its place.
    if (mode == SHOOTER_PLAYING && load_progress() == 1 &&
        std::none_of(board.balls.begin(), board.balls.end(),
                     [color](const Ball& ball) { return ball.color == color; })) {
        const Ball& ball = board.current;
        effects.push_back(growing_picture(10, ball.pos, ball.size, -ball.size / 10,
                                          Color{0, 0, 0, 0},
                                          int(TEX_BALL + ball.color * BALL_FRAME_COUNT)));
        load_next_ball();
        board.swap_state = SWAP_REPLACED;
    }
}

void Shooter::update_danger()
{
    ShooterState& board = g_shooter_state;
    // The shown danger climbs at most 8 per tick and drops at once when danger drops: with shown 0
    // and danger 20 it reads 8, 16, 20. The game is lost only when it equals k_danger_limit
    // exactly.
    board.shown_danger = std::min(board.shown_danger + 8, board.danger);
    if (mode == SHOOTER_PLAYING && board.shown_danger == k_danger_limit)
        lose_game();
    if (mode != SHOOTER_LOST)
        return;
    unsigned q = tick - mode_tick;
    // q counts ticks since losing, so bursts fall at q = 0, 30, ..., 240: nine in all.
    if (q > 249 || q % 30 != 0)
        return;
    burst_on_planet(q);
}

void Shooter::lose_game()
{
    ShooterState& board = g_shooter_state;
    mode = SHOOTER_LOST;
    mode_tick = tick;
    for (Chain& chain : board.chains)
        chain.speed = 0.4f;
    entry.name = g_game->players.current_name();
    entry.score = board.score;
    HighScores& table = g_game->high_scores[difficulty];
    unsigned place = 0;
    // The new score goes above the first row with a lower score, so ties stay below the older
    // entries. With rows 500, 300, 300, 100 and a score of 300, place is 3. When no row is lower,
    // place ends at HIGH_SCORE_ROWS, nothing is saved, and score_rank takes that value.
    while (place < HIGH_SCORE_ROWS && !(table.entries[place].score < entry.score))
        ++place;
    if (place < HIGH_SCORE_ROWS) {
        // Rows move down from the bottom up, and the last row falls off the table.
        for (unsigned row = HIGH_SCORE_ROWS - 1; row > place; --row)
            table.entries[row] = table.entries[row - 1];
        table.entries[place] = entry;
        table.save();
    }
    score_rank = place;
}

void Shooter::burst_on_planet(unsigned q)
{
    Vec2 spot;
    if (q == 0) {
        // Where the rocket arrives, one rocket size left of the planet.
        spot = Vec2{planet.x + planet.radius * (-1 - rocket.size / planet.radius), planet.y};
    } else {
        float x, y;
        // Points are drawn in the square -1..1 until one falls inside the unit circle, then scaled
        // by the planet's radius.
        do {
            x = 1 - 2 * rng.uniform();
            y = 1 - 2 * rng.uniform();
        } while (x * x + y * y > 1);
        spot = Vec2{planet.x + planet.radius * x, planet.y + planet.radius * y};
    }
    // The explosion grows from size 0 by 0.001 per tick and loses 0.01 alpha per tick over its 100
    // ticks.
    effects.push_back(growing_picture(100, spot, 0, 0.001f, Color{0, 0, 0, -0.01f}, TEX_EXPLOSION));
    g_game->audio.play_sound(g_game->audio.explosion);
}

void Shooter::update_effects()
{
    step_effects(effects);
}

void Shooter::add_score(int points, const Vec2& pos)
{
    ShooterState& board = g_shooter_state;
    board.score += points;
    // The score never goes below 0, but the text still shows the full points, negative or not.
    if (board.score < 0)
        board.score = 0;
    effects.push_back(
        rising_text(format_signed_number(points), pos, random_bright_color(), 50, 0.00065f));
}
