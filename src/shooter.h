// The play state: one game from level 1 until it is lost, in fixed 20 ms
// ticks. The ball board is the global g_shooter_state.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <vector>

#include "high_scores.h"
#include "path.h"
#include "shooter_state.h"
#include "state.h"
#include "util.h"
#include "widgets.h"
#include "widgets_menu.h"

class Effect;

enum ShooterMode : int32_t {
    SHOOTER_INTRO = 0,  // 100 ticks: the track unrolls, the chains stand
    SHOOTER_PLAYING = 1,
    SHOOTER_LEVEL_DONE = 2,  // bonus texts; the next level 100 ticks later
    SHOOTER_PAUSED = 3,      // no ticks run
    SHOOTER_LOST = 4,        // bursts on the planet, high scores, game-over menu
};

struct Rocket {
    // Moves to the right as the board's shown danger grows.
    Vec2 position() const;

    Vec2 start;
    float travel = 0;
    float size = 0;
};

// Level rules: pure functions of the level (from 1) and the difficulty
// (0 easy, 1 normal, 2 or any other value hard).
unsigned ball_color_count(unsigned level, int difficulty);
float chain_speed(unsigned level, int difficulty);
unsigned ball_count(unsigned level);
float repeat_probability(unsigned level, int difficulty);
unsigned danger_step(unsigned level);
int level_bonus(int swallowed);
std::string level_rating_text(int swallowed);
unsigned level_letter(unsigned level);
bool contains(const std::vector<int>& values, int value);

// The ticks due between the clock values then and now: one at every
// multiple of 20 ms passed; none when the clock went backwards.
unsigned due_ticks(float then, float now);
// Orders the 14 drawn control points greedily into a zigzag: the first two
// as drawn, then always the remaining point whose direction from the last
// one lies most nearly at right angles to the last segment (ties to the
// earlier drawn point).
std::vector<PathPoint> order_control_points(std::vector<PathPoint> drawn);

// Drawing rules of a game, apart from OpenGL.
// The picture's top points along the direction of motion.
float ball_picture_angle(const Vec2& dir);
// How the rocket, the planet, its glow and the rock it turns into fade, and
// where the head-up band's lower edge lies, q ticks after a lost game.
struct AfterLossLook {
    float rocket_alpha = 1;
    float planet_alpha = 1;
    float glow_alpha = 0.8f;
    float rock_alpha = 0;
    float band_bottom = 0.9f;
};
AfterLossLook after_loss_look(unsigned q);
// A ball bursting on the board shows the whole ball under the first burst
// picture, fading in, for its first ticks; from then on only burst picture
// burst_frame(age) (0 the first, 8 the last): min(8, the integer part of
// (age / 20 - 0.3) / 0.7 * 10), worked out exactly.
constexpr unsigned k_burst_fade_ticks = 6;
unsigned burst_frame(unsigned age);

class Shooter : public State {
public:
    Shooter();
    ~Shooter() override;

    // Fatal: the play state is entered only with a difficulty.
    void init() override;
    // A new game at difficulty param - 1 (with the instructions first while
    // the show-help option is set).
    void init(int param) override;
    void mouse_down(int button, const Vec2& pos) override;
    void mouse_move(const Vec2& pos) override;
    // Escape pauses and resumes.
    void key_down(SDL_keysym key) override;
    // Runs the due ticks unless paused, then draws the frame.
    void draw() override;
    // Runs every tick that has fallen due on the program clock.
    void update();

    // One tick of the game, in the fixed order of its sub-steps.
    void step();
    void start_level();
    void pause();
    void unpause();
    void check_current_ball();
    void update_danger();
    void update_effects();
    void add_score(int points, const Vec2& pos);

    // Levels.
    void build_level();
    void make_random_path(int k);
    void create_chains();
    void update_path();
    void load_initial_ball();
    void load_next_ball();
    float load_progress() const;
    float ball_depth(const Ball& ball) const;
    unsigned level_major() const;

    // Chain motion and the per-tick ball updates.
    void move_chains();
    void update_ball_sizes();
    void update_shots();
    bool update_shot(Ball& shot);
    void update_explosions();
    void age_swallowed_balls();

    // Drawing. The ship's balls stand where their load and swap put them,
    // under the ship at x; a shot starts where the current ball stands.
    void place_ship_balls(float x);
    void render_ball(const Ball& ball, float alpha);
    void draw_hud();
    void draw_rocket_and_planet();
    void draw_high_scores(float alpha);

    unsigned level = 0;
    int difficulty = 0;
    Random rng;
    Path control_paths[2];
    float clock = 0;
    unsigned tick = 0;
    ShooterMode mode = SHOOTER_INTRO;
    unsigned mode_tick = 0;
    ShooterMode saved_mode = SHOOTER_INTRO;
    unsigned load_tick = 0;
    MenuPaused menu_paused;
    MenuLost menu_lost;
    Button menu_button;
    std::list<Effect*> effects;  // owned
    Rocket rocket;
    Circle planet;
    unsigned score_rank = HIGH_SCORE_ROWS;  // none
    HighScoreEntry entry;

private:
    // The blend of the two control polygons, kept to reuse its storage.
    std::vector<PathPoint> track_polygon;
    // The parts of a chain's move. place_ball puts a chain ball at the arc
    // length d, sets its state by d and rolls it, then advances d to the
    // next ball's place; true when the ball passed the end of the track and
    // was swallowed.
    bool place_ball(Ball& ball, float& d);
    // A ball reaching the black hole: its copy goes to the swallowed balls,
    // the danger grows and, but in a lost game, the ball costs points.
    void swallow_ball(Ball& ball);
    // Takes the swallowed ball b of chain c off the board.
    void erase_swallowed_ball(std::size_t c, unsigned b);
    // Chain c has touched the one behind it and joins it, the joint tested
    // for a run; gives the index of the chain to move next.
    std::size_t merge_chain(std::size_t c);

    // The rocket has reached the home planet: the chains run into the black
    // hole and the score enters the difficulty's high-score table.
    void lose_game();
    // One burst on the home planet, every 30 ticks of a lost game.
    void burst_on_planet(unsigned q);
};
