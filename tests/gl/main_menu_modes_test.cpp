// The main menu's layout and mode machine: the fade-in, the ends of the
// zooms, the return from a game and the pointer mapping of the zoomed views.
#include <gtest/gtest.h>

#include "gl/main_menu_world.h"
#include "harness/gl_window.h"

namespace {

class MenuModes : public ::testing::Test {
protected:
    MenuModes() { GlWindow::shared(); }

    StateMenu& menu() { return *world.menu; }

    MenuWorld world;
};

// Checks the centre and zoom to within 1e-5 and the alpha to within 1e-6; the alpha defaults to 1,
// that is fully opaque.
void expect_view(const MenuView& view, const Vec2& centre, float zoom, float alpha = 1)
{
    EXPECT_NEAR(view.centre.x, centre.x, 1e-5);
    EXPECT_NEAR(view.centre.y, centre.y, 1e-5);
    EXPECT_NEAR(view.zoom, zoom, 1e-5);
    EXPECT_NEAR(view.alpha, alpha, 1e-6);
}

TEST_F(MenuModes, LayoutAfterConstruction)
{
    EXPECT_EQ(menu().mode, StateMenu::MENU_FADE_IN);
    ASSERT_EQ(menu().circles.size(), 4u);
    EXPECT_EQ(menu().circles[0], &menu().easy_planet);
    EXPECT_EQ(menu().circles[1], &menu().normal_planet);
    EXPECT_EQ(menu().circles[2], &menu().hard_planet);
    EXPECT_EQ(menu().circles[3], &menu().high_score_planet);
    // Labels centred above their planets, in the order of the circles.
    const char* names[] = {"Easy", "Normal", "Hard", "High Scores"};
    const Vec2 centres[] = {{0.45f, 0.88f}, {0.25f, 0.735f}, {1.0f, 0.855f}, {1.05f, 0.405f}};
    ASSERT_EQ(menu().labels.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const Button& label = menu().labels[i];
        EXPECT_EQ(label.label, names[i]);
        EXPECT_NEAR(label.pos.x + label.size.x / 2, centres[i].x, 1e-5);
        EXPECT_NEAR(label.pos.y + label.size.y / 2, centres[i].y, 1e-5);
    }
    ASSERT_EQ(menu().buttons.size(), 4u);
    EXPECT_EQ(menu().buttons[0].label, "     Change     ");
    EXPECT_EQ(menu().buttons[1].label, "Options");
    EXPECT_EQ(menu().buttons[2].label, "Exit");
    EXPECT_EQ(menu().buttons[3].label, "Help");
    const Button& exit = menu().buttons[2];
    // The right edge of Exit is 0.01 short of the scene's width of 4/3, and its bottom edge is at
    // 0.99.
    EXPECT_NEAR(exit.pos.x + exit.size.x, 4.0f / 3 - 0.01f, 1e-6);
    EXPECT_NEAR(exit.pos.y + exit.size.y, 0.99f, 1e-6);
    EXPECT_NEAR(menu().web_button.pos.x + menu().web_button.size.x, 4.0f / 3 - 0.01f, 1e-6);
    EXPECT_NEAR(menu().web_button.pos.y, 0.01f, 1e-6);
    // The default player's name above the alien, and the list behind it.
    const Button& player = menu().player_label;
    EXPECT_EQ(player.label, "Player1");
    EXPECT_NEAR(player.pos.x + player.size.x / 2, 0.45f, 1e-5);
    EXPECT_NEAR(player.pos.y + player.size.y / 2, 0.236f, 1e-5);
    // With no players file present, the list holds the "New Player" entry followed by the single
    // default player.
    EXPECT_EQ(menu().player_list.items, (std::vector<std::string>{"New Player", "Player1"}));
    EXPECT_TRUE(menu().name_ok.framed);
    EXPECT_EQ(menu().name_ok.frame_texture, g_textures[TEX_BUTTON_SMALL]);
    // The first star's values are fixed, so the star layout must come out identical each time the
    // menu is constructed.
    ASSERT_EQ(menu().stars.size(), 50u);
    EXPECT_NEAR(menu().stars[0].x, 0.90780f, 1e-5);
    EXPECT_NEAR(menu().stars[0].duration, 3.85779f, 1e-5);
}

TEST_F(MenuModes, FadeInThenIdleInTheFirstFrameAfterHalfASecond)
{
    menu().init();
    EXPECT_NEAR(menu().mode_start, seconds(), 0.5);
    // Clock values from a whole number keep the comparisons exact; one in
    // the past tells the fresh reading at the end apart.
    const float start = -10;
    menu().mode_start = start;
    // The alpha is the elapsed time over half a second: 0.1 / 0.5 gives 0.2.
    expect_view(menu().begin_frame(start + 0.1f), k_menu_home, 1, 0.2f);
    menu().end_frame(start + 0.1f);
    EXPECT_EQ(menu().mode, StateMenu::MENU_FADE_IN);
    // At exactly 0.5 s the scene is opaque and the fade still runs.
    expect_view(menu().begin_frame(start + 0.5f), k_menu_home, 1, 1);
    menu().end_frame(start + 0.5f);
    EXPECT_EQ(menu().mode, StateMenu::MENU_FADE_IN);
    expect_view(menu().begin_frame(start + 0.501f), k_menu_home, 1, 1);
    menu().end_frame(start + 0.501f);
    EXPECT_EQ(menu().mode, StateMenu::MENU_IDLE);
    // The idle clock starts from a fresh reading, not the frame's.
    EXPECT_NEAR(menu().mode_start, seconds(), 0.5);
    // A fresh clock reading is at least 0, while the frame time passed in was about −9.5; this is
    // how the two are told apart.
    EXPECT_GE(menu().mode_start, 0);
    expect_view(menu().begin_frame(start + 9), k_menu_home, 1, 1);
}

TEST_F(MenuModes, TheEndOfAZoomInOpensItsTarget)
{
    const struct {
        int index;
        int mode;
        float seconds;
        float zoom;
    } cases[] = {
        {TARGET_EASY, StateMenu::MENU_IN_GAME, 1, 5},
        {TARGET_NORMAL, StateMenu::MENU_IN_GAME, 1, 5},
        {TARGET_HARD, StateMenu::MENU_IN_GAME, 1, 5},
        {TARGET_HIGH_SCORES, StateMenu::MENU_HIGH_SCORES, 1, 5},
        {TARGET_CHANGE_PLAYER, StateMenu::MENU_CHANGE_PLAYER, 0.4f, 2},
        {TARGET_OPTIONS, StateMenu::MENU_OPTIONS, 0.4f, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        world.shooter.inits = 0;
        world.states.current = STATE_MENU;
        // Targets up to TARGET_HIGH_SCORES are planets, at circles[index − 1]. Change Player and
        // Options zoom instead to the shared panel_focus.
        Circle* target =
            c.index <= TARGET_HIGH_SCORES ? menu().circles[c.index - 1] : &menu().panel_focus;
        const Vec2 centre{target->x, target->y};
        menu().mode = StateMenu::MENU_ZOOM_IN;
        menu().target = target;
        menu().target_index = c.index;
        // A start of 0 lets the end of each zoom be given directly as c.seconds: 1 s for a planet
        // and 0.4 s for a panel.
        menu().mode_start = 0;
        // At u exactly 1 the zoom still runs and shows the target.
        expect_view(menu().begin_frame(c.seconds), centre, c.zoom);
        EXPECT_EQ(menu().mode, StateMenu::MENU_ZOOM_IN);
        EXPECT_EQ(world.shooter.inits, 0);
        // The first frame after it opens the target and is drawn on it.
        expect_view(menu().begin_frame(c.seconds + 0.001f), centre, c.zoom);
        EXPECT_EQ(menu().mode, c.mode);
        if (c.mode == StateMenu::MENU_IN_GAME) {
            EXPECT_EQ(world.shooter.inits, 1);
            // The shooter is started with the planet's target index as its parameter.
            EXPECT_EQ(world.shooter.last_param, c.index);
            EXPECT_EQ(world.states.current, STATE_SHOOTER);
        } else {
            EXPECT_EQ(world.shooter.inits, 0);
            EXPECT_EQ(world.states.current, STATE_MENU);
        }
        // It stays on the target.
        expect_view(menu().begin_frame(c.seconds + 5), centre, c.zoom);
        EXPECT_EQ(menu().mode, c.mode);
    }
}

TEST_F(MenuModes, ReturnFromAGameZoomsOutAndEndsIdleWithItsStartKept)
{
    menu().mode = StateMenu::MENU_IN_GAME;
    menu().target = &menu().hard_planet;
    menu().target_index = TARGET_HARD;
    // While in a game, the view rests on the hard planet at zoom 5.
    expect_view(menu().begin_frame(seconds()), Vec2{1.0f, 0.65f}, 5);
    // Calling init in MENU_IN_GAME is how a return from a game begins the zoom out.
    menu().init();
    EXPECT_EQ(menu().mode, StateMenu::MENU_ZOOM_OUT);
    EXPECT_NEAR(menu().mode_start, seconds(), 0.5);
    const float start = 0;
    menu().mode_start = start;
    expect_view(menu().begin_frame(start), Vec2{1.0f, 0.65f}, 5);
    // Half way back, the cubic ease of a planet zoom.
    expect_view(menu().begin_frame(start + 0.5f), Vec2{0.95833f, 0.63125f}, 3);
    expect_view(menu().begin_frame(start + 1), k_menu_home, 1);
    EXPECT_EQ(menu().mode, StateMenu::MENU_ZOOM_OUT);
    expect_view(menu().begin_frame(start + 1.001f), k_menu_home, 1);
    EXPECT_EQ(menu().mode, StateMenu::MENU_IDLE);
    // Unlike the end of the fade-in, the end of a zoom out keeps the zoom's own start as the idle
    // start instead of reading the clock again.
    EXPECT_EQ(menu().mode_start, start);
}

TEST_F(MenuModes, InitKeepsEveryModeButInGame)
{
    for (int mode : {StateMenu::MENU_FADE_IN, StateMenu::MENU_IDLE, StateMenu::MENU_ZOOM_IN,
                     StateMenu::MENU_ZOOM_OUT, StateMenu::MENU_HIGH_SCORES,
                     StateMenu::MENU_CHANGE_PLAYER, StateMenu::MENU_OPTIONS}) {
        SCOPED_TRACE(mode);
        world.stand(mode);
        menu().mode_start = -100;
        menu().init();
        EXPECT_EQ(menu().mode, mode);
        // The mode is kept, but mode_start, set to −100 beforehand, is replaced by a fresh reading
        // of at least 0.
        EXPECT_GE(menu().mode_start, 0);
    }
}

// The expected values fit q = focus + (p − (2/3, 0.5)) / zoom. In Options at zoom 2, p = (1, 0.5)
// gives x = focus.x + (1/3) / 2, which is 0.6 + 0.16667 = 0.76667. In Change Player, p = (2/3, 0)
// gives y = 0.23 − 0.5 / 2 = −0.02.
TEST_F(MenuModes, ToSceneInTheZoomedViews)
{
    world.stand(StateMenu::MENU_HIGH_SCORES);
    Vec2 q = menu().to_scene(Vec2{2.0f / 3 + 0.1f, 0.5f});
    EXPECT_NEAR(q.x, 1.07f, 1e-5);
    EXPECT_NEAR(q.y, 0.25f, 1e-5);
    world.stand(StateMenu::MENU_OPTIONS);
    q = menu().to_scene(Vec2{1, 0.5f});
    EXPECT_NEAR(q.x, 0.76667f, 1e-5);
    EXPECT_NEAR(q.y, 0.23f, 1e-5);
    world.stand(StateMenu::MENU_CHANGE_PLAYER);
    q = menu().to_scene(Vec2{2.0f / 3, 0});
    EXPECT_NEAR(q.x, 0.6f, 1e-5);
    EXPECT_NEAR(q.y, -0.02f, 1e-5);
}

}  // namespace
