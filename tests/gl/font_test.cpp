// Text through the game's Font with a Debian font, in a real OpenGL context.
#include "font.h"

#include <functional>
#include <set>
#include <string>

#include "gl/gl_test.h"
#include "harness/measuring_font.h"

namespace {

// The smallest pixel box of the image whose pixels pass the test; empty
// (right < left) when none does.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < left; }
};

Box box_of(const Image& image, const std::function<bool(const Rgb&)>& test)
{
    Box box;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (test(image.at(x, y))) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

class FontTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        font.load(k_test_font);
    }
    void TearDown() override
    {
        font.release();
        GlTest::TearDown();
    }

    Font font;
};

TEST_F(FontTest, SizeIsTheGlyphBoxTimesTheScale)
{
    Vec2 empty = font.size("", 0.01f);
    EXPECT_EQ(empty.x, 0);
    EXPECT_EQ(empty.y, 0);

    Vec2 one = font.size("A", 1);
    EXPECT_GT(one.x, 20);
    EXPECT_LT(one.x, 72);
    EXPECT_GT(one.y, 40);
    Vec2 scaled = font.size("A", 0.002f);
    EXPECT_NEAR(scaled.x, 0.002f * one.x, 1e-6);
    EXPECT_NEAR(scaled.y, 0.002f * one.y, 1e-6);
    // The outlines' box, not the line height: no ascender, no descender.
    EXPECT_LT(font.size("ace", 1).y, font.size("Agh", 1).y);
}

TEST_F(FontTest, EachByteIsOneCodePoint)
{
    // Bytes of 0x80 and more are Latin-1 letters here, never the start of a
    // UTF-8 sequence that would swallow the next character or run past the
    // end of the text.
    for (char byte : {'\xE9', '\xC3', '\xC9'}) {
        SCOPED_TRACE(int(static_cast<unsigned char>(byte)));
        EXPECT_GT(font.size(char_string(byte), 1).x, 10);
        EXPECT_GT(font.size(std::string("x") + byte + "x", 1).x, font.size("xx", 1).x + 10);
        EXPECT_GT(font.size(std::string("A") + byte, 1).x, font.size("A", 1).x + 10);
    }
}

TEST_F(FontTest, EveryTextOperationRestoresColourAndModelView)
{
    const Vec2 pos{0.3f, 0.4f};
    const Color red{1, 0, 0, 1};
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"render", [&] { font.render(pos, 0.002f, "Quorvane"); }},
        {"draw", [&] { font.draw(pos, 0.002f, "Quorvane"); }},
        {"draw with a colour", [&] { font.draw(pos, 0.002f, "Quorvane", red); }},
        {"draw_centered", [&] { font.draw_centered(pos, 0.002f, "Quorvane"); }},
        {"draw_centered with a colour", [&] { font.draw_centered(pos, 0.002f, "Quorvane", red); }},
    };
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.first);
        glLoadIdentity();
        glTranslatef(0.1f, -0.05f, 0);
        glScalef(0.9f, 1.1f, 1);
        const std::array<float, 16> matrix = modelview_matrix();
        glColor4f(0.3f, 0.6f, 0.9f, 0.4f);
        const std::array<float, 4> color = current_color();
        operation.second();
        EXPECT_EQ(current_color(), color);
        EXPECT_EQ(modelview_matrix(), matrix);
    }
}

// Text pixels have much more red than blue (yellow or red text over grey or
// over the shadow); shadow pixels alone are a darker grey.
bool is_text(const Rgb& c)
{
    return c.r - c.b > 60;
}
bool is_shadow(const Rgb& c)
{
    return c.r < 96 && std::abs(c.r - c.b) < 12 && std::abs(c.g - c.b) < 12;
}

// The darkest pixel of a box: where the shadow covers a pixel wholly.
Rgb darkest(const Image& image, const Box& box)
{
    Rgb dark{255, 255, 255};
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            if (image.at(x, y).r + image.at(x, y).g < dark.r + dark.g)
                dark = image.at(x, y);
    return dark;
}

TEST_F(FontTest, DrawPutsABlackShadowThreeFontUnitsRightAndDownAtTheCurrentAlpha)
{
    // One world unit is 600 pixels: at scale 0.005 the shadow lies 9 pixels
    // off, at 0.0025 4.5 pixels.
    for (float scale : {0.005f, 0.0025f}) {
        SCOPED_TRACE(scale);
        GlWindow::shared().clear();
        glColor4f(1, 1, 0, 0.5f);
        font.draw(Vec2{0.5f, 0.4f}, scale, "I");
        const std::array<float, 4> yellow_half{1, 1, 0, 0.5f};
        EXPECT_EQ(current_color(), yellow_half);

        Image image = pixels();
        Box text = box_of(image, is_text);
        Box shadow = box_of(image, is_shadow);
        ASSERT_FALSE(text.empty());
        ASSERT_FALSE(shadow.empty());
        const float offset = 3 * scale * 600;
        EXPECT_NEAR(shadow.left - text.left, offset, 1.01);
        EXPECT_NEAR(shadow.right - text.right, offset, 1.01);
        EXPECT_NEAR(shadow.top - text.top, offset, 1.01);
        EXPECT_NEAR(shadow.bottom - text.bottom, offset, 1.01);
        // Yellow at alpha 0.5 over the grey, black at alpha 0.5 beside it.
        // Left of the shadow, inside the stem: the text over the grey.
        EXPECT_TRUE(near_color(image.at(text.left + int(offset / 2), (text.top + text.bottom) / 2),
                               Rgb{192, 192, 64}, 4));
        EXPECT_TRUE(near_color(darkest(image, shadow), Rgb{64, 64, 64}));
    }
    GlWindow::shared().clear();
    glColor4f(1, 1, 0, 0.5f);
    font.render(Vec2{0.5f, 0.4f}, 0.005f, "I");
    EXPECT_TRUE(box_of(pixels(), is_shadow).empty()) << "render draws no shadow";
}

TEST_F(FontTest, DrawInAColourIsOpaqueWhateverTheCurrentAlpha)
{
    glColor4f(1, 1, 1, 0.2f);
    font.draw(Vec2{0.5f, 0.4f}, 0.005f, "I", Color{1, 0, 0, 1});
    const std::array<float, 4> white_02{1, 1, 1, 0.2f};
    EXPECT_EQ(current_color(), white_02);
    Image image = pixels();
    Box text = box_of(image, is_text);
    Box shadow = box_of(image, [](const Rgb& c) { return c.r < 40 && c.g < 40 && c.b < 40; });
    ASSERT_FALSE(text.empty());
    ASSERT_FALSE(shadow.empty());
    EXPECT_TRUE(
        near_color(image.at(text.left + 4, (text.top + text.bottom) / 2), Rgb{255, 0, 0}, 4));
    EXPECT_TRUE(near_color(darkest(image, shadow), Rgb{0, 0, 0}));
}

TEST_F(FontTest, DrawCenteredDrawsAtPosMinusHalfTheSize)
{
    const Vec2 pos{2.0f / 3.0f, 0.5f};
    const float scale = 0.003f;
    const Color red{1, 0, 0, 1};
    font.draw_centered(pos, scale, "HHH", red);
    Image centred = pixels();
    GlWindow::shared().clear();
    Vec2 half = 0.5f * font.size("HHH", scale);
    font.draw(Vec2{pos.x - half.x, pos.y - half.y}, scale, "HHH", red);
    EXPECT_EQ(centred.rgb, pixels().rgb);
    // H stands on the baseline, so its box is centred in y on the point.
    Box text = box_of(centred, is_text);
    ASSERT_FALSE(text.empty());
    EXPECT_NEAR((text.top + text.bottom) / 2.0, 299.5, 1.5);
}

// The names among the first few thousand that are textures now.
std::set<GLuint> live_textures()
{
    std::set<GLuint> names;
    for (GLuint name = 1; name < 4000; ++name)
        if (is_texture(name))
            names.insert(name);
    return names;
}

TEST_F(FontTest, LoadingAgainDeletesTheFirstFontAndItsGlyphs)
{
    const std::set<GLuint> before = live_textures();
    font.render(Vec2{0.1f, 0.5f}, 0.002f, "Quorvane");
    std::set<GLuint> glyphs;
    for (GLuint name : live_textures())
        if (!before.count(name))
            glyphs.insert(name);
    ASSERT_FALSE(glyphs.empty()) << "the texture font keeps its glyphs in textures";

    font.load(k_test_font);
    for (GLuint name : glyphs)
        EXPECT_FALSE(is_texture(name)) << name;
    EXPECT_GT(font.size("Quorvane", 1).x, 100);
    font.render(Vec2{0.1f, 0.5f}, 0.002f, "Quorvane");
    EXPECT_FALSE(box_of(pixels(), [](const Rgb& c) { return c.r > 200 && c.b > 200; }).empty());
}

TEST_F(FontTest, TheWindowlessStandInMeasuresEveryTextAsTheGameFontDoes)
{
    // The labels the play state and its menus measure, the symbol glyphs and
    // texts whose boxes differ in ascent, descent and kerning.
    const char* texts[] = {"Menu",      "Paused",           "Continue",  "Exit",   "Play Again",
                           "Level 1-A", "Quorvane",         "gjpqy",     "AVAWAY", "...",
                           " X  ",      "\x7F\x80\x81\x82", "0123456789"};
    Font stand_in;
    ASSERT_TRUE(load_measuring_font(stand_in, k_test_font));
    for (const char* text : texts)
        for (float scale : {1.0f, 2.0f / 3000}) {
            SCOPED_TRACE(testing::Message() << '"' << text << "\" at " << scale);
            const Vec2 want = font.size(text, scale);
            const Vec2 got = stand_in.size(text, scale);
            EXPECT_EQ(got.x, want.x);
            EXPECT_EQ(got.y, want.y);
        }
}

}  // namespace
