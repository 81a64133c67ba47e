// Value arithmetic, number formatting, and the fatal entries of the drawing
// primitives, the font and the texture loader. No test here opens a window
// in this process: a child that ends with exit() would take a shared one
// down with it.
#include "util.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <climits>
#include <regex>
#include <string>

#include "font.h"
#include "game.h"
#include "gl/test_files.h"
#include "harness/child.h"
#include "harness/gl_window.h"
#include "harness/temp_dir.h"
#include "log.h"
#include "screen.h"
#include "util_draw.h"
#include "util_format.h"
#include "util_texture.h"

namespace {

TEST(Clamp, BoundsAreInclusiveAndTheLowerOneIsTestedFirst)
{
    struct Case {
        float value, lo, hi, expected;
    };
    // When lo is above hi, the lower bound is tested first. 0.2 is below 0.5 and becomes 0.5. 0.7
    // is not below 0.5, so it is capped at 0.1.
    const Case cases[] = {
        {0.5f, 0, 1, 0.5f},       {0, 0, 1, 0},    {1, 0, 1, 1},
        {-0.1f, 0, 1, 0},         {1.5f, 0, 1, 1}, {0.2f, 0.5f, 0.1f, 0.5f},
        {0.7f, 0.5f, 0.1f, 0.1f},
    };
    for (const Case& c : cases) {
        float value = c.value;
        clamp(value, c.lo, c.hi);
        EXPECT_EQ(value, c.expected) << c.value << " in " << c.lo << ".." << c.hi;
    }
}

TEST(ColorArithmetic, ClampScaleAndSum)
{
    Color c{1.2f, -0.5f, 0.5f, 1.0f};
    clamp(c);
    EXPECT_EQ(c.r, 1);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 0.5f);
    EXPECT_EQ(c.a, 1);

    // Exact binary fractions: the scaled colour is {0.5, 0.25, 0.125, 1}, and adding gives {0.75,
    // 0.5, 0.375, 0.5}. That makes exact equality valid.
    Color scaled = 0.5f * Color{1, 0.5f, 0.25f, 2};
    Color sum = scaled + Color{0.25f, 0.25f, 0.25f, -0.5f};
    EXPECT_EQ(sum.r, 0.75f);
    EXPECT_EQ(sum.g, 0.5f);
    EXPECT_EQ(sum.b, 0.375f);
    EXPECT_EQ(sum.a, 0.5f);
    Vec2 v = 2.0f * Vec2{0.25f, -1};
    EXPECT_EQ(v.x, 0.5f);
    EXPECT_EQ(v.y, -2);
    Vec3 w = -1.0f * Vec3{1, 2, 3};
    EXPECT_EQ(w.z, -3);
}

TEST(RandomGenerator, StartsFromItsSeedAndAdvancesBeforeEachDraw)
{
    Random rng;
    EXPECT_EQ(rng.state, 0x6934FD7Eu);
    // 0x6934FD7E * 69069 + 5 modulo 2^32, and on.
    EXPECT_EQ(rng.next(), 0xEDCC63EBu);
    // uniform advances the state and then uses its upper 16 bits. The new state is 0x31A9F234, so
    // the result is 0x31A9 / 65536.
    EXPECT_EQ(rng.uniform(), 0x31A9 / 65536.0f);
    EXPECT_EQ(rng.state, 0x31A9F234u);
    // below advances the state as well and takes the upper 16 bits of the new state modulo the
    // bound.
    EXPECT_EQ(rng.below(10), 0x5897u % 10);
    EXPECT_EQ(rng.state, 0x589797A9u);
}

TEST(FormatNumber, DecimalWithSignRules)
{
    EXPECT_EQ(format_number(0), "0");
    EXPECT_EQ(format_number(-50), "-50");
    EXPECT_EQ(format_number(INT_MAX), "2147483647");
    // INT_MIN has no positive int, yet every digit must appear.
    EXPECT_EQ(format_number(INT_MIN), "-2147483648");
    EXPECT_EQ(format_number(4294967295u), "4294967295");
    EXPECT_EQ(format_number(7u), "7");

    // Zero gets a plus sign too, as do unsigned values.
    EXPECT_EQ(format_signed_number(0), "+0");
    EXPECT_EQ(format_signed_number(50), "+50");
    EXPECT_EQ(format_signed_number(-100), "-100");
    EXPECT_EQ(format_signed_number(0u), "+0");
    EXPECT_EQ(format_signed_number(4294967295u), "+4294967295");
}

// Fatal paths: each runs in a child with a log of its own.
class FatalEntry : public ::testing::Test {
protected:
    // Each test starts with its own log in its own folder. Children inherit it and write their
    // fatal entries there.
    void SetUp() override { g_log = new Log(dir.file("log.txt")); }
    void TearDown() override
    {
        delete g_log;
        g_log = nullptr;
    }
    // An empty log for the next case of a table.
    void fresh_log()
    {
        delete g_log;
        g_log = new Log(dir.file("log.txt"));
    }
    std::string log_text() { return read_file(dir.file("log.txt")); }
    std::string last_log_line()
    {
        std::vector<std::string> lines = read_lines(dir.file("log.txt"));
        return lines.empty() ? "" : lines.back();
    }

    TempDir dir;
};

TEST_F(FatalEntry, DrawBallWithANonZeroH)
{
    struct Case {
        unsigned h, v;
        std::string message;
    };
    const std::string both = "draw_ball called with both h and v nonzero: ";
    const std::string only_h = "draw_ball called with h nonzero: ";
    // A nonzero h is fatal. The message depends on whether v is nonzero too, and the largest
    // unsigned value must print in full.
    const Case cases[] = {{1, 0, only_h}, {2, 0, only_h}, {1, 7, both}, {4294967295u, 49, both}};
    for (const Case& c : cases) {
        fresh_log();
        ChildResult child = run_in_child([&] {
            draw_ball(3, c.h, c.v, Vec2{0.5f, 0.5f}, 0.04f, 1, 0, 0);
        });
        EXPECT_EQ(child.status, 1);
        // The expected line number is looked up in the source by its message, so edits above it do
        // not break the test. The entry is tagged "src/util", not the file name.
        const int line = source_line("util_draw.cpp", "\"" + c.message + "\"");
        ASSERT_GT(line, 0);
        EXPECT_EQ(log_text(), "EE: src/util:" + std::to_string(line) + " " + c.message +
                                  std::to_string(c.h) + " " + std::to_string(c.v) + "\n");
    }
}

TEST_F(FatalEntry, FontThatCannotBeLoaded)
{
    write_file(dir.file("not_a_font.ttf"), "plain text");
    // A missing file and a file that is not a font both give the same single entry.
    for (const std::string& path : {dir.file("missing.ttf"), dir.file("not_a_font.ttf")}) {
        fresh_log();
        ChildResult child = run_in_child([&] {
            Font font;
            font.load(path);
        });
        EXPECT_EQ(child.status, 1);
        const int line = source_line("font.cpp", "\"Can't set font size\"");
        EXPECT_EQ(log_text(), "EE: src/font:" + std::to_string(line) + " Can't set font size\n")
            << path;
    }
}

TEST_F(FatalEntry, ImageThatCannotBeLoadedNamesItsPath)
{
    write_file(dir.file("not_an_image.png"), "plain text");
    // The decoder cannot give a 16-bit colour image's transparent colour.
    const std::vector<Rgba> keyed = {{255, 0, 0, 255}, {0, 0, 255, 0}};
    write_png(dir.file("keyed_16_bits.png"), 2, 1, keyed, PngKind::rgb, 16);
    const int line = source_line("util_texture.cpp", "\"Could not load texture \"");
    ASSERT_GT(line, 0);
    for (const std::string& path :
         {dir.file("missing.png"), dir.file("not_an_image.png"), dir.file("keyed_16_bits.png")}) {
        fresh_log();
        ChildResult child = run_in_child([&] {
            GLuint name = 0;
            load_texture(&name, path, false);
        });
        EXPECT_EQ(child.status, 1);
        std::vector<std::string> lines = read_lines(dir.file("log.txt"));
        ASSERT_EQ(lines.size(), 1u) << path;
        const std::string prefix =
            "EE: src/util:" + std::to_string(line) + " Could not load texture " + path + ": ";
        EXPECT_EQ(lines[0].substr(0, prefix.size()), prefix);
        // The prefix must be followed by the error text of the media layer.
        EXPECT_GT(lines[0].size(), prefix.size()) << "the media layer's error text";
    }
}

TEST_F(FatalEntry, VideoModeThatIsRefused)
{
    // The dummy video driver has no OpenGL, so every OpenGL mode fails.
    ChildResult child = run_in_child([] {
        // Set only in the child, so the parent's environment is left as it was. 125 separates a
        // failed init from the expected exit status 1.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_VIDEO) < 0)
            std::exit(125);
        Screen screen;
        screen.set_mode(640, 480, false);
    });
    EXPECT_EQ(child.status, 1);
    const int line = source_line("screen.cpp", "\"Can't resize to \"");
    ASSERT_GT(line, 0);
    std::vector<std::string> lines = read_lines(dir.file("log.txt"));
    ASSERT_EQ(lines.size(), 1u) << log_text();
    // Only the start is fixed, because the driver's error text follows the colon.
    const std::string entry =
        "EE: src/screen:" + std::to_string(line) + " Can't resize to 640x480 :";
    EXPECT_EQ(lines[0].substr(0, entry.size()), entry);
}

// Game::load_resources on a data folder with one file missing, in a child
// started in dir so that the data folder is ./data as for the game.
ChildResult load_resources_in_child(const TempDir& dir, bool with_window)
{
    return run_in_child([&] {
        // 126 separates a failed chdir from the expected exit status 1.
        if (chdir(dir.path().c_str()) != 0)
            std::exit(126);
        if (with_window)
            GlWindow::shared();
        // The globals are made in the child, so the parent's stay as they were.
        g_font = new Font;
        g_textures = new GLuint[TEXTURE_COUNT];
        Game game(dir.path(), dir.path(), "./data");
        game.load_resources();
    });
}

TEST_F(FatalEntry, MissingFontIsReportedBeforeAnyImage)
{
    // Every image is missing too: the font's entry is the only one.
    make_dir(dir.file("data"));
    // No window is needed, because the font fails before any texture is made.
    ChildResult child = load_resources_in_child(dir, false);
    EXPECT_EQ(child.status, 1);
    const int line = source_line("font.cpp", "\"Can't set font size\"");
    EXPECT_EQ(log_text(), "EE: src/font:" + std::to_string(line) + " Can't set font size\n");
}

TEST_F(FatalEntry, FirstMissingImageEndsTheLoad)
{
    // A full data set is written first, so every file before the removed image loads. That is why
    // a window is opened.
    write_fake_game_data(dir.file("data"));
    // A later file is missing as well: only the first one in load order is
    // reported.
    unlink(dir.file("data/images/flat_green_v_10.png").c_str());
    unlink(dir.file("data/images/mouse.png").c_str());
    ChildResult child = load_resources_in_child(dir, true);
    EXPECT_EQ(child.status, 1);
    std::vector<std::string> lines = read_lines(dir.file("log.txt"));
    ASSERT_EQ(lines.size(), 1u) << log_text();
    // The pattern allows any line number and any error text, but only the first missing image in
    // load order.
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("EE: src/util:[0-9]+ Could not load texture "
                                                      "\\./data/images/flat_green_v_10\\.png: .+")))
        << lines[0];
}

}  // namespace
