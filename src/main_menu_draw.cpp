#include <cmath>
#include <optional>

#include <GL/gl.h>

#include "game.h"
#include "main_menu.h"
#include "util_draw.h"
#include "util_texture.h"

namespace {

// Haze tints in 256ths, as the planets' pictures were tinted.
constexpr float k_256th = 1.0f / 256;

struct PlanetLook {
    int label;  // index of its label, whose hover lights the planet
    int texture;
    Color haze;
};

// The drawing order of every per-planet layer: easy, high scores, hard,
// normal.
const PlanetLook k_planet_looks[4] = {
    {0, TEX_MOON, {1, 1, 1, 1}},
    {3, TEX_MARS, {231 * k_256th, 186 * k_256th, 186 * k_256th, 1}},
    {2, TEX_JUPITER, {232 * k_256th, 193 * k_256th, 137 * k_256th, 1}},
    {1, TEX_EARTH, {116 * k_256th, 214 * k_256th, 255 * k_256th, 1}},
};

void push_frame(const PanelFrame& frame)
{
    glPushMatrix();
    glTranslatef(frame.x, frame.y, 0);
    glScalef(frame.scale_x, frame.scale_y, 1);
}

}  // namespace

void StateMenu::draw_scene(const Vec2& centre, float zoom, float alpha)
{
    glPushMatrix();
    glTranslatef(k_menu_home.x, k_menu_home.y, 0);
    glScalef(zoom, zoom, 1);
    glTranslatef(-centre.x, -centre.y, 0);

    const bool still = mode == MENU_IDLE || mode == MENU_IN_GAME;
    if (!(reuse_still_scene && still && alpha >= 1 && draw_still_scene(centre, zoom))) {
        draw_background(alpha);
        draw_over_stars(alpha, SceneItems());
    }
    glPopMatrix();
}

void StateMenu::draw_over_stars(float alpha, const SceneItems& items)
{
    draw_planets(alpha, items);
    if (items.wanted(circle_box(alien, alien.radius)))
        draw_circle_sprite(g_textures[TEX_ALIEN], alien, alpha, 0);
    if (items.wanted(button_box(player_label)))
        player_label.draw(alpha);
    // The panels show only in views that are not still, where every item
    // is drawn.
    draw_high_scores_panel();

    // An open panel dims the controls to half; the high scores dim nothing.
    float controls_alpha = alpha;
    if (std::optional<float> p_list = panel_alpha(TARGET_CHANGE_PLAYER, MENU_CHANGE_PLAYER)) {
        draw_player_panel(*p_list);
        controls_alpha = alpha * (1 - *p_list / 2);
    } else if (std::optional<float> p_opt = panel_alpha(TARGET_OPTIONS, MENU_OPTIONS)) {
        draw_options_panel(*p_opt);
        controls_alpha = alpha * (1 - *p_opt / 2);
    }
    draw_controls(controls_alpha, items);
}

void StateMenu::draw_planets(float alpha, const SceneItems& items)
{
    // The planets in the label order of circles, drawn in the table's order.
    const Circle* planet_circles[4] = {&easy_planet, &high_score_planet, &hard_planet,
                                       &normal_planet};
    // Opaque whatever the scene alpha: no star shines through a planet
    // while the scene fades in.
    for (const Circle* circle : planet_circles)
        if (items.wanted(circle_box(*circle, circle->radius)))
            draw_circle_sprite(g_textures[TEX_BLACK_BALL], *circle, 1, 0);

    float glow[4];
    for (int i = 0; i < 4; ++i)
        glow[i] = labels[i].hover ? 1.0f : 0.9f;

    for (int i = 0; i < 4; ++i) {
        const PlanetLook& look = k_planet_looks[i];
        const Circle& c = *planet_circles[i];
        if (!items.wanted(circle_box(c, 4 * c.radius / 3)))
            continue;
        glColor4f(look.haze.r, look.haze.g, look.haze.b, 1);
        draw_sprite(g_textures[TEX_HAZE], Vec2{c.x, c.y}, 4 * c.radius / 3,
                    glow[look.label] * alpha, 0);
    }
    glColor4f(1, 1, 1, 1);
    for (int i = 0; i < 4; ++i) {
        const PlanetLook& look = k_planet_looks[i];
        const Circle& c = *planet_circles[i];
        if (items.wanted(circle_box(c, c.radius)))
            draw_circle_sprite(g_textures[look.texture], c, glow[look.label] * alpha, 0);
    }
    if (items.wanted(circle_box(clouds, clouds.radius)))
        draw_circle_sprite(g_textures[TEX_CLOUDS], clouds, alpha, 0);
}

void StateMenu::draw_high_scores_panel()
{
    // The tables stand in the scene beside their planet.
    bool shown = mode == MENU_HIGH_SCORES || (target_index == TARGET_HIGH_SCORES &&
                                              (mode == MENU_ZOOM_IN || mode == MENU_ZOOM_OUT));
    if (!shown)
        return;
    float h = 1;
    if (mode == MENU_ZOOM_IN)
        h = seconds() - mode_start;
    else if (mode == MENU_ZOOM_OUT)
        h = 1 - 2 * (seconds() - mode_start);
    clamp(h, 0, 1);
    struct Table {
        const char* title;
        float dx, dy;
    };
    static const Table k_tables[3] = {
        {"Easy", -0.05f, 0.015f}, {"Normal", 0.05f, 0.015f}, {"Hard", 0, -0.045f}};
    for (int i = 0; i < 3; ++i) {
        glPushMatrix();
        glTranslatef(target->x + k_tables[i].dx, target->y + k_tables[i].dy, 0);
        glScalef(0.04f, 0.04f, 1);
        g_game->high_scores[i].draw(h, k_tables[i].title, HIGH_SCORE_ROWS);
        glPopMatrix();
    }
    high_scores_close.draw(h);
}

std::optional<float> StateMenu::panel_alpha(int panel_target, int open_mode) const
{
    // The panels fade over their 0.4 s zoom (unclamped, as the zoom).
    if (mode == open_mode)
        return 1.0f;
    if (target_index == panel_target && mode == MENU_ZOOM_IN)
        return (seconds() - mode_start) / 0.4f;
    if (target_index == panel_target && mode == MENU_ZOOM_OUT)
        return 1 - (seconds() - mode_start) / 0.4f;
    return std::nullopt;
}

void StateMenu::draw_player_panel(float p_list)
{
    push_frame(list_frame);
    player_list.draw(p_list);
    glPopMatrix();
    if (entering_name) {
        // Blinks with a period of two thirds of a second.
        if (int(std::floor(3 * seconds())) % 2 != 0) {
            Vec2 lo{player_label.pos.x + player_label.size.x,
                    player_label.pos.y + 0.5f * player_label.size.y - 0.0144f};
            draw_rect(lo, Vec2{lo.x + 0.003f, lo.y + 0.024f}, Color{1, 1, 1, 1});
            glColor4f(1, 1, 1, 1);
        }
        // The slot may hold a new name since a display-mode change.
        name_ok.frame_texture = g_textures[TEX_BUTTON_SMALL];
        name_cancel.frame_texture = g_textures[TEX_BUTTON_SMALL];
        name_ok.draw(1);
        name_cancel.draw(1);
    }
    panel_close.draw(p_list);
}

void StateMenu::draw_options_panel(float p_opt)
{
    // The close button comes before this panel, after the player list.
    panel_close.draw(p_opt);
    push_frame(options_frame);
    options_panel.draw(p_opt);
    glPopMatrix();
}

void StateMenu::draw_controls(float alpha, const SceneItems& items) const
{
    for (const Button& button : buttons)
        if (items.wanted(button_box(button)))
            button.draw(alpha);
    if (items.wanted(button_box(web_button)))
        web_button.draw(alpha);
    for (const Button& label : labels)
        if (items.wanted(button_box(label)))
            label.draw(alpha);
}
