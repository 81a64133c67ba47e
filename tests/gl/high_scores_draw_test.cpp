// The high-score table drawn into a real OpenGL window and read back.
#include "high_scores.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "font.h"
#include "harness/game_process.h"
#include "harness/gl_window.h"
#include "harness/image.h"
#include "util_texture.h"

namespace {

// The table's frame in the world: half size, its origin right of the middle.
const Vec2 k_origin{2.0f / 3, 0.42f};
// The table is drawn at half size, so a table-frame point x maps to world k_origin.x + 0.5 * x.
const float k_scale = 0.5f;

// This is the colour, in 0–255 channels, that undrawn pixels are expected to read. over_background
// blends against it, and the "nothing drawn here" checks compare with it.
const Rgb k_background{5, 0, 5};

// The font and texture table are set up once for the suite; each test's table holds five rows
// scored 8888.
class HighScoresDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Calling shared() first creates the OpenGL context before any texture is generated.
        GlWindow::shared();
        g_font = new Font;
        g_font->load(test_font_path());
        // The value-initialized array starts every texture name at 0; only TEX_HS_SELECTED is
        // filled.
        g_textures = new GLuint[TEXTURE_COUNT]();
        // A plain white bar: the drawing tints it.
        std::vector<unsigned char> white(512 * 64 * 4, 255);
        glGenTextures(1, &g_textures[TEX_HS_SELECTED]);
        glBindTexture(GL_TEXTURE_2D, g_textures[TEX_HS_SELECTED]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 512, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     white.data());
    }
    static void TearDownTestSuite()
    {
        // Teardown releases the texture, table and font and nulls the globals, so later code does
        // not see freed pointers.
        glDeleteTextures(1, &g_textures[TEX_HS_SELECTED]);
        delete[] g_textures;
        g_textures = nullptr;
        delete g_font;
        g_font = nullptr;
    }

    HighScoresDrawTest()
    {
        const char* names[] = {"WWW", "MMM", "HHH", "NNN", "BBB"};
        // The five names cover rows 0–4, so this loop relies on HIGH_SCORE_ROWS being at most
        // five.
        for (int i = 0; i < HIGH_SCORE_ROWS; ++i)
            table.entries[i] = HighScoreEntry{names[i], 8888};
    }

    // Draws the table on a cleared window and reads it back; `bar` is the
    // highlight colour at the moment of drawing.
    Image draw(float alpha, unsigned highlight, Color* bar = nullptr)
    {
        GlWindow& window = GlWindow::shared();
        window.clear();
        // Depth testing is turned off and the current colour set to white, so leftover state
        // neither hides nor tints the table. The colour is reset to white afterwards.
        glDisable(GL_DEPTH_TEST);
        glColor4f(1, 1, 1, 1);
        glPushMatrix();
        glTranslatef(k_origin.x, k_origin.y, 0);
        glScalef(k_scale, k_scale, 1);
        // The bar colour depends on the time passed to it, so it is sampled just before drawing to
        // match the frame.
        if (bar)
            *bar = highlight_bar_color(seconds());
        table.draw(alpha, "Hard", highlight);
        glPopMatrix();
        glColor4f(1, 1, 1, 1);
        return window.read_pixels();
    }

    // The pixel under a point of the table's own frame.
    static Rgb at(const Image& image, float x, float y)
    {
        int px = 0, py = 0;
        // A table-frame point maps to k_origin + 0.5 * (x, y); for example, (0.3, 0.68) becomes
        // about (0.8167, 0.76).
        GlWindow::shared().world_to_pixel(Vec2{k_origin.x + k_scale * x, k_origin.y + k_scale * y},
                                          &px, &py);
        return image.at(px, py);
    }

    // The brightest pixel of a rectangle of the table's frame.
    static Rgb brightest(const Image& image, float x0, float y0, float x1, float y1)
    {
        int left = 0, top = 0, right = 0, bottom = 0;
        GlWindow& window = GlWindow::shared();
        // Pixel rows run from top to bottom. The top-left pixel therefore comes from (x0, y1) and
        // the bottom-right from (x1, y0), and the loop walks top to bottom.
        window.world_to_pixel(Vec2{k_origin.x + k_scale * x0, k_origin.y + k_scale * y1}, &left,
                              &top);
        window.world_to_pixel(Vec2{k_origin.x + k_scale * x1, k_origin.y + k_scale * y0}, &right,
                              &bottom);
        Rgb best;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                Rgb p = image.at(x, y);
                // Only a strictly brighter sum replaces best, so among equally bright pixels the
                // first one found wins.
                if (p.r + p.g + p.b > best.r + best.g + best.b)
                    best = p;
            }
        return best;
    }

    // This gives the expected 0–255 pixel for colour c blended over the background at alpha,
    // rounded. For example, a channel of 1 at alpha 0.6 over 5 gives int(153 + 2 + 0.5) = 155.
    static Rgb over_background(const Color& c, float alpha)
    {
        auto mix = [alpha](float channel, int back) {
            return int(255 * (alpha * channel) + (1 - alpha) * float(back) + 0.5f);
        };
        return Rgb{mix(c.r, k_background.r), mix(c.g, k_background.g), mix(c.b, k_background.b)};
    }

    HighScores table;
};

// This is the reference y of a row in the table frame: row 0 sits at 0.6 and each following row is
// 0.2 lower, down to -0.2 for row 4.
float row_y(unsigned row)
{
    return 0.6f - 0.2f * float(row);
}

TEST_F(HighScoresDrawTest, TheBarLiesOnTheHighlightedRowAtAlphaPointSixEvenWithTheTextFaded)
{
    for (unsigned highlight : {0u, 2u, 4u}) {
        Color bar;
        // The text is faded to alpha 0, yet the bar must still show as its colour at 0.6 alpha
        // over the background, within a distance of 12.
        Image image = draw(0, highlight, &bar);
        const Rgb tinted = over_background(bar, 0.6f);
        const float y = row_y(highlight);
        // Inside its corners, at the middle of every row only on its own.
        for (Vec2 inside : {Vec2{-0.93f, y - 0.04f}, Vec2{0.98f, y + 0.2f}, Vec2{0.3f, y + 0.08f}})
            EXPECT_LE(color_distance(at(image, inside.x, inside.y), tinted), 12)
                << highlight << " at " << inside.x << ", " << inside.y;
        // Points just past the bar's ends, and just below and above it, must show bare background.
        for (Vec2 outside :
             {Vec2{-0.97f, y}, Vec2{1.02f, y}, Vec2{0.3f, y - 0.08f}, Vec2{0.3f, y + 0.24f}})
            EXPECT_LE(color_distance(at(image, outside.x, outside.y), k_background), 2)
                << highlight << " at " << outside.x << ", " << outside.y;
        // Every other row's middle must stay background, so only one bar is drawn.
        for (unsigned row = 0; row < HIGH_SCORE_ROWS; ++row) {
            if (row != highlight) {
                EXPECT_LE(color_distance(at(image, 0.3f, row_y(row) + 0.08f), k_background), 2)
                    << highlight << " row " << row;
            }
        }
    }
}

TEST_F(HighScoresDrawTest, HighlightFiveDrawsNoBarAndAlphaZeroNothingElse)
{
    // Highlight 5 is past the last row, so no bar is drawn. At alpha 0, even the brightest pixel
    // over the whole table stays within 2 of the background.
    Image image = draw(0, 5);
    Rgb brightest_pixel = brightest(image, -1.0f, -0.3f, 1.05f, 1.1f);
    EXPECT_LE(color_distance(brightest_pixel, k_background), 2);
}

TEST_F(HighScoresDrawTest, TitleAndRowsInTheirColoursWithTheTextOverTheBar)
{
    // These are the per-row text colours: the first three rows differ, and the last two share one
    // grey.
    const Color row_colors[HIGH_SCORE_ROWS] = {
        {1, 0.8f, 0, 1},       {0.8f, 0.8f, 0.85f, 1}, {0.95f, 0.5f, 0.2f, 1},
        {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1},
    };
    for (unsigned highlight : {5u, 0u, 3u}) {
        // The text is drawn opaque. The brightest pixel in the name and score columns must match
        // the row colour even on a highlighted row, showing the text lies over the bar.
        Image image = draw(1, highlight);
        EXPECT_LE(color_distance(brightest(image, -0.3f, 0.85f, 0.3f, 1.05f), Rgb{255, 255, 255}),
                  8)
            << "title, highlight " << highlight;
        for (unsigned row = 0; row < HIGH_SCORE_ROWS; ++row) {
            const Rgb expected = over_background(row_colors[row], 1);
            const float y = row_y(row);
            EXPECT_LE(color_distance(brightest(image, -0.9f, y, -0.5f, y + 0.15f), expected), 8)
                << "name of row " << row << ", highlight " << highlight;
            EXPECT_LE(color_distance(brightest(image, 0.5f, y, 0.95f, y + 0.15f), expected), 8)
                << "score of row " << row << ", highlight " << highlight;
        }
        // The names begin at -0.9.
        if (highlight == 5) {
            // With no bar, the strip just left of -0.9 must stay near the background.
            EXPECT_LE(color_distance(brightest(image, -0.95f, 0.6f, -0.91f, 0.75f), k_background),
                      10);
        }
    }
}

}  // namespace
