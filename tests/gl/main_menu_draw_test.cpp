// The main menu's scene drawn with the real data and read back: the dark
// discs, the glow of a hovered planet, the dimming under a panel, the framed
// buttons after the textures are loaded anew, the menu behind a game, and
// the still views drawn from their copy. Most frames are kept as test
// artefacts.
#include <gtest/gtest.h>

#include <algorithm>

#include "gl/main_menu_world.h"
#include "harness/gl_window.h"
#include "harness/held_clock.h"
#include "harness/x_client.h"
#include "play/play_world.h"

namespace {

const Rgb k_grey{128, 128, 128};

int brightness(const Rgb& c)
{
    return (c.r + c.g + c.b) / 3;
}

// The share of the field's pixels (between the head-up bands) in the
// earth's blues and greens.
double earth_share(const Image& image)
{
    int earth = 0, total = 0;
    for (int y = 60; y < 540; y += 8)
        for (int x = 0; x < 800; x += 8, ++total) {
            Rgb c = image.at(x, y);
            earth += c.b + c.g > 2 * c.r + 40;
        }
    return double(earth) / total;
}

class MenuDraw : public ::testing::Test {
protected:
    MenuDraw() : window(GlWindow::shared()) { GlWindow::reset_drawing_state(); }
    ~MenuDraw() override { glClearColor(0.02f, 0, 0.02f, 1); }

    StateMenu& menu() { return *world.menu; }

    // One frame of the scene over a grey background (so that what is not
    // drawn shows), kept under the name.
    Image scene(const std::string& name, const Vec2& centre = k_menu_home, float zoom = 1,
                float alpha = 1)
    {
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        window.clear();
        menu().draw_scene(centre, zoom, alpha);
        Image image = window.read_pixels();
        keep_screenshot(image, "menu_" + name);
        return image;
    }
    // A frame of the scene at the clock value, drawn from the still copy or
    // whole (the stars live on as drawn).
    Image still_frame(Uint32 ticks, const Vec2& centre, float zoom, bool from_copy)
    {
        HeldClock clock(ticks);
        menu().reuse_still_scene = from_copy;
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        window.clear();
        menu().draw_scene(centre, zoom, 1);
        menu().reuse_still_scene = true;
        return window.read_pixels();
    }
    int differing(const Image& a, const Image& b) const
    {
        return count_differing(a, b, PixelBox{0, 0, a.width, a.height}, 0);
    }
    Rgb at(const Image& image, const Vec2& world_point) const
    {
        int x = 0, y = 0;
        window.world_to_pixel(world_point, &x, &y);
        return image.at(x, y);
    }
    Rgb mean(const Image& image, const Vec2& lo, const Vec2& hi) const
    {
        return mean_of(image, window.pixel_box(lo, hi));
    }
    int brightest(const Image& image, const Vec2& lo, const Vec2& hi) const
    {
        const PixelBox box = window.pixel_box(lo, hi);
        int best = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x)
                best = std::max(best, brightness(image.at(x, y)));
        return best;
    }
    int count(const Image& image, const Vec2& lo, const Vec2& hi, bool (*wanted)(const Rgb&)) const
    {
        return count_pixels(image, window.pixel_box(lo, hi), wanted);
    }
    static bool yellow(const Rgb& c) { return c.r > 200 && c.g > 200 && c.b < 80; }
    static bool magenta(const Rgb& c) { return c.r > 200 && c.b > 200 && c.g < 60; }
    // The rectangle of a button, in the scene, which is the world at zoom 1.
    static Vec2 lo_of(const Button& b) { return b.pos; }
    static Vec2 hi_of(const Button& b) { return b.pos + b.size; }

    GlWindow& window;
    MenuWorld world;
};

TEST_F(MenuDraw, AtAlphaZeroOnlyTheDarkDiscsShow)
{
    Image image = scene("alpha_0", k_menu_home, 1, 0);
    // At zoom 1 on the home centre, scene and world agree.
    for (const Circle* planet : menu().circles) {
        SCOPED_TRACE(planet->x);
        EXPECT_LT(brightness(at(image, Vec2{planet->x, planet->y})), 10);
        EXPECT_LT(brightness(at(image, Vec2{planet->x + 0.8f * planet->radius, planet->y})), 10);
        EXPECT_EQ(at(image, Vec2{planet->x + 1.05f * planet->radius, planet->y}).r, k_grey.r);
    }
    // No star field, alien, label or button.
    for (const Vec2& p : {Vec2{0.7f, 0.45f}, Vec2{0.05f, 0.95f}, Vec2{0.45f, 0.2f}})
        EXPECT_EQ(color_distance(at(image, p), k_grey), 0);
    for (const Button& b : menu().buttons)
        EXPECT_EQ(color_distance(mean(image, lo_of(b), hi_of(b)), k_grey), 0);

    Image opaque = scene("alpha_1");
    EXPECT_GT(brightness(at(opaque, Vec2{0.25f, 0.55f})), 40) << "the earth shows";
}

TEST_F(MenuDraw, AHoveredPlanetGlowsAndItsLabelTurnsYellow)
{
    world.stand(StateMenu::MENU_IDLE);
    Image plain = scene("idle");
    menu().mouse_move(Vec2{1.0f, 0.65f});
    ASSERT_TRUE(menu().labels[2].hover);
    Image lit = scene("hard_hovered");
    const Circle& hard = menu().hard_planet;
    const float r = hard.radius;
    // Planet and haze at 1.0 instead of 0.9 of the scene alpha. Over the
    // disc the brighter planet hides more of the brighter haze, so it is the
    // haze beside the rim that shows the glow.
    const Vec2 lo{hard.x - 0.7f * r, hard.y - 0.7f * r}, hi{hard.x + 0.7f * r, hard.y + 0.7f * r};
    EXPECT_GE(brightness(mean(lit, lo, hi)), brightness(mean(plain, lo, hi)));
    const Vec2 ring_lo{hard.x + 1.02f * r, hard.y - 0.1f * r};
    const Vec2 ring_hi{hard.x + 1.12f * r, hard.y + 0.1f * r};
    EXPECT_GT(brightness(mean(lit, ring_lo, ring_hi)),
              brightness(mean(plain, ring_lo, ring_hi)) * 1.05);
    EXPECT_GT(count(lit, lo_of(menu().labels[2]), hi_of(menu().labels[2]), yellow), 20);
    EXPECT_EQ(count(plain, lo_of(menu().labels[2]), hi_of(menu().labels[2]), yellow), 0);
    // The other planets stay as they were.
    for (const Circle* other : {&menu().easy_planet, &menu().normal_planet}) {
        const Vec2 olo{other->x - 0.5f * other->radius, other->y - 0.5f * other->radius};
        const Vec2 ohi{other->x + 0.5f * other->radius, other->y + 0.5f * other->radius};
        EXPECT_LE(color_distance(mean(lit, olo, ohi), mean(plain, olo, ohi)), 1);
    }
    for (int i : {0, 1, 3})
        EXPECT_EQ(count(lit, lo_of(menu().labels[i]), hi_of(menu().labels[i]), yellow), 0);
}

TEST_F(MenuDraw, AnOpenPanelDimsTheControlsToHalf)
{
    const Button& help = menu().buttons[3];
    world.stand(StateMenu::MENU_IDLE);
    const int full = brightest(scene("controls_idle"), lo_of(help), hi_of(help));
    // The high scores dim nothing.
    world.stand(StateMenu::MENU_HIGH_SCORES);
    const int beside_scores = brightest(scene("controls_high_scores"), lo_of(help), hi_of(help));
    world.stand(StateMenu::MENU_CHANGE_PLAYER);
    const int beside_list = brightest(scene("controls_change_player"), lo_of(help), hi_of(help));
    world.stand(StateMenu::MENU_OPTIONS);
    const int beside_options = brightest(scene("controls_options"), lo_of(help), hi_of(help));
    EXPECT_GT(full, 240);
    EXPECT_NEAR(beside_scores, full, 3);
    // White at half alpha over a dark star field.
    for (int dimmed : {beside_list, beside_options}) {
        EXPECT_GT(dimmed, 120);
        EXPECT_LT(dimmed, 170);
    }
}

TEST_F(MenuDraw, TheOpenPanelsAsTheyAreSeen)
{
    world.stand(StateMenu::MENU_HIGH_SCORES);
    world.game->high_scores[1].entries[0] = HighScoreEntry{"Anna", 12345};
    Image scores = scene("panel_high_scores", Vec2{1.05f, 0.25f}, 5);
    world.stand(StateMenu::MENU_CHANGE_PLAYER);
    menu().entering_name = true;
    menu().set_player_label("Typed");
    Image list = scene("panel_change_player", Vec2{0.6f, 0.23f}, 2);
    world.stand(StateMenu::MENU_OPTIONS);
    Image options = scene("panel_options", Vec2{0.6f, 0.23f}, 2);
    // The tables' white titles, the list's rows and the panel's words stand
    // where the zoomed view puts them.
    EXPECT_GT(brightest(scores, Vec2{0.36f, 0.73f}, Vec2{0.48f, 0.8f}), 200);
    EXPECT_GT(brightest(list, Vec2{0.88f, 0.515f}, Vec2{0.98f, 0.55f}), 200);
    EXPECT_GT(brightest(options, Vec2{0.94f, 0.22f}, Vec2{1.03f, 0.26f}), 200);
}

TEST_F(MenuDraw, TheNameButtonsFrameFollowsTheTextureTable)
{
    world.stand(StateMenu::MENU_CHANGE_PLAYER);
    menu().entering_name = true;
    const Button& ok = menu().name_ok;
    // In the frame's margin, left of the label, seen at zoom 2.
    const Vec2 margin_scene{ok.pos.x - ok.margin / 2, ok.pos.y + ok.size.y / 2};
    const Vec2 margin{k_menu_home.x + 2 * (margin_scene.x - 0.6f),
                      k_menu_home.y + 2 * (margin_scene.y - 0.23f)};
    const Rgb before = at(scene("name_entry", Vec2{0.6f, 0.23f}, 2), margin);
    EXPECT_FALSE(magenta(before));

    // The table gets a new name for the image, as after a display-mode
    // change, and the old name now holds a magenta square.
    GLuint old = g_textures[TEX_BUTTON_SMALL];
    load_texture(&g_textures[TEX_BUTTON_SMALL], game_data_dir() + "/images/button_small.png",
                 false);
    ASSERT_NE(g_textures[TEX_BUTTON_SMALL], old);
    const unsigned char magenta_texel[4] = {255, 0, 255, 255};
    glBindTexture(GL_TEXTURE_2D, old);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, magenta_texel);

    const Rgb after = at(scene("name_entry_after_reload", Vec2{0.6f, 0.23f}, 2), margin);
    glDeleteTextures(1, &old);
    EXPECT_FALSE(magenta(after));
    EXPECT_LE(color_distance(after, before), 8);
}

TEST_F(MenuDraw, InAGameTheMenuStandsZoomedOnThePlanet)
{
    world.stand(StateMenu::MENU_IN_GAME);
    Image image = scene("in_game_normal", Vec2{0.25f, 0.55f}, 5);
    // The earth fills the view at five times its size (radius 0.65).
    EXPECT_GT(earth_share(image), 0.45);
    EXPECT_LT(earth_share(scene("idle")), 0.1);
}

// A game drawn by the real play state over the real menu.
TEST(MenuBackdrop, AGameOverTheMenusPlanet)
{
    GlWindow& window = GlWindow::shared();
    PlayWorld play(true);
    StateMenu menu;
    play.states.states[STATE_MENU] = &menu;
    menu.mode = StateMenu::MENU_IN_GAME;
    menu.target = &menu.normal_planet;
    menu.target_index = TARGET_NORMAL;
    play.shooter->init(TARGET_NORMAL);
    play.run_until_tick(400);
    play.shooter->clock = 1e9f;  // no further ticks while drawing
    glClearColor(0.02f, 0, 0.02f, 1);
    window.clear();
    play.shooter->draw();
    window.screen().draw_bars();
    Image image = window.read_pixels();
    keep_screenshot(image, "menu_behind_a_game");
    play.states.states[STATE_MENU] = nullptr;
    EXPECT_EQ(menu.mode, StateMenu::MENU_IN_GAME);
    // The planet shows all round the track.
    EXPECT_GT(earth_share(image), 0.5);
}

TEST_F(MenuDraw, TheStillViewsFromTheirCopyShowTheSceneDrawnWhole)
{
    struct View {
        const char* name;
        int mode;
        Vec2 pointer;  // where the pointer stands in the home view
        Circle* target;
        float zoom;
    };
    const View views[] = {
        {"home", StateMenu::MENU_IDLE, Vec2{0.7f, 0.45f}, nullptr, 1},
        {"home with Hard lit", StateMenu::MENU_IDLE, Vec2{1.0f, 0.65f}, nullptr, 1},
        {"behind a Normal game", StateMenu::MENU_IN_GAME, Vec2{}, &menu().normal_planet, 5},
        {"behind an Easy game", StateMenu::MENU_IN_GAME, Vec2{}, &menu().easy_planet, 5},
    };
    const Uint32 start = SDL_GetTicks();
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        world.stand(StateMenu::MENU_IDLE);
        menu().mouse_move(view.pointer);
        world.stand(view.mode);
        Vec2 centre = k_menu_home;
        if (view.target) {
            menu().target = view.target;
            centre = Vec2{view.target->x, view.target->y};
        }
        // Over eight seconds every star grows, fades and is born again at
        // least once; the copy made in the first frame serves them all.
        for (Uint32 ms : {0u, 370u, 1900u, 3100u, 5200u, 8000u}) {
            SCOPED_TRACE(ms);
            const std::vector<Star> stars = menu().stars;
            const Random random = menu().random_state;
            const Image whole = still_frame(start + ms, centre, view.zoom, false);
            const std::vector<Star> stars_after = menu().stars;
            const uint32_t random_after = menu().random_state.state;
            menu().stars = stars;
            menu().random_state = random;
            const Image copied = still_frame(start + ms, centre, view.zoom, true);
            EXPECT_EQ(differing(copied, whole), 0);
            // The stars live on as they would have, born again alike.
            EXPECT_EQ(menu().random_state.state, random_after);
            for (size_t i = 0; i < stars_after.size(); ++i) {
                EXPECT_EQ(menu().stars[i].start, stars_after[i].start) << i;
                EXPECT_EQ(menu().stars[i].x, stars_after[i].x) << i;
            }
        }
    }
}

TEST_F(MenuDraw, TheStillCopyStandsInForTheLayersUntilTheViewChanges)
{
    world.stand(StateMenu::MENU_IDLE);
    const Uint32 now = SDL_GetTicks();
    still_frame(now, k_menu_home, 1, true);
    // The earth's picture turns magenta under the same name: the copy still
    // shows the earth, but for the boxes around the stars over it, drawn
    // anew; the scene drawn whole shows magenta.
    const unsigned char magenta_texel[4] = {255, 0, 255, 255};
    glBindTexture(GL_TEXTURE_2D, g_textures[TEX_EARTH]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, magenta_texel);
    const Circle& earth = menu().normal_planet;
    const Vec2 lo{earth.x - 0.6f * earth.radius, earth.y - 0.6f * earth.radius};
    const Vec2 hi{earth.x + 0.6f * earth.radius, earth.y + 0.6f * earth.radius};
    const int from_copy = count(still_frame(now, k_menu_home, 1, true), lo, hi, magenta);
    const int whole = count(still_frame(now, k_menu_home, 1, false), lo, hi, magenta);
    EXPECT_GT(whole, 1000);
    EXPECT_LT(from_copy * 10, whole);
    // A view of its own makes its own copy.
    menu().mouse_move(Vec2{0.25f, 0.55f});
    EXPECT_GT(count(still_frame(now, k_menu_home, 1, true), lo, hi, magenta), whole / 2);
}

TEST_F(MenuDraw, TheStillCopyIsMadeAnewInTheContextOfANewDisplayMode)
{
    world.stand(StateMenu::MENU_IDLE);
    const Uint32 now = SDL_GetTicks();
    still_frame(now, k_menu_home, 1, true);
    // A new context with every picture loaded anew, as after the options
    // panel's switch.
    world.game->set_display_mode(800, 600, false);
    GlWindow::reset_drawing_state();
    const Image whole = still_frame(now, k_menu_home, 1, false);
    const Image copied = still_frame(now, k_menu_home, 1, true);
    EXPECT_EQ(differing(copied, whole), 0);
    EXPECT_GT(brightness(at(copied, Vec2{0.25f, 0.55f})), 40) << "the earth shows";
}

TEST_F(MenuDraw, EveryButtonDrawsInsideItsBox)
{
    world.stand(StateMenu::MENU_IDLE);
    std::vector<const Button*> buttons{&menu().player_label, &menu().web_button, &menu().name_ok,
                                       &menu().panel_close};
    for (const Button& b : menu().buttons)
        buttons.push_back(&b);
    for (const Button& b : menu().labels)
        buttons.push_back(&b);
    for (const Button* button : buttons) {
        SCOPED_TRACE(button->label);
        // Magnified four times about the label, over black.
        const Vec2 centre = button->pos + 0.5f * button->size;
        const float zoom = 4;
        glClearColor(0, 0, 0, 1);
        window.clear();
        glPushMatrix();
        glTranslatef(k_menu_home.x, k_menu_home.y, 0);
        glScalef(zoom, zoom, 1);
        glTranslatef(-centre.x, -centre.y, 0);
        button->draw(1);
        glPopMatrix();
        const Image image = window.read_pixels();
        const SceneBox box = button_box(*button);
        auto world_of = [&](const Vec2& p) { return k_menu_home + zoom * (p - centre); };
        const PixelBox inside = window.pixel_box(world_of(box.lo), world_of(box.hi));
        int lit = 0, outside = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const Rgb c = image.at(x, y);
                if (c.r + c.g + c.b == 0)
                    continue;
                ++lit;
                outside += x < inside.x0 || x >= inside.x1 || y < inside.y0 || y >= inside.y1;
            }
        EXPECT_GT(lit, 100);
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace
