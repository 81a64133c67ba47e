// Drawing a game: the holes, the track, the balls, the ship, the head-up
// display with the rocket and the home planet, the overlays and effects.
#include <algorithm>
#include <cmath>

#include <GL/gl.h>

#include "effects.h"
#include "font.h"
#include "game.h"
#include "log.h"
#include "shooter.h"
#include "tuning.h"
#include "util_draw.h"
#include "util_format.h"
#include "util_texture.h"

static const char k_log_unit[] = "src/shooter";

namespace {

// After a loss, and while paused from one.
bool lost_look(ShooterMode mode, ShooterMode saved_mode)
{
    // A game paused from a lost one keeps the after-loss look, so the rocket, planet and band do
    // not jump back while the pause menu shows.
    return mode == SHOOTER_LOST || (mode == SHOOTER_PAUSED && saved_mode == SHOOTER_LOST);
}

}  // namespace

float ball_picture_angle(const Vec2& dir)
{
    // The angle is measured from straight up instead of from the x axis: a direction of (0, 1)
    // gives 0 and (1, 0) gives pi/2.
    return float(k_pi / 2 - std::atan2(dir.y, dir.x));
}

AfterLossLook after_loss_look(unsigned q)
{
    AfterLossLook look;
    // Fades from 1 to 0 over the first 150 ticks and then stays 0; at q 75 the rocket is half
    // transparent.
    look.rocket_alpha = q / 500.0f <= 0.3f ? 1 - q / 150.0f : 0;
    // Fades over 250 ticks; at q 100 the planet is 0.6, the glow 0.48 and the rock 0.4, since the
    // rock fades in exactly as the planet fades out.
    look.planet_alpha = q / 500.0f <= 0.5f ? 1 - q / 250.0f : 0;
    look.glow_alpha = 0.8f * look.planet_alpha;
    look.rock_alpha = 1 - look.planet_alpha;
    // At q 0 the band's lower edge is at 0.9, as in play; at q 100 it is at 0.5, and from q 225 it
    // is at 0, so the band covers the field.
    float grown = q / 250.0f + 0.1f;
    look.band_bottom = grown > 1 ? 0 : 1 - grown;
    return look;
}

// Callers pass an age of at least k_burst_fade_ticks; draw only calls it then. Age 6 gives picture
// 0, age 13 gives 5, and from age 20 the result is capped at 8.
unsigned burst_frame(unsigned age)
{
    // (age / 20 - 0.3) / 0.7 * 10 is (age - 6) * 5 / 7: in single precision
    // age 13 would fall a hair short of picture 5.
    return std::min(8u, (age - k_burst_fade_ticks) * 5 / 7);
}

void Shooter::draw()
{
    // Fully transparent texels neither show nor write depth.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.001f);
    // Paused frames run no ticks, but they still draw the frozen board.
    if (mode != SHOOTER_PAUSED)
        update();
    // The menu state is drawn first, so everything below lies over it.
    g_states->states[STATE_MENU]->draw();

    const ShooterState& board = g_shooter_state;
    const float r = board.radius;
    const unsigned q = tick - mode_tick;
    float reveal = 1;
    // While paused, the holes and track keep the size of the mode the pause came from. In the
    // intro they grow with tick; at a level's end they shrink as q approaches k_level_end_ticks.
    if (mode == SHOOTER_INTRO || (mode == SHOOTER_PAUSED && saved_mode == SHOOTER_INTRO))
        reveal = tick / float(k_intro_ticks);
    else if (mode == SHOOTER_LEVEL_DONE ||
             (mode == SHOOTER_PAUSED && saved_mode == SHOOTER_LEVEL_DONE))
        reveal = 1 - q / float(k_level_end_ticks);

    const float spin = 0.02f * tick;
    draw_sprite_rotated(g_textures[TEX_WHITE_HOLE], board.path.point_at(0), 2 * reveal * r, 1, spin,
                        0);
    draw_sprite_rotated(g_textures[TEX_BLACK_HOLE], board.path.point_at(board.path.length),
                        2 * reveal * r, 1, spin, 0);

    glEnable(GL_DEPTH_TEST);
    // Depth testing stays on for the track and the board's balls, so their depth values from
    // ball_depth decide what covers what.
    draw_path(board.path, 0.01f, reveal * board.path.length, 50, true, true, 0.05f);
    draw_path_arrows(board.path, 0.01f, reveal * board.path.length, 100, true, true, 0.05f);
    for (const Ball& ball : board.balls)
        render_ball(ball, 1);
    for (const Ball& ball : board.explosions) {
        // Sits 0.01 past the depth a chain ball gets at the same distance.
        float z = ball.distance / board.path.length + 0.03f;
        // For the first six ticks the whole ball shows, with the first burst picture fading in at
        // alpha age/6.
        if (ball.age < k_burst_fade_ticks) {
            render_ball(ball, 1);
            draw_sprite(g_textures[broken_slot(ball.color, 1)], ball.pos, 2 * ball.size,
                        float(ball.age) / k_burst_fade_ticks, z);
        } else {
            draw_sprite(g_textures[broken_slot(ball.color, 1) + burst_frame(ball.age)], ball.pos,
                        2 * ball.size, 1, z);
        }
    }
    for (const Ball& ball : board.swallowed)
        render_ball(ball, 1);
    // Shots and the ship are drawn without depth testing, in drawing order, over the board.
    glDisable(GL_DEPTH_TEST);
    for (const Ball& ball : board.shots)
        render_ball(ball, 1);

    if (mode != SHOOTER_PAUSED) {
        const float x = g_game->mouse.x;
        // The ship follows the mouse's x every frame, and its two balls are placed under it before
        // they are drawn.
        place_ship_balls(x);
        render_ball(board.next, 1);
        render_ball(board.current, 1);
        draw_sprite(g_textures[TEX_SHIP], Vec2{x, 0.05f}, 3.5f * r, 1, 0);
    }

    draw_hud();
    if (mode == SHOOTER_PAUSED) {
        menu_paused.draw(1);
    } else if (mode == SHOOTER_LOST) {
        // The high scores and the game-over menu fade in over the first 25 ticks after the loss.
        float alpha = std::min(1.0f, q / 25.0f);
        draw_high_scores(alpha);
        menu_lost.draw(alpha);
    }

    glColor4f(1, 1, 1, 1);
    for (Effect* effect : effects)
        effect->draw();
    glDisable(GL_ALPHA_TEST);
}

void Shooter::place_ship_balls(float x)
{
    // The loaded ball rises from 0.03 to 0.13 as it loads; after a swap the
    // ball that went down sinks from 0.13 to 0.03.
    ShooterState& board = g_shooter_state;
    const float p = load_progress();
    board.current.pos = Vec2{x, 0.03f + 0.1f * p};
    // The next ball sinks only after a swap; otherwise it stays at 0.03. At load progress 0.5 the
    // current ball stands at 0.08.
    board.next.pos =
        board.swap_state == SWAP_SWAPPED ? Vec2{x, 0.03f + 0.1f * (1 - p)} : Vec2{x, 0.03f};
}

void Shooter::render_ball(const Ball& ball, float alpha)
{
    // Balls still behind the track's start are not drawn.
    if (ball.state == BALL_HIDDEN)
        return;
    float z = ball_depth(ball);
    if (ball.state == BALL_SWALLOWED)
        z -= ball.age / 100.0f;  // sinks under the track's end as it shrinks
    draw_ball(ball.color, 0, ball_frame(ball.roll), ball.pos, ball.size, alpha,
              ball_picture_angle(ball.dir), z);
    // The highlight is drawn at half the ball's alpha, with a depth just past the ball's.
    draw_sprite(g_textures[TEX_HIGHLIGHT], ball.pos, ball.size, alpha / 2, z + 0.0001f);
}

void Shooter::draw_hud()
{
    const float band_bottom =
        lost_look(mode, saved_mode) ? after_loss_look(tick - mode_tick).band_bottom : 0.9f;
    glColor4f(0, 0, 0, 0.2f);
    glDisable(GL_TEXTURE_2D);
    // There are two dark quads: the top band across the field and a 0.3 by 0.1 box in the lower
    // left, under the score.
    glBegin(GL_QUADS);
    glVertex3f(0, band_bottom, 0);
    glVertex3f(k_field_width, band_bottom, 0);
    glVertex3f(k_field_width, 1, 0);
    glVertex3f(0, 1, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(0.3f, 0, 0);
    glVertex3f(0.3f, 0.1f, 0);
    glVertex3f(0, 0.1f, 0);
    glEnd();
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);

    draw_rocket_and_planet();
    g_font->draw(Vec2{0.02f, 0.02f}, 0.001f, format_number(g_shooter_state.score),
                 Color{1, 0, 1, 1});
    // The menu button is hidden while the pause or game-over menu is shown.
    if (mode != SHOOTER_PAUSED && mode != SHOOTER_LOST)
        menu_button.draw(1);
}

void Shooter::draw_rocket_and_planet()
{
    const bool lost = lost_look(mode, saved_mode);
    const AfterLossLook look = lost ? after_loss_look(tick - mode_tick) : AfterLossLook();

    float t = 0.08f * tick;
    // The frame is 0 for the first half of each unit of t and 1 for the second half, so it flips
    // about every 6.25 ticks; tick 7 gives t 0.56 and frame 1.
    unsigned frame = unsigned(std::floor(2 * (t - std::floor(t))));
    draw_sprite(g_textures[TEX_ROCKET + frame], rocket.position(), rocket.size, look.rocket_alpha,
                0);

    GLuint picture = 0;
    // Only difficulties 0 to 2 have a planet picture; any other value is fatal here.
    switch (difficulty) {
    case 0:
        picture = g_textures[TEX_MOON];
        break;
    case 1:
        picture = g_textures[TEX_EARTH];
        break;
    case 2:
        picture = g_textures[TEX_JUPITER];
        break;
    default:
        LOG_FATAL("Invalid planet selected");
    }
    const Vec2 centre{planet.x, planet.y};
    draw_sprite(g_textures[TEX_HAZE], centre, planet.radius * 4 / 3, look.glow_alpha, 0);
    draw_sprite(picture, centre, planet.radius, look.planet_alpha, 0);
    // The rock appears only after a loss, fading in under the fading planet.
    if (lost)
        draw_sprite(g_textures[TEX_ROCK], centre, planet.radius, look.rock_alpha, 0);
}

void Shooter::draw_high_scores(float alpha)
{
    glPushMatrix();
    glTranslatef(2.0f / 3, 0.5f, 1);
    glScalef(0.3f, 0.3f, 0);
    // While score_rank is HIGH_SCORE_ROWS, the table is drawn with no row marked.
    g_game->high_scores[difficulty].draw(alpha, "High Scores", score_rank);
    glPopMatrix();
}
