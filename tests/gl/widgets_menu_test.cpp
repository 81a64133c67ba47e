/*
 * Checks the paused and lost menus in a GL window: where their buttons sit, which item a click
 * answers, how pointer motion sets hover flags, and what draw(alpha) leaves in the frame buffer.
 * Each test builds fresh MenuPaused and MenuLost objects. clicked returns the label of the item
 * under a point, or an empty string. mouse_move recomputes the hover flags, and titles never hover
 * or answer. The dimming suite draws at three alphas and reads pixels at the view's edges and in
 * the side bars.
 */
#include "widgets_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "gl/widget_window.h"

namespace {

using MenuGl = WidgetGlTest;

// pos is the box's lower corner, so adding half the size gives the middle; pos {0.5, 0.45} with
// size {0.2, 0.1} gives {0.6, 0.5}.
Vec2 centre(const Button& b)
{
    return b.pos + 0.5f * b.size;
}

TEST_F(MenuGl, ButtonsCentresAndScales)
{
    MenuPaused paused;
    MenuLost lost;
    struct Case {
        const Button* button;
        const char* label;
        Vec2 centre;
        float scale;
    };
    ASSERT_EQ(paused.titles.size(), 1u);
    ASSERT_EQ(paused.items.size(), 2u);
    ASSERT_EQ(lost.titles.size(), 0u);
    ASSERT_EQ(lost.items.size(), 2u);
    // The paused items share x = 2/3, the middle of a 4/3-wide view, and are stacked 0.1 apart;
    // the lost items sit side by side at y 0.2, 0.6 apart. The title's scale is 1.5 times an
    // item's (0.00065 × 1.5 = 0.000975).
    for (const Case& c : {Case{&paused.titles[0], "Paused", {2.0f / 3, 0.8f}, 0.000975f},
                          Case{&paused.items[0], "Continue", {2.0f / 3, 0.5f}, 0.00065f},
                          Case{&paused.items[1], "Exit", {2.0f / 3, 0.4f}, 0.00065f},
                          Case{&lost.items[0], "Play Again", {0.3666667f, 0.2f}, 0.00065f},
                          Case{&lost.items[1], "Exit", {0.9666667f, 0.2f}, 0.00065f}}) {
        EXPECT_EQ(c.button->label, c.label);
        // An exact float comparison, so the menus must store these scales as given, with no
        // arithmetic on them.
        EXPECT_EQ(c.button->scale, c.scale) << c.label;
        EXPECT_NEAR(centre(*c.button).x, c.centre.x, 1e-5) << c.label;
        EXPECT_NEAR(centre(*c.button).y, c.centre.y, 1e-5) << c.label;
        EXPECT_FALSE(c.button->framed) << c.label;
        EXPECT_FALSE(c.button->hover) << c.label;
        // The hover colour has no blue, which is what lets is_yellow below tell a hovered label
        // from white text.
        EXPECT_EQ(c.button->hover_color.b, 0) << c.label;
    }
}

TEST_F(MenuGl, ClickAnswersFromThePointAlone)
{
    MenuPaused paused;
    MenuLost lost;
    // No motion has set any hover flag.
    EXPECT_EQ(paused.clicked(centre(paused.items[0])), "Continue");
    EXPECT_EQ(paused.clicked(centre(paused.items[1])), "Exit");
    EXPECT_EQ(lost.clicked(centre(lost.items[0])), "Play Again");
    EXPECT_EQ(lost.clicked(centre(lost.items[1])), "Exit");
    // A stale hover flag does not make a click.
    paused.items[0].hover = true;
    // (0.1, 0.1) lies outside every button, so an empty answer shows that clicked ignores the
    // hover flag.
    EXPECT_EQ(paused.clicked(Vec2{0.1f, 0.1f}), "");
}

TEST_F(MenuGl, ClickBetweenContinueAndExitGivesNothing)
{
    MenuPaused paused;
    const Button& cont = paused.items[0];
    const Button& exit = paused.items[1];
    // The gap must exist; otherwise the point below would fall inside a button and the test would
    // prove nothing.
    ASSERT_LT(exit.pos.y + exit.size.y, cont.pos.y);
    // The middle of the gap between Exit's top and Continue's bottom, in the items' own column.
    Vec2 between{2.0f / 3, 0.5f * (exit.pos.y + exit.size.y + cont.pos.y)};
    EXPECT_EQ(paused.clicked(between), "");
    // Nor does the caption answer.
    EXPECT_EQ(paused.clicked(centre(paused.titles[0])), "");
}

TEST_F(MenuGl, OverlappingItemsGiveTheLastOne)
{
    MenuLost lost;
    // This copy has Play Again's exact box and is appended after it, so the answer "Over" shows
    // that the later of two overlapping items wins.
    Button over = lost.items[0];
    over.label = "Over";
    lost.items.push_back(over);
    EXPECT_EQ(lost.clicked(centre(lost.items[0])), "Over");
}

TEST_F(MenuGl, MotionSetsItemHoverAndNeverTheTitle)
{
    MenuPaused paused;
    paused.mouse_move(centre(paused.items[1]));
    EXPECT_FALSE(paused.items[0].hover);
    EXPECT_TRUE(paused.items[1].hover);
    // Moving onto the title clears Exit's flag, so each move resets every flag rather than only
    // setting the one under the pointer.
    paused.mouse_move(centre(paused.titles[0]));
    EXPECT_FALSE(paused.items[0].hover);
    EXPECT_FALSE(paused.items[1].hover);
    EXPECT_FALSE(paused.titles[0].hover);
}

bool is_yellow(const Rgb& c)
{
    // Yellow needs blue below 120 and white needs it above 200, so no colour counts as both.
    return c.r > 200 && c.g > 200 && c.b < 120;
}

bool is_white(const Rgb& c)
{
    return c.r > 200 && c.g > 200 && c.b > 200;
}

TEST_F(MenuGl, HoveredItemDrawsYellowAndThePausedCaptionStaysWhite)
{
    MenuPaused paused;
    paused.mouse_move(centre(paused.items[1]));
    paused.mouse_move(centre(paused.titles[0]));  // a title under the pointer stays white
    // Only the state after the last move is drawn: Exit hovered and the title not.
    paused.mouse_move(centre(paused.items[1]));
    paused.draw(1);
    Image image = widget_window().read_pixels();
    const Button& title = paused.titles[0];
    const Button& cont = paused.items[0];
    const Button& exit = paused.items[1];
    // The brightest pixel of each box is used, because a label's ink covers only part of its box.
    EXPECT_TRUE(is_white(brightest(image, title.pos, title.pos + title.size)));
    EXPECT_TRUE(is_white(brightest(image, cont.pos, cont.pos + cont.size)));
    EXPECT_TRUE(is_yellow(brightest(image, exit.pos, exit.pos + exit.size)));
}

TEST_F(MenuGl, LostMenuLabelsFollowTheAlphaYetStayClickable)
{
    MenuLost lost;
    lost.draw(0);
    Image clear = widget_window().read_pixels();
    // At alpha 0 nothing in the whole 4/3 × 1 view differs from the background by more than 2, yet
    // the next click still answers, so hit testing does not depend on alpha.
    EXPECT_LE(color_distance(brightest(clear, Vec2{0, 0}, Vec2{4.0f / 3, 1}), background()), 2);
    EXPECT_EQ(lost.clicked(centre(lost.items[0])), "Play Again");

    SetUp();
    lost.draw(0.5f);
    Image half = widget_window().read_pixels();
    for (const Button& item : lost.items) {
        Rgb c = brightest(half, item.pos, item.pos + item.size);
        // At half alpha the brightest red lies above 150 and no higher than 194: the label is
        // neither missing nor fully white.
        EXPECT_GT(c.r, 150) << item.label;
        EXPECT_LE(c.r, 194) << item.label;
    }
}

// Dimming: grey 0.5 becomes 0.3 inside the 4:3 view; the side bars of the
// 1000 x 600 window stay grey.
class PausedDimming : public WidgetGlTest, public ::testing::WithParamInterface<float> {};

TEST_P(PausedDimming, CoversExactlyTheViewAtFixedAlpha)
{
    MenuPaused paused;
    // A coloured, translucent current colour is set before drawing, so the checks show that the
    // dimming uses its own colour rather than this one.
    glColor4f(0.2f, 0.9f, 0.1f, 0.3f);
    paused.draw(GetParam());
    Image image = widget_window().read_pixels();

    // 0.3 × 255 = 76.5, rounded to 77; each check allows a colour distance of 2.
    const Rgb dimmed{77, 77, 77};
    int x = 0, y = 0;
    // Pixel columns and rows at each edge of the view, away from the labels.
    widget_window().world_to_pixel(Vec2{0.001f, 0.1f}, &x, &y);
    // The 4:3 view spans 800 of the 1000 columns, centred, which leaves bars of 100 pixels; x
    // 0.001 falls in column 100 and x 4/3 − 0.001 in column 899.
    ASSERT_EQ(x, 100);
    EXPECT_LE(color_distance(image.at(x, y), dimmed), 2);
    EXPECT_LE(color_distance(image.at(x - 1, y), background()), 2);
    widget_window().world_to_pixel(Vec2{4.0f / 3 - 0.001f, 0.1f}, &x, &y);
    ASSERT_EQ(x, 899);
    EXPECT_LE(color_distance(image.at(x, y), dimmed), 2);
    EXPECT_LE(color_distance(image.at(x + 1, y), background()), 2);
    // The view reaches the top and bottom rows, so columns 150 and 850 are dimmed on both rows
    // while 50 and 950 stay background.
    for (int row : {0, 599}) {
        EXPECT_LE(color_distance(image.at(150, row), dimmed), 2) << row;
        EXPECT_LE(color_distance(image.at(850, row), dimmed), 2) << row;
        EXPECT_LE(color_distance(image.at(50, row), background()), 2) << row;
        EXPECT_LE(color_distance(image.at(950, row), background()), 2) << row;
    }
    EXPECT_LE(color_distance(image.mean(100, 0, 100, 100), dimmed), 2);
    EXPECT_LE(color_distance(image.mean(0, 0, 100, 600), background()), 2);
    EXPECT_LE(color_distance(image.mean(900, 0, 100, 600), background()), 2);

    GLfloat after[4];
    // Whatever colour was current before, drawing leaves it opaque white and leaves texturing on.
    glGetFloatv(GL_CURRENT_COLOR, after);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(after[i], 1) << i;
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

// The same dimmed grey is expected at all three alphas, so the dimming must not follow the menu's
// alpha.
INSTANTIATE_TEST_SUITE_P(Alphas, PausedDimming, ::testing::Values(1.0f, 0.5f, 0.0f));

}  // namespace
