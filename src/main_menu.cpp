/*
 * Runs the main menu's mode machine and builds its scene. begin_frame picks each frame's view from
 * mode and mode_start: a fade-in, a zoom in or out along menu_zoom_view, or a still view on the
 * target. end_zoom_in settles the mode a zoom led to, and the end of a planet zoom starts a game.
 * end_frame ends the fade; after they are drawn, the stars are reborn once their life fraction
 * reaches 1.
 */
#include "main_menu.h"

#include <cmath>

#include "game.h"
#include "tuning.h"
#include "util_draw.h"
#include "util_texture.h"

namespace {

constexpr int k_star_count = 50;
constexpr float k_fade_seconds = 0.5f;

bool is_panel_target(int target_index)
{
    return target_index == TARGET_CHANGE_PLAYER || target_index == TARGET_OPTIONS;
}

}  // namespace

float menu_fade_alpha(float t)
{
    // At t = 0.25 s the alpha is 0.5; from 0.5 s on it stays 1.
    return std::fmin(2 * t, 1.0f);
}

float menu_zoom_factor(int target_index)
{
    return is_panel_target(target_index) ? 2.0f : 5.0f;
}

float menu_zoom_seconds(int target_index)
{
    return is_panel_target(target_index) ? 0.4f : 1.0f;
}

MenuView menu_zoom_view(const Vec2& target, int target_index, float v)
{
    // A planet zoom eases the centre out: at v = 0.5, e = 1 - 0.125 = 0.875, so the centre is
    // mostly there while the zoom is only 3 of 5 (0.5 + 0.5 * 5).
    float e = v;
    if (!is_panel_target(target_index)) {
        float rest = 1 - v;
        e = 1 - rest * rest * rest;
    }
    MenuView view;
    view.centre = (1 - e) * k_menu_home + e * target;
    view.zoom = (1 - v) + v * menu_zoom_factor(target_index);
    view.alpha = 1;
    return view;
}

Star make_star(Random& random, float now, bool first_generation)
{
    // Each star takes exactly five draws, in this order, so the star sequence depends only on the
    // generator's state.
    float u1 = random.uniform();
    float u2 = random.uniform();
    float u3 = random.uniform();
    float u4 = random.uniform();
    float u5 = random.uniform();
    Star star;
    star.x = k_field_width * u5;
    star.y = u4;
    star.size = first_generation ? 0.005f * (1 + u3) : 0.005f * (2 + 0.5f * u3);
    star.angle = float(2 * k_pi) * u2;
    // A star lives 2 to 4 seconds.
    star.duration = 2 * (1 + u1);
    star.start = now;
    return star;
}

float star_half_size(float size, float u)
{
    float from_middle = u - 0.5f;
    // A parabola that peaks at u = 0.5: at u = 0.25 the half size is 0.75 of size. Outside 0..1
    // the value goes negative and is clamped to 0.
    float h = size * (1 - 4 * from_middle * from_middle);
    return h < 0 ? 0 : h;
}

StateMenu::StateMenu()
{
    normal_planet = Circle{0.25f, 0.55f, 0.13f};
    clouds = Circle{0.25f, 0.55f, 0.133f};
    easy_planet = Circle{0.45f, 0.75f, 0.075f};
    high_score_planet = Circle{1.05f, 0.25f, 0.1f};
    hard_planet = Circle{1.0f, 0.65f, 0.15f};
    mode = MENU_FADE_IN;

    // Seen only at zoom 5 on its planet.
    high_scores_close = Button::centered(
        Vec2{high_score_planet.x + 0.12f, high_score_planet.y + 0.095f}, "Exit", 0.000143f);

    alien = Circle{0.45f, 0.2f, 0.15f};
    panel_focus = Circle{0.6f, 0.23f, 0};
    // Reads the players through g_game, so g_game must be set before the menu is built.
    set_player_label(g_game->players.current_name());

    const float r = alien.radius;
    // The panel's text sizes scale with the alien's radius r = 0.15: 0.003 * r = 0.00045.
    panel_close = Button::centered(Vec2{alien.x + 0.45f, alien.y + 0.25f}, "Exit", 0.003f * r);
    name_ok = Button::centered(Vec2{alien.x + 0.15f, alien.y + 0.025f}, "OK", 0.000325f);
    name_ok.framed = true;
    name_ok.frame_texture = g_textures[TEX_BUTTON_SMALL];
    name_ok.color = Color{0, 0.8f, 0, 1};
    name_ok.hover_color = Color{0, 1, 0, 1};
    name_cancel = Button::centered(Vec2{alien.x + 0.15f, alien.y - 0.025f}, " X  ", 0.000325f);
    name_cancel.framed = true;
    name_cancel.frame_texture = g_textures[TEX_BUTTON_SMALL];
    name_cancel.color = Color{0.8f, 0, 0, 1};
    name_cancel.hover_color = Color{1, 0, 0, 1};

    list_frame = PanelFrame{0.1f, 0.73f, 0.1f, 0.18f};
    refresh_player_list();
    options_frame = PanelFrame{0.14f, 0.76f, 0.14f, 0.1f};

    // The pushes fix the order of buttons: Change, Options, Exit, Help.
    buttons.push_back(
        Button::centered(Vec2{alien.x, alien.y - 0.15f * r}, "     Change     ", 0.003f * r));
    buttons.push_back(Button::centered(Vec2{alien.x, alien.y - 0.8f * r}, "Options", 0.003f * r));
    entering_name = false;

    web_button =
        Button::bottom_right(Vec2{k_field_width - 0.01f, 0.01f}, "<Get More Games!>", 0.000715f);
    web_button.color = Color{0, 0, 1, 1};
    web_button.hover_color = Color{0.2f, 0.2f, 1, 1};

    // labels[i] is the label of circles[i], in the order easy, normal, hard, high scores.
    circles = {&easy_planet, &normal_planet, &hard_planet, &high_score_planet};
    const char* const names[] = {"Easy", "Normal", "Hard", "High Scores"};
    for (int i = 0; i < 4; ++i) {
        const Circle& c = *circles[i];
        labels.push_back(
            Button::centered(Vec2{c.x, c.y + c.radius + 0.055f}, names[i], 1.0f / 1500));
    }

    buttons.push_back(Button::top_right(Vec2{k_field_width - 0.01f, 0.99f}, "Exit", 1.0f / 1500));
    buttons.push_back(Button::top_right(Vec2{k_field_width - 0.01f, 0.89f}, "Help", 1.0f / 1500));

    // The same places, sizes and lifetimes on every run: the generator
    // always starts from the same state.
    stars.reserve(k_star_count);
    for (int i = 0; i < k_star_count; ++i)
        stars.push_back(make_star(random_state, seconds(), true));
}

StateMenu::~StateMenu() = default;

void StateMenu::init()
{
    mode_start = seconds();
    // On a return from a game, the zoom-out runs its full length, timed from the mode_start just
    // set.
    if (mode == MENU_IN_GAME)
        mode = MENU_ZOOM_OUT;
}

void StateMenu::draw()
{
    float now = seconds();
    MenuView view = begin_frame(now);
    draw_scene(view.centre, view.zoom, view.alpha);
    end_frame(now);
}

MenuView StateMenu::begin_frame(float now)
{
    MenuView home;
    home.centre = k_menu_home;
    switch (mode) {
    case MENU_FADE_IN:
        home.alpha = menu_fade_alpha(now - mode_start);
        return home;
    case MENU_ZOOM_IN:
    case MENU_ZOOM_OUT: {
        // u is the elapsed share of the zoom: 0.2 s into a 0.4 s panel zoom gives 0.5.
        float u = (now - mode_start) / menu_zoom_seconds(target_index);
        float v = 0;
        if (mode == MENU_ZOOM_OUT) {
            // A zoom-out runs v from 1 down to 0. Once it is over, this frame gets v = 0, which is
            // the home view at zoom 1.
            if (u > 1)
                mode = MENU_IDLE;  // mode_start is kept
            else
                v = 1 - u;
        } else if (u <= 1) {
            v = u;
        } else {
            // The zoom ends before this frame, which is drawn on the target.
            v = 1;
            end_zoom_in();
        }
        // In every zoom and still mode, target must point to the circle being zoomed to.
        return menu_zoom_view(Vec2{target->x, target->y}, target_index, v);
    }
    case MENU_IN_GAME:
    case MENU_HIGH_SCORES:
    case MENU_CHANGE_PLAYER:
    case MENU_OPTIONS: {
        MenuView on_target;
        on_target.centre = Vec2{target->x, target->y};
        // These factors match menu_zoom_factor, so the still view continues exactly where the zoom
        // ended.
        on_target.zoom = mode == MENU_CHANGE_PLAYER || mode == MENU_OPTIONS ? 2.0f : 5.0f;
        return on_target;
    }
    default:
        return home;
    }
}

void StateMenu::end_zoom_in()
{
    switch (target_index) {
    case TARGET_HIGH_SCORES:
        mode = MENU_HIGH_SCORES;
        break;
    case TARGET_CHANGE_PLAYER:
        mode = MENU_CHANGE_PLAYER;
        break;
    case TARGET_OPTIONS:
        mode = MENU_OPTIONS;
        break;
    default:
        // Set before the switch: the play state's init may switch on at
        // once, and the menu stays on the planet behind the game.
        mode = MENU_IN_GAME;
        g_states->switch_to(STATE_SHOOTER, target_index);
        break;
    }
}

void StateMenu::end_frame(float now)
{
    // The frame in which the fade ends is drawn at alpha 1 already.
    if (mode == MENU_FADE_IN && now - mode_start > k_fade_seconds) {
        mode = MENU_IDLE;
        mode_start = seconds();
    }
}

Vec2 StateMenu::to_scene(const Vec2& p) const
{
    // This undoes the still view's magnification: at zoom 5, a world offset of 0.1 from home is
    // 0.02 in the scene.
    float k = mode == MENU_CHANGE_PLAYER || mode == MENU_OPTIONS ? 0.5f : 0.2f;
    return Vec2{target->x, target->y} + k * (p - k_menu_home);
}

void StateMenu::draw_background(float alpha)
{
    draw_star_field(alpha);
    const float now = seconds();
    for (Star& star : stars)
        draw_star(star, (now - star.start) / star.duration, alpha);
    renew_stars(now);
}

void StateMenu::draw_star_field(float alpha)
{
    // The picture has no alpha: at full alpha it covers what lies under it
    // alike without blending, which costs the most per pixel.
    const bool opaque = alpha >= 1;
    if (opaque)
        glDisable(GL_BLEND);
    draw_texture(g_textures[TEX_STAR_FIELD], 0, 0, k_field_width, 1, alpha, 0);
    if (opaque)
        glEnable(GL_BLEND);
}

void StateMenu::draw_star(const Star& star, float u, float alpha) const
{
    // One radian of turn over the star's life.
    draw_sprite_rotated(g_textures[TEX_STAR], Vec2{star.x, star.y}, star_half_size(star.size, u),
                        alpha, star.angle + u, 0);
}

// A reborn star takes a new clock reading as its birth, not now, and the larger reborn size range.
void StateMenu::renew_stars(float now)
{
    // After the drawing: a dying star shows once more at half size 0.
    for (Star& star : stars)
        if ((now - star.start) / star.duration >= 1)
            star = make_star(random_state, seconds(), false);
}
