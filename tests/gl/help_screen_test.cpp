// The instructions screen's grid, its one button, where the button leads and
// what it ignores. Measuring the button needs the game's font, so an OpenGL
// window.
#include "help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "harness/gl_window.h"
#include "play/play_world.h"

namespace {

const std::string k_arrows = "\x81\x81\x81";

// Each test builds a fresh PlayWorld, Shooter counter and Help. The window member is declared
// first, so the shared OpenGL context and font exist before Help is constructed.
class HelpScreenTest : public ::testing::Test {
protected:
    HelpScreenTest() : window(GlWindow::shared())
    {
        // Registering the shooter and help states lets switch_to reach them. The tests read the
        // shooter's counters to tell whether a click on the help screen left for it.
        world.states.states[STATE_SHOOTER] = &shooter;
        world.states.states[STATE_HELP] = &help;
    }

    // Enters the screen as the state table does.
    void enter(int target)
    {
        // Starting from the menu and switching with a parameter passes target on to the help
        // screen's entry.
        world.states.current = STATE_MENU;
        world.states.switch_to(STATE_HELP, target);
        // The counters are reset after the switch, so any menu init counted later comes from the
        // help screen itself. -1 marks that no parameter was received.
        world.menu.inits = 0;
        world.menu.last_param = -1;
    }
    Vec2 button_centre() const { return help.button.pos + 0.5f * help.button.size; }

    GlWindow& window;
    PlayWorld world;
    CountingState shooter;
    Help help;
};

TEST_F(HelpScreenTest, TwoColumnsAndThreeRowsFillTheViewBelowTheTitle)
{
    // The columns are a 0.03 margin, a 0.62166664-wide cell, a 0.03 gap and a second cell. The
    // rows go from 0.88 downward as a 0.28-high cell, then a 0.02 gap, and so on.
    const float columns[4] = {0.03f, 0.65166664f, 0.6816667f, 1.3033333f};
    const float rows[6] = {0.88f, 0.6f, 0.58f, 0.3f, 0.28f, 0.02f};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(help.column_x[i], columns[i]);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(help.row_y[i], rows[i]);
    // The right margin equals the left one: 1.3033333 + 0.03 = 4/3, the view's width.
    EXPECT_NEAR(help.column_x[3] + 0.03f, 4.0f / 3, 1e-6f);

    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(std::to_string(column) + ", " + std::to_string(row));
            // help_cell takes x from column_x[2c] to column_x[2c+1], and y from row_y[2r+1] to
            // row_y[2r]. For example, column 1, row 2 spans x 0.6816667..1.3033333 and y
            // 0.02..0.28.
            const HelpCell cell = help_cell(help, column, row);
            EXPECT_EQ(cell.lo.x, columns[2 * column]);
            EXPECT_EQ(cell.hi.x, columns[2 * column + 1]);
            EXPECT_EQ(cell.hi.y, rows[2 * row]);
            EXPECT_EQ(cell.lo.y, rows[2 * row + 1]);
            EXPECT_NEAR(cell.hi.x - cell.lo.x, 0.62166664f, 1e-5f);
            // The bottom row ends 0.02 above the view's edge, so it is 0.26 high.
            EXPECT_NEAR(cell.hi.y - cell.lo.y, row < 2 ? 0.28f : 0.26f, 1e-5f);
        }

    // Before the first entry the button is the blank default.
    EXPECT_EQ(help.button.label, "");
    EXPECT_EQ(help.button.size.x, 0);
    EXPECT_EQ(help.button.color.r, 0);
    EXPECT_EQ(help.button.color.a, 1);
}

TEST_F(HelpScreenTest, TheButtonSaysExitOrContinueAtTheLowerRightCellsCentre)
{
    struct Case {
        int target;
        std::string label;
    };
    // Only target 0 labels the button Exit; every other target tested gives Continue.
    const Case cases[] = {{0, "Exit" + k_arrows},
                          {1, "Continue" + k_arrows},
                          {2, "Continue" + k_arrows},
                          {3, "Continue" + k_arrows}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Setting hover before entry checks that entering clears it.
        help.button.hover = true;  // left over from the last visit
        enter(c.target);
        EXPECT_EQ(help.return_target, c.target);
        const Button& button = help.button;
        EXPECT_EQ(button.label, c.label);
        EXPECT_EQ(button.scale, 0.000975f);
        // The button's size is its label's measured text size at scale 0.000975, which is why this
        // test needs the loaded font.
        const Vec2 size = g_font->size(c.label, 0.000975f);
        EXPECT_NEAR(button.size.x, size.x, 1e-6f);
        EXPECT_NEAR(button.size.y, size.y, 1e-6f);
        // The centre of the lower-right cell: x = (0.6816667 + 1.3033333) / 2 = 0.9925 and y =
        // (0.02 + 0.28) / 2 = 0.15.
        EXPECT_NEAR(button_centre().x, 0.9925f, 1e-5f);
        EXPECT_NEAR(button_centre().y, 0.15f, 1e-5f);
        EXPECT_FALSE(button.hover);
        EXPECT_FALSE(button.framed);
        // The colours are checked by sums: the base colour's four channels add to 4, and the hover
        // colour has zero blue, with its other three channels adding to 3.
        EXPECT_EQ(button.color.r + button.color.g + button.color.b + button.color.a, 4);
        EXPECT_EQ(button.hover_color.b, 0);
        EXPECT_EQ(button.hover_color.r + button.hover_color.g + button.hover_color.a, 3);
    }
}

TEST_F(HelpScreenTest, OnlyAClickOnTheButtonLeavesWithAnyMouseButton)
{
    struct Case {
        Vec2 point;
        bool hits;
    };
    // Target 0 should lead back to the menu and target 2 to the shooter, so both destinations are
    // covered.
    for (int target : {0, 2}) {
        enter(target);
        const Vec2 lo = help.button.pos, hi = help.button.pos + help.button.size;
        const Vec2 centre = button_centre();
        // A point 0.002 beyond any edge must miss, while points on the edges and corners hit.
        const float off = 0.002f;
        // The edges belong to the button.
        const Case cases[] = {
            {centre, true},
            {lo, true},
            {hi, true},
            {Vec2{lo.x, hi.y}, true},
            {Vec2{lo.x - off, centre.y}, false},
            {Vec2{hi.x + off, centre.y}, false},
            {Vec2{centre.x, lo.y - off}, false},
            {Vec2{centre.x, hi.y + off}, false},
            {Vec2{2.0f / 3, 0.5f}, false},
            {Vec2{0.3f, 0.2f}, false},
        };
        // All five mouse buttons are expected to behave alike.
        for (int mouse_button = 1; mouse_button <= 5; ++mouse_button)
            for (const Case& c : cases) {
                SCOPED_TRACE("target " + std::to_string(target) + ", button " +
                             std::to_string(mouse_button) + " at " + std::to_string(c.point.x) +
                             ", " + std::to_string(c.point.y));
                // Re-entering before each click restores STATE_HELP and clears the counters after
                // a previous hit switched away.
                enter(target);
                shooter.inits = 0;
                help.mouse_down(mouse_button, c.point);
                if (!c.hits) {
                    EXPECT_EQ(world.states.current, STATE_HELP);
                    EXPECT_EQ(world.menu.inits + shooter.inits, 0);
                } else if (target == 0) {
                    EXPECT_EQ(world.states.current, STATE_MENU);
                    EXPECT_EQ(world.menu.inits, 1);
                    // Leaving for the menu calls its init without a parameter, so last_param keeps
                    // the -1 set by enter.
                    EXPECT_EQ(world.menu.last_param, -1);  // init without a parameter
                    EXPECT_EQ(shooter.inits, 0);
                } else {
                    EXPECT_EQ(world.states.current, STATE_SHOOTER);
                    EXPECT_EQ(shooter.inits, 1);
                    // The shooter is initialized with the same target the help screen was entered
                    // with.
                    EXPECT_EQ(shooter.last_param, target);
                    EXPECT_EQ(world.menu.inits, 0);
                }
            }
    }
}

TEST_F(HelpScreenTest, ThePointerLightsTheButton)
{
    enter(1);
    help.mouse_move(button_centre());
    EXPECT_TRUE(help.button.hover);
    // The far corner counts as inside for hovering, just as the edges do for clicks.
    help.mouse_move(help.button.pos + help.button.size);
    EXPECT_TRUE(help.button.hover);
    help.mouse_move(Vec2{0.5f, 0.5f});
    EXPECT_FALSE(help.button.hover);
}

TEST_F(HelpScreenTest, KeysDoNothing)
{
    enter(2);
    // An arbitrary start time lets the test see that no key restarts the fade clock.
    help.start_time = 3.5f;
    help.mouse_move(button_centre());
    const SDLKey keys[] = {SDLK_ESCAPE, SDLK_RETURN, SDLK_SPACE, SDLK_a, SDLK_BACKSPACE};
    for (SDLKey sym : keys) {
        SDL_keysym key{};
        key.sym = sym;
        // The unicode field carries the key code only for codes below 128, as typed characters
        // would.
        key.unicode = sym < 128 ? sym : 0;
        help.key_down(key);
    }
    EXPECT_EQ(world.states.current, STATE_HELP);
    EXPECT_EQ(world.menu.inits + shooter.inits, 0);
    EXPECT_EQ(help.start_time, 3.5f);
    EXPECT_EQ(help.return_target, 2);
    EXPECT_EQ(help.button.label, "Continue" + k_arrows);
    EXPECT_TRUE(help.button.hover);
}

TEST_F(HelpScreenTest, EachEntryRestartsTheClockAndTheMenuEntryTakesZero)
{
    // switch_to without a parameter stands for the main menu's entry. return_target is preset to 3
    // to show that this entry overwrites it with 0.
    world.states.current = STATE_MENU;
    help.start_time = -100;
    help.return_target = 3;
    // The entry's start_time must fall between the clock readings taken before and after the
    // switch.
    const float before = seconds();
    world.states.switch_to(STATE_HELP);  // the main menu's "Help"
    EXPECT_EQ(help.return_target, 0);
    EXPECT_GE(help.start_time, before);
    EXPECT_LE(help.start_time, seconds());
    EXPECT_EQ(help.button.label, "Exit" + k_arrows);

    help.start_time = -100;
    world.states.switch_to(STATE_HELP, 1);
    EXPECT_GE(help.start_time, before);
    EXPECT_EQ(help.button.label, "Continue" + k_arrows);
}

TEST_F(HelpScreenTest, TheScreenFadesInOverAFifthOfASecond)
{
    struct Case {
        float t, a;
    };
    // Alpha grows linearly as t / 0.2 and then holds at 1. For example, 0.05 gives 0.25 and 0.199
    // gives 0.995.
    const Case cases[] = {{0, 0},    {0.05f, 0.25f}, {0.1f, 0.5f}, {0.199f, 0.995f},
                          {0.2f, 1}, {0.5f, 1},      {600, 1}};
    for (const Case& c : cases)
        EXPECT_NEAR(help_fade(c.t), c.a, 1e-5f) << c.t;
}

TEST_F(HelpScreenTest, EveryLineFitsItsCell)
{
    // The fitted text scale must lie above 0.00025 and no higher than the 0.00039 bound.
    const float scale = help_text_scale(help);
    EXPECT_GT(scale, 0.00025f);
    EXPECT_LE(scale, 0.00039f);
    const char* lines[] = {"Use your mouse to move the ship.",
                           "Left click to shoot the marble.",
                           "Right click to swap marbles.",
                           "Hit a chain of the same type to make it explode.",
                           "Don't let the marbles enter the black hole. It makes the",
                           "rocket move closer to your home planet."};
    float widest = 0;
    for (const char* line : lines)
        widest = std::max(widest, g_font->size(line, scale).x);
    // 0.01 clear of both sides of a cell 0.62166664 wide.
    EXPECT_LE(widest, 0.60166664f + 1e-5f);
    // Below the upper bound, the widest line fills the allowed width to within 1e-4, showing the
    // scale was fitted to that line. At the bound, the lines may be narrower.
    if (scale < 0.00039f) {
        EXPECT_NEAR(widest, 0.60166664f, 1e-4f);
    }
}

}  // namespace
