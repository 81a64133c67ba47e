/*
 * Checks in the shared window what draw_path and draw_path_arrows leave behind: the pixels they
 * cover, the colour still current and the texture still bound afterwards. The fixture swaps the
 * path, arrow and star slots of the texture table for 4 x 4 opaque white textures with nearest
 * filtering, so each drawn pixel shows only the current colour and alpha. It reads the cleared
 * background once for comparison. Every test draws the same Bezier arc, reads the frame back and
 * samples it at world points turned into pixels.
 */
#include "path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "harness/gl_window.h"
#include "util_texture.h"

namespace {

// The two track textures as plain opaque white, so that the pixels show the
// strip's colour and alpha alone.
class PathDrawTest : public ::testing::Test {
protected:
    // The texture table is a fresh zero-filled vector for each test, and only the three slots
    // filled below ever become non-zero, which TearDown relies on when it skips zero names.
    void SetUp() override
    {
        window = &GlWindow::shared();
        textures.assign(TEXTURE_COUNT, 0);
        g_textures = textures.data();
        const GLubyte white[4 * 4 * 4] = {
            255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
            255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
            255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
            255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        for (int slot : {TEX_PATH, TEX_ARROW, TEX_STAR}) {
            glGenTextures(1, &textures[size_t(slot)]);
            glBindTexture(GL_TEXTURE_2D, textures[size_t(slot)]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        }
        // One pixel at the window's middle, read right after a clear, stands for every pixel
        // nothing was drawn on.
        window->clear();
        background = window->read_pixels().at(400, 300);

        // A gentle arc across the field that never crosses itself.
        path = bezier_path({{0.1f, 0.2f, 0}, {0.65f, 1.1f, 0}, {1.2f, 0.3f, 0}});
    }
    // Depth testing and the current colour are put back even when a test fails partway, because
    // every test of the process draws into the same window.
    void TearDown() override
    {
        glDisable(GL_DEPTH_TEST);
        glColor4f(1, 1, 1, 1);
        for (GLuint name : textures)
            if (name)
                glDeleteTextures(1, &name);
        g_textures = nullptr;
    }

    // Maps a world point to the pixel under it in a frame read earlier; the image is passed in so
    // one read can serve many samples.
    Rgb pixel_at(const Image& image, const Vec2& world) const
    {
        int x, y;
        window->world_to_pixel(world, &x, &y);
        return image.at(x, y);
    }

    static Vec2 xy(const Vec3& v) { return Vec2{v.x, v.y}; }

    GlWindow* window = nullptr;
    std::vector<GLuint> textures;
    Rgb background;
    Path path;
};

TEST_F(PathDrawTest, TrackStripCoversWhatItsVerticesSayInTheCallersColour)
{
    const float half_width = 0.03f;
    const float up_to = 0.6f * path.length;
    // The expected tint follows from this colour: 0.25 of 255 is 63.75, which rounds to the 64 in
    // tint below.
    glColor4f(1, 0.25f, 0, 1);
    draw_path(path, half_width, up_to, 50, true, true, 0.05f);
    Image image = window->read_pixels();

    // draw_path must hand the caller's colour back unchanged and leave the track texture bound.
    GLfloat color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_EQ(color[0], 1);
    EXPECT_EQ(color[1], 0.25f);
    EXPECT_EQ(color[2], 0);
    EXPECT_EQ(color[3], 1);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), g_textures[TEX_PATH]);

    // The same arguments give the vertices draw_path sent, so the test knows where each quad
    // should lie on screen.
    std::vector<StripVertex> strip =
        path_strip(path, half_width, up_to, 50, true, true, 0.05f, 0, 0);
    ASSERT_GT(strip.size(), 40u);
    const Rgb tint{255, 64, 0};
    int inside = 0;
    // Away from the tapers: the middle of each quad is drawn, a point a bit
    // beyond each edge is not.
    for (size_t i = 10; i + 3 < strip.size(); i += 8) {
        SCOPED_TRACE(i);
        Vec2 left = xy(strip[i].pos);
        Vec2 right = xy(strip[i + 1].pos);
        // The average of a quad's four corners lies inside it.
        Vec2 centre = 0.25f * (left + right + xy(strip[i + 2].pos) + xy(strip[i + 3].pos));
        EXPECT_LE(color_distance(pixel_at(image, centre), tint), 3);
        Vec2 across = left - right;  // 2 half widths, to the left
        // left + 0.5 * across lies half a width outside the left edge, and right - 0.5 * across
        // lies as far outside the right edge.
        EXPECT_LE(color_distance(pixel_at(image, left + 0.5f * across), background), 3);
        EXPECT_LE(color_distance(pixel_at(image, right - 0.5f * across), background), 3);
        ++inside;
    }
    // At least five quads must have been sampled, so the loop cannot pass on too few points.
    EXPECT_GT(inside, 4);
    // Past the cut the track is not drawn.
    EXPECT_LE(color_distance(pixel_at(image, path.point_at(up_to + 0.1f)), background), 3);
    // The far end checks that the whole remainder is blank, not only the stretch just after the
    // cut.
    EXPECT_LE(color_distance(pixel_at(image, path.point_at(path.length - 0.1f)), background), 3);
}

TEST_F(PathDrawTest, NegativeUpToDrawsAndBindsNothing)
{
    // Another texture and colour are set first so the test can see that a negative length leaves
    // both as they were.
    glBindTexture(GL_TEXTURE_2D, g_textures[TEX_STAR]);
    glColor4f(0, 0, 1, 1);
    draw_path(path, 0.05f, -0.5f, 50, true, true, 0.05f);
    draw_path_arrows(path, 0.05f, -0.5f, 100, true, true, 0.05f);

    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), g_textures[TEX_STAR]);
    GLfloat color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_EQ(color[2], 1);
    EXPECT_EQ(color[0], 0);
    Image image = window->read_pixels();
    // Points at 10, 50 and 90 per cent of the length all still show the background.
    for (float f : {0.1f, 0.5f, 0.9f})
        EXPECT_LE(color_distance(pixel_at(image, path.point_at(f * path.length)), background), 3);
}

TEST_F(PathDrawTest, ArrowsAreHalfTransparentWhiteAndLeaveOpaqueWhite)
{
    // Blue is set first to show that the arrows do not draw in the caller's colour.
    glColor4f(0, 0, 1, 1);
    draw_path_arrows(path, 0.04f, path.length, 100, true, true, 0.05f);
    Image image = window->read_pixels();

    GLfloat color[4];
    // Afterwards every channel of the current colour is 1, whatever the caller set.
    glGetFloatv(GL_CURRENT_COLOR, color);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(color[i], 1) << i;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), g_textures[TEX_ARROW]);

    // Half white over the background, whatever colour the caller had.
    Rgb half{(255 + background.r) / 2, (255 + background.g) / 2, (255 + background.b) / 2};
    for (float f : {0.2f, 0.5f, 0.8f})
        EXPECT_LE(color_distance(pixel_at(image, path.point_at(f * path.length)), half), 3) << f;
}

TEST_F(PathDrawTest, ArrowsLieJustInFrontOfTheTrack)
{
    // With GL_LESS an arrow at the track's own depth would fail the test and the pixel would stay
    // red, so only arrows nearer than the track blend over it.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glColor4f(1, 0, 0, 1);
    draw_path(path, 0.04f, path.length, 50, true, true, 0.05f);
    draw_path_arrows(path, 0.04f, path.length, 100, true, true, 0.05f);
    Image image = window->read_pixels();
    // Depth testing is switched off right after the read, before any check runs.
    glDisable(GL_DEPTH_TEST);

    // The arrows pass the depth test over the track drawn just before.
    const Rgb both{255, 128, 128};
    // Half white over red gives 255, 127.5 and 127.5, which is read back as 128.
    for (float f : {0.2f, 0.5f, 0.8f})
        EXPECT_LE(color_distance(pixel_at(image, path.point_at(f * path.length)), both), 3) << f;
}

}  // namespace
