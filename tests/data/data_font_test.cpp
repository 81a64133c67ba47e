// The game font: renamed as its licence asks, the four symbols at the
// bytes the texts use, and every printable character measurable by FTGL.
#include <FTGL/ftgl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data_files.h"
#include "harness/gl_window.h"
#include "harness/temp_dir.h"

namespace {

TEST(DataFont, MapsTheFourSymbolsAndEveryPrintableCharacter)
{
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, data_path("kzw.ttf").c_str(), 0, &face), 0);
    ASSERT_NE(face->charmap, nullptr);
    EXPECT_EQ(face->charmap->encoding, FT_ENCODING_UNICODE);
    for (FT_ULong code = 0x20; code <= 0x7E; ++code)
        EXPECT_NE(FT_Get_Char_Index(face, code), 0u) << "U+" << std::hex << code;
    std::set<FT_UInt> symbols;
    for (FT_ULong code = 0x7F; code <= 0x82; ++code) {
        const FT_UInt glyph = FT_Get_Char_Index(face, code);
        EXPECT_NE(glyph, 0u) << "U+" << std::hex << code;
        ASSERT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE), 0);
        EXPECT_GT(face->glyph->outline.n_points, 0) << "U+" << std::hex << code;
        symbols.insert(glyph);
    }
    EXPECT_EQ(symbols.size(), 4u);
    // The base font's reserved name is not the derived family's.
    EXPECT_EQ(std::string(face->family_name).find("Comfortaa"), std::string::npos);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

// A triangle has two corners on its flat side and one at its tip, so the
// mean of its outline points lies towards the flat side.
TEST(DataFont, RaiseAndLowerMarksPointRightAndLeft)
{
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, data_path("kzw.ttf").c_str(), 0, &face), 0);
    // Where the points' mean x lies between the outline's left (0) and
    // right (1) ends.
    auto mean_x = [&](FT_ULong code) {
        FT_Load_Char(face, code, FT_LOAD_NO_SCALE);
        const FT_Outline& outline = face->glyph->outline;
        double min_x = 1e9, max_x = -1e9, sum_x = 0;
        for (int i = 0; i < outline.n_points; ++i) {
            min_x = std::min(min_x, double(outline.points[i].x));
            max_x = std::max(max_x, double(outline.points[i].x));
            sum_x += outline.points[i].x;
        }
        return (sum_x / outline.n_points - min_x) / (max_x - min_x);
    };
    EXPECT_LT(mean_x(0x81), 0.5);
    EXPECT_GT(mean_x(0x82), 0.5);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

TEST(DataFont, FtglMeasuresEveryCharacterWithAGlyph)
{
    GlWindow::shared();
    FTTextureFont font(data_path("kzw.ttf").c_str());
    ASSERT_FALSE(font.Error());
    ASSERT_TRUE(font.FaceSize(72, 72));
    for (int code = 0x21; code <= 0x82; ++code) {
        const std::string text(1, char(code));
        const FTBBox box = font.BBox(text.c_str(), -1, FTPoint(), FTPoint());
        EXPECT_GT(box.Upper().X(), box.Lower().X()) << "code " << code;
        EXPECT_GT(box.Upper().Y(), box.Lower().Y()) << "code " << code;
    }
    EXPECT_GT(font.Advance(" ", -1, FTPoint()), 0);
}

TEST(DataFont, LicenceLiesBesideTheFont)
{
    const std::string licence = read_file(data_path("kzw-licence.txt"));
    EXPECT_NE(licence.find("SIL OPEN FONT LICENSE"), std::string::npos);
    EXPECT_NE(licence.find("Copyright"), std::string::npos);
    EXPECT_NE(licence.find("Modified Version"), std::string::npos);
}

}  // namespace
