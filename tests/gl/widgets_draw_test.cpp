/*
 * Checks Button in the shared grey window: the constructor's defaults and measured size, where the
 * four factories place the rectangle, that size survives a label change, and what draw leaves on
 * screen and in the GL state. The draw tests read the window back and compare pixels within small
 * colour_distance tolerances, because blending rounds. The size checks need g_font, which
 * WidgetGlTest::SetUp loads.
 */
#include "widgets.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "font.h"
#include "gl/widget_window.h"

namespace {

using ButtonGl = WidgetGlTest;

TEST_F(ButtonGl, ConstructorMeasuresTheLabelAndSetsTheDefaults)
{
    Button b(Vec2{0.25f, 0.5f}, "Play Again", 0.00065f);
    // The size must equal the font's measure of the same text and scale exactly, so no margin is
    // folded into it.
    Vec2 measured = g_font->size("Play Again", 0.00065f);
    EXPECT_GT(measured.x, 0);
    EXPECT_EQ(b.size.x, measured.x);
    EXPECT_EQ(b.size.y, measured.y);
    EXPECT_EQ(b.pos.x, 0.25f);
    EXPECT_EQ(b.pos.y, 0.5f);
    EXPECT_EQ(b.label, "Play Again");
    EXPECT_EQ(b.scale, 0.00065f);
    EXPECT_FALSE(b.hover);
    EXPECT_FALSE(b.framed);
    EXPECT_FLOAT_EQ(b.margin, 0.012f);
    EXPECT_EQ((std::array<float, 4>{b.color.r, b.color.g, b.color.b, b.color.a}),
              (std::array<float, 4>{1, 1, 1, 1}));
    EXPECT_EQ(
        (std::array<float, 4>{b.hover_color.r, b.hover_color.g, b.hover_color.b, b.hover_color.a}),
        (std::array<float, 4>{1, 1, 0, 1}));
}

// One factory, the anchor it is given, and a function that reads back the rectangle point that
// this factory must pin to that anchor.
struct FactoryCase {
    const char* name;
    Button (*make)(const Vec2&, const std::string&, float);
    Vec2 anchor;
    // The point of the rectangle that the factory puts at the anchor.
    Vec2 (*point)(const Button&);
};

// gtest finds this through argument lookup and prints a failing parameter by its name rather than
// as raw bytes.
void PrintTo(const FactoryCase& c, std::ostream* os)
{
    *os << c.name;
}

class ButtonFactory : public WidgetGlTest, public ::testing::WithParamInterface<FactoryCase> {};

TEST_P(ButtonFactory, PutsItsPointOfTheRectangleAtTheAnchorAtEveryScale)
{
    const FactoryCase& c = GetParam();
    // Three scales give three sizes, so a placement that does not use the measured size of this
    // call misses the anchor at some scale.
    for (float scale : {0.00065f, 0.000975f, 0.0026f}) {
        Button b = c.make(c.anchor, "Exit", scale);
        Vec2 measured = g_font->size("Exit", scale);
        EXPECT_EQ(b.size.x, measured.x);
        EXPECT_EQ(b.size.y, measured.y);
        EXPECT_EQ(b.label, "Exit");
        EXPECT_EQ(b.scale, scale);
        Vec2 at = c.point(b);
        // 1e-6 allows for float rounding in the pos plus size arithmetic.
        EXPECT_NEAR(at.x, c.anchor.x, 1e-6) << "scale " << scale;
        EXPECT_NEAR(at.y, c.anchor.y, 1e-6) << "scale " << scale;
    }
}

// The lambdas treat pos as the lower-left corner with y growing upward: centre is pos + size/2,
// top-right is pos + size, bottom-right is (pos.x + size.x, pos.y), and left-middle is (pos.x,
// pos.y + size.y/2).
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonFactory,
    ::testing::Values(FactoryCase{"Centered",
                                  &Button::centered,
                                  {2.0f / 3, 0.4f},
                                  [](const Button& b) { return b.pos + 0.5f * b.size; }},
                      FactoryCase{"TopRightAtTheViewCorner",
                                  &Button::top_right,
                                  {4.0f / 3, 1},
                                  [](const Button& b) { return b.pos + b.size; }},
                      FactoryCase{"BottomRight",
                                  &Button::bottom_right,
                                  {1.3f, 0.02f},
                                  [](const Button& b) {
                                      return Vec2{b.pos.x + b.size.x, b.pos.y};
                                  }},
                      FactoryCase{"LeftMiddle",
                                  &Button::left_middle,
                                  {0.1f, 0.5f},
                                  [](const Button& b) {
                                      return Vec2{b.pos.x, b.pos.y + 0.5f * b.size.y};
                                  }}),
    [](const ::testing::TestParamInfo<FactoryCase>& param_info) {
        // The case name becomes the test name, so it must be a valid identifier with no spaces.
        return std::string(param_info.param.name);
    });

TEST_F(ButtonGl, LabelChangedLaterKeepsTheFirstSize)
{
    Button b = Button::centered(Vec2{0.5f, 0.5f}, "Full", 0.00065f);
    Vec2 first = b.size;
    // The test expects that assigning label does not remeasure: only construction sets size.
    b.label = "Window with a much longer text";
    EXPECT_EQ(b.size.x, first.x);
    EXPECT_EQ(b.size.y, first.y);
    // The hit rectangle keeps the first text's measure too.
    EXPECT_FALSE(b.contains(Vec2{b.pos.x + 2 * first.x, b.pos.y + 0.5f * first.y}));
}

// Label drawing at a scale large enough to have wholly covered pixels.
const float k_big = 0.003f;

TEST_F(ButtonGl, LabelInItsColourAtAlphaAndTheColourKept)
{
    struct Case {
        bool hover;
        float alpha;
        Rgb expected;  // over the grey background, where no shadow lies beneath
    };
    // Half alpha over the 128 grey: 0.5 * 255 + 0.5 * 128 = 191.5, which reads as 191, and 0.5 * 0
    // + 0.5 * 128 = 64 for the blue of yellow.
    for (const Case& c : {Case{false, 1, {255, 255, 255}}, Case{true, 1, {255, 255, 0}},
                          Case{true, 0.5f, {191, 191, 64}}, Case{false, 0.5f, {191, 191, 191}}}) {
        // Clears the window again, because every case draws into the same window and would
        // otherwise see the previous label.
        SetUp();
        Button b(Vec2{0.3f, 0.4f}, "HI", k_big);
        b.hover = c.hover;
        // An odd current colour lets the check below see whether draw restores it after setting
        // the label colour.
        glColor4f(0.2f, 0.3f, 0.4f, 0.6f);
        b.draw(c.alpha);

        GLfloat after[4];
        glGetFloatv(GL_CURRENT_COLOR, after);
        EXPECT_FLOAT_EQ(after[0], 0.2f);
        EXPECT_FLOAT_EQ(after[1], 0.3f);
        EXPECT_FLOAT_EQ(after[2], 0.4f);
        EXPECT_FLOAT_EQ(after[3], 0.6f);

        Image image = widget_window().read_pixels();
        // At k_big some glyph pixels are wholly covered, so the brightest pixel in the rectangle
        // is pure label colour and not the darker shadow or an edge blend.
        Rgb label = brightest(image, b.pos, b.pos + b.size);
        EXPECT_LE(color_distance(label, c.expected), 3)
            << "hover " << c.hover << " alpha " << c.alpha << ": " << label.r << " " << label.g
            << " " << label.b;
        // An unframed button draws nothing around its label but the shadow.
        EXPECT_LE(color_distance(pixel(image, b.pos - Vec2{0.01f, 0}), background()), 2);
    }
}

TEST_F(ButtonGl, FrameAtTheGivenAlphaUnderTheLabel)
{
    // A 1 x 1 opaque blue texture makes the frame a flat colour wherever it is sampled; the
    // GL_NEAREST minification filter needs no mipmaps, which the default filter would.
    const unsigned char blue[] = {0, 0, 255, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, blue);

    Button b(Vec2{0.3f, 0.4f}, "HI", k_big);
    b.framed = true;
    b.frame_texture = texture;
    // The label's own alpha does not reach the frame.
    b.color.a = 0.2f;
    // Only the frame takes this 0.5; the label gets 0.2 * 0.5.
    b.draw(0.5f);
    Image image = widget_window().read_pixels();
    // Deleting here is after the read-back, so the image already holds the frame.
    glDeleteTextures(1, &texture);

    // Blue at 0.5 over grey 128 gives 0.5 * 0 + 64 = 64 for red and green, and 127.5 + 64 = 191.5,
    // read as 191, for blue.
    const Rgb half_blue{64, 64, 191};
    float m = b.margin;
    // Half a margin beyond the lower-left and upper-right corners of the label rectangle lies on
    // the frame but off the text.
    EXPECT_LE(color_distance(pixel(image, b.pos - Vec2{0.5f * m, 0.5f * m}), half_blue), 2);
    EXPECT_LE(color_distance(pixel(image, b.pos + b.size + Vec2{0.5f * m, 0.5f * m}), half_blue),
              2);
    // Beyond the frame on the left, above and below. (Right of it the label
    // may spill: the rectangle starts at the text origin, not at the glyphs.)
    Vec2 mid = b.pos + 0.5f * b.size;
    // One and a half margins out, the points lie past the frame's margin and should show the plain
    // background.
    for (Vec2 outside :
         {Vec2{b.pos.x - 1.5f * m, mid.y}, Vec2{mid.x, b.pos.y + b.size.y + 1.5f * m},
          Vec2{mid.x, b.pos.y - 1.5f * m}})
        EXPECT_LE(color_distance(pixel(image, outside), background()), 2)
            << outside.x << ", " << outside.y;
    // The label over the frame: white at 0.2 * 0.5 over half blue.
    Rgb label = brightest(image, b.pos, b.pos + b.size);
    // White at 0.1 over (64, 64, 191): 25.5 + 0.9 * 64 = 83.1 and 25.5 + 0.9 * 191 = 197.4, giving
    // (83, 83, 197).
    EXPECT_LE(color_distance(label, Rgb{83, 83, 197}), 3)
        << label.r << " " << label.g << " " << label.b;
}

}  // namespace
