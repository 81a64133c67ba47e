// Hit tests on hand-made rectangles: no font needed.
#include "widgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Binary-exact bounds: x 0.5..0.75, y 0.25..0.375.
Button box(const std::string& label = "", bool framed = false)
{
    Button b;
    b.pos = Vec2{0.5f, 0.25f};
    b.size = Vec2{0.25f, 0.125f};
    b.label = label;
    b.framed = framed;
    return b;
}

TEST(ButtonDefault, ZeroRectangleEmptyLabelBlackColours)
{
    Button b;
    EXPECT_EQ(b.pos.x, 0);
    EXPECT_EQ(b.pos.y, 0);
    EXPECT_EQ(b.size.x, 0);
    EXPECT_EQ(b.size.y, 0);
    EXPECT_EQ(b.label, "");
    EXPECT_FALSE(b.hover);
    EXPECT_FALSE(b.framed);
    for (const Color& c : {b.color, b.hover_color}) {
        EXPECT_EQ(c.r, 0);
        EXPECT_EQ(c.g, 0);
        EXPECT_EQ(c.b, 0);
        EXPECT_EQ(c.a, 1);
    }
}

struct HitCase {
    const char* name;
    Vec2 point;
    bool framed;
    bool inside;
};

void PrintTo(const HitCase& c, std::ostream* os)
{
    *os << c.name;
}

class ButtonContains : public ::testing::TestWithParam<HitCase> {};

TEST_P(ButtonContains, InclusiveBoundsGrownOnlyWhenFramed)
{
    const HitCase& c = GetParam();
    EXPECT_EQ(box("", c.framed).contains(c.point), c.inside);
}

const float k_nan = std::nanf("");

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonContains,
    ::testing::Values(HitCase{"LeftEdge", {0.5f, 0.3f}, false, true},
                      HitCase{"RightEdge", {0.75f, 0.3f}, false, true},
                      HitCase{"BottomEdge", {0.6f, 0.25f}, false, true},
                      HitCase{"TopEdge", {0.6f, 0.375f}, false, true},
                      HitCase{"LowerLeftCorner", {0.5f, 0.25f}, false, true},
                      HitCase{"UpperRightCorner", {0.75f, 0.375f}, false, true},
                      HitCase{"JustRightOfRightEdge", {0.7501f, 0.3f}, false, false},
                      HitCase{"JustAboveTopEdge", {0.6f, 0.3751f}, false, false},
                      HitCase{"LeftByLessThanMarginUnframed", {0.495f, 0.3f}, false, false},
                      HitCase{"LeftByLessThanMarginFramed", {0.495f, 0.3f}, true, true},
                      HitCase{"BelowByLessThanMarginFramed", {0.6f, 0.245f}, true, true},
                      HitCase{"AboveByLessThanMarginFramed", {0.6f, 0.38f}, true, true},
                      HitCase{"RightByLessThanMarginFramed", {0.755f, 0.3f}, true, true},
                      HitCase{"BeyondTheMarginFramed", {0.48f, 0.3f}, true, false},
                      HitCase{"NanX", {k_nan, 0.3f}, true, false},
                      HitCase{"NanY", {0.6f, k_nan}, true, false}),
    [](const ::testing::TestParamInfo<HitCase>& param_info) {
        return std::string(param_info.param.name);
    });

TEST(ButtonContains, MarginIsReadOnlyWhenFramed)
{
    Button b = box();
    b.margin = 0.1f;
    EXPECT_FALSE(b.contains(Vec2{0.45f, 0.3f}));
    b.framed = true;
    EXPECT_TRUE(b.contains(Vec2{0.45f, 0.3f}));
}

TEST(HitButton, EmptyVectorGivesNull)
{
    std::vector<Button> buttons;
    EXPECT_EQ(hit_button(buttons, Vec2{0.6f, 0.3f}), nullptr);
}

TEST(HitButton, LastContainingButtonWins)
{
    std::vector<Button> buttons{box("first"), box("second"), box("elsewhere")};
    buttons[2].pos = Vec2{0, 0};
    buttons[2].size = Vec2{0.1f, 0.1f};
    EXPECT_EQ(hit_button(buttons, Vec2{0.6f, 0.3f}), &buttons[1]);
    EXPECT_EQ(hit_button(buttons, Vec2{0.05f, 0.05f}), &buttons[2]);
    EXPECT_EQ(hit_button(buttons, Vec2{1.0f, 0.9f}), nullptr);
}

TEST(FindButton, FirstExactMatchOnly)
{
    std::vector<Button> buttons{box("Exit"), box("Exit"), box("Help")};
    EXPECT_EQ(find_button(buttons, "Exit"), &buttons[0]);
    EXPECT_EQ(find_button(buttons, "Help"), &buttons[2]);
    EXPECT_EQ(find_button(buttons, "Ex"), nullptr);
    EXPECT_EQ(find_button(buttons, "Exits"), nullptr);
    EXPECT_EQ(find_button(buttons, ""), nullptr);
    std::vector<Button> none;
    EXPECT_EQ(find_button(none, "Exit"), nullptr);
}

}  // namespace
