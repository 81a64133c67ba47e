// The instructions screen's five illustrations: each scene as values, then
// the member that draws it into its cell.
#include "help_demos.h"

#include <algorithm>
#include <cmath>

#include "help.h"
#include "util_draw.h"
#include "util_texture.h"

namespace {

constexpr float k_ball_size = 0.03f;
constexpr float k_ship_size = 0.1f;
constexpr float k_mouse_size = 0.03f;
constexpr unsigned k_green = 1;
constexpr unsigned k_blue = 0;
// The chain balls roll to the right.
constexpr float k_rolling_angle = float(k_pi) / 2;
constexpr float k_chain_roll[4] = {10, 20, 30, 40};
// The chain illustration's explosion begins when the shot reaches the chain.
constexpr float k_explosion_phase = 2.3f;

DemoPicture sprite(int slot, const Vec2& pos, float size, float alpha)
{
    DemoPicture picture;
    picture.slot = slot;
    picture.pos = pos;
    picture.size = size;
    picture.alpha = alpha;
    return picture;
}

DemoPicture ball(unsigned color, unsigned frame, const Vec2& pos, float size, float alpha,
                 float angle)
{
    DemoPicture picture;
    picture.kind = DemoPicture::BALL;
    picture.color = color;
    picture.frame = frame;
    picture.pos = pos;
    picture.size = size;
    picture.alpha = alpha;
    picture.angle = angle;
    return picture;
}

Vec2 lerp(const Vec2& from, const Vec2& to, float s)
{
    return s * to + (1 - s) * from;
}

// The points of a straight track, each with arc length 0 until measured.
Path straight_track(float x0, float x1, float y, int segments)
{
    Path path;
    for (int k = 0; k <= segments; ++k)
        path.points.push_back(PathPoint{((segments - k) * x0 + k * x1) / segments, y, 0});
    path.update_lengths();
    return path;
}

void draw_picture(const DemoPicture& picture)
{
    switch (picture.kind) {
    case DemoPicture::SPRITE:
        draw_sprite(g_textures[picture.slot], picture.pos, picture.size, picture.alpha, 0);
        break;
    case DemoPicture::TURNING_SPRITE:
        draw_sprite_rotated(g_textures[picture.slot], picture.pos, picture.size, picture.alpha,
                            picture.angle, 0);
        break;
    case DemoPicture::BALL:
        draw_ball(picture.color, 0, picture.frame, picture.pos, picture.size, picture.alpha,
                  picture.angle, 0);
        draw_sprite(g_textures[TEX_HIGHLIGHT], picture.pos, picture.size, picture.alpha / 2, 0);
        break;
    }
}

// The track in (1, 1, 1, a) under its arrows, leaving the colour opaque white.
void draw_demo_track(const Path& track, float a, float up_to, float repeats, bool taper_end,
                     float taper_fraction)
{
    glColor4f(1, 1, 1, a);
    draw_path(track, 0.01f, up_to, repeats, false, taper_end, taper_fraction);
    draw_path_arrows(track, 0.01f, up_to, repeats, false, taper_end, taper_fraction);
    glColor4f(1, 1, 1, 1);
}

}  // namespace

float demo_phase(float t, float period)
{
    return t - period * std::floor(t / period);
}

float demo_edge_fade(float x, float lo_x)
{
    if (x < lo_x + 0.03f)
        return 0;
    if (x < lo_x + 0.09f)
        return (x - (lo_x + 0.03f)) / 0.06f;
    return 1;
}

unsigned demo_roll_frame(float r0, float u)
{
    // Rolled distance 0.3 u over the radius 0.03.
    return ball_frame(r0 + 10 * u);
}

unsigned demo_burst_frame(float e)
{
    // The clock counts whole milliseconds; in them the 70 ms steps are exact,
    // where float seconds fall a hair short of a step (0.56 s would show
    // frame 7 instead of the last one).
    long ms = std::lround(e * 1000);
    return unsigned(std::min(8L, std::max(0L, ms / 70)));
}

MoveScene move_scene(const Vec2& lo, const Vec2& hi, float a, float t)
{
    const float w = hi.x - lo.x;
    MoveScene scene;
    // Swings about the cell's middle by a third of its width.
    const Vec2 ship{lo.x + w / 2 + w / 3 * std::sin(t), lo.y + 0.05f};
    scene.ship = sprite(TEX_SHIP, ship, k_ship_size, a);
    const Vec2 mouse{ship.x, ship.y + 0.14f + 0.01f * std::sin(3.3f * t)};
    scene.mouse = sprite(TEX_MOUSE, mouse, k_mouse_size, a);
    return scene;
}

ShootScene shoot_scene(const Vec2& lo, const Vec2& hi, float a, float t)
{
    const float w = hi.x - lo.x;
    const float u = demo_phase(t, 2);
    const Vec2 ship{lo.x + w / 2, lo.y + 0.05f};
    ShootScene scene;
    scene.ship = sprite(TEX_SHIP, ship, k_ship_size, a);

    // Grows in on the ship's nose, waits, flies up from u = 1 and fades out
    // between 1.2 and 1.5.
    Vec2 centre{ship.x, ship.y + 0.06f};
    float size = k_ball_size;
    float f = 1;
    if (u < 0.5f) {
        size = 0.06f * u;
        f = 2 * u;
    } else if (u > 1) {
        centre.y += 0.3f * (u - 1);
        if (u > 1.2f)
            f = std::max(0.0f, 1 - (u - 1.2f) / 0.3f);
    }
    scene.ball = ball(k_green, 0, centre, size, a * f, 0);

    const bool shooting = u >= 1 && u <= 1.2f;
    scene.mouse = sprite(shooting ? TEX_MOUSE_LEFT : TEX_MOUSE, Vec2{ship.x + 0.1f, ship.y + 0.1f},
                         k_mouse_size, a);
    return scene;
}

SwapScene swap_scene(const Vec2& lo, const Vec2& hi, float a, float t)
{
    const float w = hi.x - lo.x;
    const float u = demo_phase(t, 2);
    const Vec2 ship{lo.x + w / 2, lo.y + 0.1f};
    const Vec2 nose{ship.x, ship.y + 0.06f};     // the loaded ball
    const Vec2 inside{ship.x, ship.y - 0.016f};  // the next ball
    const float big = k_ball_size, small = 0.015f;

    // Progress of the swap from A loaded to B loaded (the first half
    // second) and back (from u = 1), holding in between.
    float s = 0;
    if (u < 0.5f)
        s = 2 * u;
    else if (u < 1)
        s = 1;
    else if (u < 1.5f)
        s = 1 - 2 * (u - 1);
    SwapScene scene;
    scene.ball_a = ball(k_blue, 0, lerp(nose, inside, s), big * (1 - s) + small * s, a, 0);
    scene.ball_b = ball(k_green, 0, lerp(inside, nose, s), small * (1 - s) + big * s, a, 0);
    scene.ship = sprite(TEX_SHIP, ship, k_ship_size, a);
    const bool swapping = u <= 0.2f || (u >= 1 && u <= 1.2f);
    scene.mouse = sprite(swapping ? TEX_MOUSE_RIGHT : TEX_MOUSE, Vec2{ship.x + 0.1f, ship.y + 0.1f},
                         k_mouse_size, a);
    return scene;
}

ChainScene chain_scene(const Vec2& lo, const Vec2& hi, float a, float t)
{
    const float w = hi.x - lo.x;
    const float u = demo_phase(t, 3);
    const float track_y = lo.y + 0.2f;
    const Vec2 ship{lo.x + 0.75f * w, lo.y + 0.05f};
    ChainScene scene;
    scene.track = straight_track(lo.x, hi.x, track_y, 2);
    scene.ship = sprite(TEX_SHIP, ship, k_ship_size, a);

    // From the moment the shot meets the chain everything stands still and
    // rises as it bursts.
    scene.exploding = u >= k_explosion_phase;
    const float e = scene.exploding ? u - k_explosion_phase : 0;
    const float held = scene.exploding ? k_explosion_phase : u;
    const float lift = scene.exploding ? 0.15f * e - 0.1f * e * e : 0;
    const int burst = broken_slot(k_green, 1) + demo_burst_frame(e);

    for (int i = 0; i < 4; ++i) {
        const Vec2 centre{lo.x - 0.3f + 0.06f * i + 0.3f * held, track_y + lift};
        if (scene.exploding)
            scene.chain[i] = sprite(burst, centre, 2 * k_ball_size, a);
        else
            scene.chain[i] = ball(k_green, demo_roll_frame(k_chain_roll[i], u), centre, k_ball_size,
                                  a * demo_edge_fade(centre.x, lo.x), k_rolling_angle);
    }

    // Grows on the ship's nose during the first second, rises from u = 2.
    Vec2 centre{ship.x, ship.y + 0.06f + lift};
    if (held > 2)
        centre.y += 0.15f * (held - 2);
    const float size = u < 1 ? k_ball_size * u : k_ball_size;
    if (scene.exploding)
        scene.shot = sprite(burst, centre, 2 * size, a);
    else
        scene.shot = ball(k_green, 0, centre, size, a, 0);
    return scene;
}

BlackHoleScene black_hole_scene(const Vec2& lo, const Vec2& hi, float a, float t, float clock)
{
    const float u = demo_phase(t, 6);
    const Vec2 hole{hi.x - 0.05f, lo.y + 0.13f};
    const Vec2 rocket_start{lo.x + 0.1f, lo.y + 0.22f};
    const Vec2 planet{rocket_start.x + 0.45f, rocket_start.y};
    BlackHoleScene scene;
    scene.hole = sprite(TEX_BLACK_HOLE, hole, 0.05f, a);
    scene.hole.kind = DemoPicture::TURNING_SPRITE;
    scene.hole.angle = clock;  // one radian per second
    scene.track = straight_track(lo.x, hole.x, hole.y, 20);

    const unsigned colors[4] = {k_green, k_green, k_blue, k_blue};
    for (int i = 0; i < 4; ++i) {
        const float x = lo.x - 0.3f + 0.06f * i + 0.3f * u;
        Vec2 centre{x, hole.y};
        float size = k_ball_size;
        if (x > hole.x) {
            // Shrinks to nothing in the hole's centre within 0.1 s.
            centre.x = hole.x;
            size = std::max(0.0f, k_ball_size - (x - hole.x));
        }
        scene.balls[i] = ball(colors[i], demo_roll_frame(k_chain_roll[i], u), centre, size,
                              a * demo_edge_fade(x, lo.x), k_rolling_angle);
    }

    // Sets off just before the first ball is swallowed and stays at the planet.
    float rocket_x = rocket_start.x;
    if (u > 2.2f)
        rocket_x = std::min(planet.x, rocket_start.x + 0.3f * (u - 2.2f));
    const float quarter = 4 * u - std::floor(4 * u);
    scene.rocket =
        sprite(TEX_ROCKET + int(2 * quarter), Vec2{rocket_x, rocket_start.y}, k_ball_size, a);
    scene.haze = sprite(TEX_HAZE, planet, 0.04f, 0.8f * a);
    scene.planet = sprite(TEX_EARTH, planet, k_ball_size, a);

    // Grows while it fades out from u = 3.6 to 4.8, where the rocket arrives.
    float size = 0, alpha = a;
    if (u > 3.6f) {
        const float p = (u - 3.6f) / 1.2f;
        size = 0.07f * p;
        alpha = a * std::max(0.0f, 1 - p * p);
    }
    scene.explosion = sprite(TEX_EXPLOSION, Vec2{planet.x - 0.03f, planet.y}, size, alpha);
    return scene;
}

void Help::draw_move_demo(const Vec2& lo, const Vec2& hi, float a)
{
    const MoveScene scene = move_scene(lo, hi, a, seconds() - start_time);
    draw_picture(scene.ship);
    draw_picture(scene.mouse);
}

void Help::draw_shoot_demo(const Vec2& lo, const Vec2& hi, float a)
{
    const ShootScene scene = shoot_scene(lo, hi, a, seconds() - start_time);
    draw_picture(scene.ship);
    draw_picture(scene.ball);
    draw_picture(scene.mouse);
}

void Help::draw_swap_demo(const Vec2& lo, const Vec2& hi, float a)
{
    const SwapScene scene = swap_scene(lo, hi, a, seconds() - start_time);
    draw_picture(scene.ball_a);
    draw_picture(scene.ball_b);
    draw_picture(scene.ship);
    draw_picture(scene.mouse);
}

void Help::draw_chain_demo(const Vec2& lo, const Vec2& hi, float a)
{
    const ChainScene scene = chain_scene(lo, hi, a, seconds() - start_time);
    // Up to 1: the whole track.
    draw_demo_track(scene.track, a, 1, 16, false, 0.05f);
    draw_picture(scene.ship);
    for (const DemoPicture& ball : scene.chain)
        draw_picture(ball);
    draw_picture(scene.shot);
}

void Help::draw_black_hole_demo(const Vec2& lo, const Vec2& hi, float a)
{
    const float now = seconds();
    const BlackHoleScene scene = black_hole_scene(lo, hi, a, now - start_time, now);
    draw_picture(scene.hole);
    // The last fifth narrows into the hole.
    draw_demo_track(scene.track, a, 100, 18, true, 0.2f);
    for (int i = 3; i >= 0; --i)
        draw_picture(scene.balls[i]);
    draw_picture(scene.rocket);
    draw_picture(scene.haze);
    draw_picture(scene.planet);
    draw_picture(scene.explosion);
}
