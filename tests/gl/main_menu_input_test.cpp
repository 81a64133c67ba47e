// The main menu's pointer and keys: hover in the home view, the clicks that
// start zooms, the screen switches and the end of the program, the panels'
// close controls, and what is ignored while the view moves.
#include <gtest/gtest.h>

#include "gl/main_menu_world.h"
#include "harness/gl_window.h"

namespace {

// Returns the midpoint of a button's rectangle, pos plus half of size; for example, pos (0.1, 0.2)
// and size (0.2, 0.1) give (0.2, 0.25).
Vec2 centre_of(const Button& b)
{
    return Vec2{b.pos.x + b.size.x / 2, b.pos.y + b.size.y / 2};
}

// A circle's centre is simply its x and y fields.
Vec2 centre_of(const Circle& c)
{
    return Vec2{c.x, c.y};
}

class MenuInput : public ::testing::Test {
protected:
    // The body runs only after world has been built, because members are initialised before a
    // constructor body runs.
    MenuInput() { GlWindow::shared(); }

    StateMenu& menu() { return *world.menu; }
    // Gathers each label's hover flag in the order of menu().labels, so that a test can compare
    // the whole row with one expected vector.
    std::vector<bool> lit_labels()
    {
        std::vector<bool> lit;
        for (const Button& label : menu().labels)
            lit.push_back(label.hover);
        return lit;
    }

    MenuWorld world;
};

TEST_F(MenuInput, ThePointerOverAPlanetLightsItsLabelOnly)
{
    world.stand(StateMenu::MENU_IDLE);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The planets are reached through circles, so label i must belong to circles[i].
        menu().mouse_move(centre_of(*menu().circles[i]));
        std::vector<bool> want(4, false);
        want[i] = true;
        EXPECT_EQ(lit_labels(), want);
    }
    // The label text itself lies outside its planet and lights nothing.
    menu().mouse_move(centre_of(menu().labels[2]));
    EXPECT_EQ(lit_labels(), std::vector<bool>(4, false));
    // A label is lit first and the pointer then moves to empty space, which shows that moving off
    // a planet clears its label again.
    menu().mouse_move(centre_of(menu().hard_planet));
    menu().mouse_move(Vec2{0.7f, 0.45f});
    EXPECT_EQ(lit_labels(), std::vector<bool>(4, false));
}

TEST_F(MenuInput, ThePointerLightsTheButtonRowAndTheWebButton)
{
    world.stand(StateMenu::MENU_IDLE);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Exactly one button of the row may be lit at a time, and the web button stays dark
        // throughout.
        menu().mouse_move(centre_of(menu().buttons[i]));
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(menu().buttons[j].hover, i == j);
        EXPECT_FALSE(menu().web_button.hover);
    }
    menu().mouse_move(centre_of(menu().web_button));
    EXPECT_TRUE(menu().web_button.hover);
    EXPECT_FALSE(menu().buttons[3].hover);
}

TEST_F(MenuInput, ARimClickWithAnyButtonZoomsToThePlanet)
{
    // A planet with binary-exact values, so that the rim lies exactly at
    // the radius.
    menu().hard_planet = Circle{0.75f, 0.5f, 0.25f};
    // Each point lies exactly 0.25 from the centre (0.75, 0.5): right, above, left and below.
    const Vec2 rims[] = {{1.0f, 0.5f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0.75f, 0.25f}};
    for (int button = 1; button <= 5; ++button)
        for (const Vec2& rim : rims) {
            SCOPED_TRACE(button);
            world.stand(StateMenu::MENU_IDLE);
            // Clearing the target first shows that the click itself set it.
            menu().target = nullptr;
            // The clock is read before the click, so the new mode_start cannot be earlier than
            // this reading.
            const float before = seconds();
            menu().mouse_down(button, rim);
            EXPECT_EQ(menu().mode, StateMenu::MENU_ZOOM_IN);
            EXPECT_EQ(menu().target, &menu().hard_planet);
            EXPECT_EQ(menu().target_index, TARGET_HARD);
            EXPECT_GE(menu().mode_start, before);
        }
    world.stand(StateMenu::MENU_IDLE);
    menu().target_index = 7;
    // 1.0001 lies just past the rim at x = 1.0, so the click misses the planet.
    menu().mouse_down(1, Vec2{1.0001f, 0.5f});
    EXPECT_EQ(menu().mode, StateMenu::MENU_IDLE);
    // A click in the home view clears the target index first.
    EXPECT_EQ(menu().target_index, 0);
}

TEST_F(MenuInput, WhereCirclesOverlapTheLastOneCounts)
{
    // This moves the hard planet so that it overlaps the high-score planet; the point (1.0, 0.3)
    // lies 0.2 from its centre, inside its radius of 0.25.
    menu().hard_planet = Circle{1.0f, 0.5f, 0.25f};
    world.stand(StateMenu::MENU_IDLE);
    const Vec2 both{1.0f, 0.3f};
    menu().mouse_move(both);
    EXPECT_EQ(lit_labels(), (std::vector<bool>{false, false, false, true}));
    menu().mouse_down(1, both);
    EXPECT_EQ(menu().target, &menu().high_score_planet);
}

TEST_F(MenuInput, EachPlanetLeadsToItsOwnTarget)
{
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        world.stand(StateMenu::MENU_IDLE);
        menu().mouse_down(1, centre_of(*menu().circles[i]));
        EXPECT_EQ(menu().target, menu().circles[i]);
        // Target indices count from 1 in the order of circles.
        EXPECT_EQ(menu().target_index, i + 1);
    }
}

TEST_F(MenuInput, TheButtonRow)
{
    // "Change" and "Options" zoom to the panels' focus and lose their hover.
    const struct {
        int button;
        int index;
    } panels[] = {{0, TARGET_CHANGE_PLAYER}, {1, TARGET_OPTIONS}};
    for (const auto& panel : panels) {
        SCOPED_TRACE(panel.index);
        world.stand(StateMenu::MENU_IDLE);
        Vec2 p = centre_of(menu().buttons[panel.button]);
        menu().mouse_move(p);
        ASSERT_TRUE(menu().buttons[panel.button].hover);
        menu().mouse_down(1, p);
        EXPECT_EQ(menu().mode, StateMenu::MENU_ZOOM_IN);
        EXPECT_EQ(menu().target, &menu().panel_focus);
        EXPECT_EQ(menu().target_index, panel.index);
        EXPECT_FALSE(menu().buttons[panel.button].hover);
    }

    // "Help" opens the help screen and leaves the menu idle.
    world.stand(StateMenu::MENU_IDLE);
    // Mouse button 3 is used here to show that Help also reacts to a button other than 1.
    menu().mouse_down(3, centre_of(menu().buttons[3]));
    EXPECT_EQ(world.states.current, STATE_HELP);
    EXPECT_EQ(world.help.inits, 1);
    EXPECT_EQ(world.help.last_param, 0);
    EXPECT_EQ(menu().mode, StateMenu::MENU_IDLE);

    // "Exit" ends the main loop.
    world.states.current = STATE_MENU;
    EXPECT_FALSE(world.game->quit);
    menu().mouse_down(1, centre_of(menu().buttons[2]));
    EXPECT_TRUE(world.game->quit);
    EXPECT_EQ(menu().mode, StateMenu::MENU_IDLE);
}

TEST_F(MenuInput, NothingActsWhileTheViewFadesZoomsOrAGameRuns)
{
    for (int mode : {StateMenu::MENU_FADE_IN, StateMenu::MENU_ZOOM_IN, StateMenu::MENU_ZOOM_OUT,
                     StateMenu::MENU_IN_GAME}) {
        SCOPED_TRACE(mode);
        world.stand(mode);
        const float start = menu().mode_start;
        const int index = menu().target_index;
        // The pointer passes over a planet, yet no label may light up in these modes.
        menu().mouse_move(centre_of(menu().hard_planet));
        for (int button = 1; button <= 3; ++button) {
            for (const Circle* planet : menu().circles)
                menu().mouse_down(button, centre_of(*planet));
            for (const Button& b : menu().buttons)
                menu().mouse_down(button, centre_of(b));
        }
        // The second argument is the same code, passed as unsigned.
        for (int sym : {int(SDLK_ESCAPE), int(SDLK_a), int(SDLK_RETURN)})
            world.key(sym, unsigned(sym));
        EXPECT_EQ(menu().mode, mode);
        EXPECT_EQ(menu().mode_start, start);
        EXPECT_EQ(menu().target_index, index);
        EXPECT_EQ(lit_labels(), std::vector<bool>(4, false));
        EXPECT_FALSE(world.game->quit);
        EXPECT_EQ(world.help.inits, 0);
        EXPECT_EQ(world.shooter.inits, 0);
    }
}

TEST_F(MenuInput, AnyKeyOrTheExitButtonClosesTheHighScores)
{
    for (int sym : {int(SDLK_ESCAPE), int(SDLK_a), int(SDLK_LSHIFT), int(SDLK_RETURN)}) {
        SCOPED_TRACE(sym);
        world.stand(StateMenu::MENU_HIGH_SCORES);
        // Left shift, which has no printable character, still closes the panel.
        world.key(sym);
        EXPECT_EQ(menu().mode, StateMenu::MENU_ZOOM_OUT);
        // It zooms back from where it stood.
        EXPECT_EQ(menu().target, &menu().high_score_planet);
        EXPECT_EQ(menu().target_index, TARGET_HIGH_SCORES);
    }
    world.stand(StateMenu::MENU_HIGH_SCORES);
    // The close button is tested in the scene, through the zoom.
    const Vec2 close = world.world_of_scene(centre_of(menu().high_scores_close));
    // The same point taken without the mapping into the zoomed scene misses the button, so the
    // panel stays open.
    menu().mouse_down(1, centre_of(menu().high_scores_close));
    EXPECT_EQ(menu().mode, StateMenu::MENU_HIGH_SCORES);
    menu().mouse_move(close);
    EXPECT_TRUE(menu().high_scores_close.hover);
    menu().mouse_down(1, close);
    EXPECT_EQ(menu().mode, StateMenu::MENU_ZOOM_OUT);
    EXPECT_FALSE(menu().high_scores_close.hover);
}

TEST_F(MenuInput, DoneTheExitButtonAndEscapeCloseTheOptions)
{
    world.stand(StateMenu::MENU_OPTIONS);
    // A key other than Escape leaves the options open, unlike the high scores, where any key
    // closes them.
    world.key(SDLK_a, 'a');
    EXPECT_EQ(menu().mode, StateMenu::MENU_OPTIONS);
    world.key(SDLK_ESCAPE, 27);
    EXPECT_EQ(menu().mode, StateMenu::MENU_ZOOM_OUT);
    EXPECT_EQ(menu().target_index, TARGET_OPTIONS);

    world.stand(StateMenu::MENU_OPTIONS);
    const Vec2 close = world.world_of_scene(centre_of(menu().panel_close));
    menu().mouse_move(close);
    EXPECT_TRUE(menu().panel_close.hover);
    menu().mouse_down(1, close);
    EXPECT_EQ(menu().mode, StateMenu::MENU_ZOOM_OUT);
    EXPECT_FALSE(menu().panel_close.hover);

    world.stand(StateMenu::MENU_OPTIONS);
    // The Done button sits at the origin of the options panel's own frame.
    const Vec2 done = world.world_of_options(Vec2{0, 0});
    menu().mouse_move(done);
    EXPECT_TRUE(menu().options_panel.done_button.hover);
    menu().mouse_down(1, done);
    EXPECT_EQ(menu().mode, StateMenu::MENU_ZOOM_OUT);
}

TEST_F(MenuInput, TheOptionsPanelGetsItsOwnFramesPoint)
{
    world.stand(StateMenu::MENU_OPTIONS);
    world.game->options.music_volume = 6;
    // The arrow is found in the options panel's frame and mapped out to window coordinates; the
    // menu must map it back the same way for the click to land.
    const Vec2 up = world.world_of_options(centre_of(menu().options_panel.music_up));
    menu().mouse_down(1, up);
    EXPECT_EQ(world.game->options.music_volume, 7);
    // The second line of the saved options file holds the new music volume.
    EXPECT_EQ(read_lines(world.game->options.path).at(1), "7");
    EXPECT_EQ(menu().mode, StateMenu::MENU_OPTIONS);
}

}  // namespace
