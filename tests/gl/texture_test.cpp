// Texture loading and the texture table in a real OpenGL context.
#include "util_texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "font.h"
#include "game.h"
#include "gl/gl_test.h"
#include "harness/game_process.h"
#include "harness/temp_dir.h"
#include "util_draw.h"

namespace {

// Binds the texture and asks for the internal format of level 0, which tells an RGB upload from an
// RGBA one. The texture stays bound afterwards.
GLint internal_format(GLuint name)
{
    glBindTexture(GL_TEXTURE_2D, name);
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    return format;
}

// Equal texels; where the wanted alpha is 0 only the alpha counts.
void expect_texels(const std::vector<Rgba>& got, const std::vector<Rgba>& want, int tolerance = 0)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        const Rgba& g = got[i];
        const Rgba& w = want[i];
        if (w.a == 0) {
            EXPECT_EQ(g.a, 0) << "texel " << i;
            continue;
        }
        // The bytes are promoted to int, so abs sees signed differences. The tolerance applies to
        // the colour only, and alpha must match exactly.
        bool near = std::abs(g.r - w.r) <= tolerance && std::abs(g.g - w.g) <= tolerance &&
                    std::abs(g.b - w.b) <= tolerance && g.a == w.a;
        EXPECT_TRUE(near) << "texel " << i << ": " << g << ", want " << w;
    }
}

class TextureTest : public GlTest {
protected:
    // Each name is kept for TearDown, including a 0 from a failed load, which glDeleteTextures
    // ignores.
    GLuint load(const std::string& path, bool rgb)
    {
        GLuint name = 0;
        load_texture(&name, path, rgb);
        loaded.push_back(name);
        return name;
    }
    void TearDown() override
    {
        // The textures are deleted before the base TearDown runs.
        glDeleteTextures(GLsizei(loaded.size()), loaded.data());
        GlTest::TearDown();
    }

    TempDir dir;
    std::vector<GLuint> loaded;
};

// Three pixels wide, so that three-byte rows are padded to four bytes.
const std::vector<Rgba> k_translucent = {{255, 0, 0, 255},   {0, 255, 0, 128},
                                         {0, 0, 255, 0},     {10, 20, 30, 255},
                                         {200, 100, 50, 64}, {255, 255, 255, 255}};
// The same six colours, fully opaque: what any layout without alpha should give.
const std::vector<Rgba> k_opaque = {{255, 0, 0, 255},  {0, 255, 0, 255},    {0, 0, 255, 255},
                                    {10, 20, 30, 255}, {200, 100, 50, 255}, {255, 255, 255, 255}};
// One colour fully transparent, the rest opaque: the decoder makes that a
// colour key.
const std::vector<Rgba> k_keyed = {{255, 0, 0, 255},  {0, 255, 0, 255}, {0, 0, 255, 0},
                                   {10, 20, 30, 255}, {0, 0, 255, 0},   {255, 255, 255, 255}};

// Grey levels, one of them transparent; with levels at the steps of 1, 2
// and 4 bits.
const std::vector<Rgba> k_grey_keyed = {{120, 120, 120, 255}, {0, 0, 0, 255},
                                        {200, 200, 200, 0},   {10, 10, 10, 255},
                                        {200, 200, 200, 0},   {255, 255, 255, 255}};
// Only 0 and 255, the two levels of 1 bit.
const std::vector<Rgba> k_grey_1_bit = {{0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255},
                                        {0, 0, 0, 255}, {0, 0, 0, 255},       {255, 255, 255, 255}};
// The four levels of 2 bits, 85 apart; write_png stores 85 as 85 * 3 / 255 = 1.
const std::vector<Rgba> k_grey_2_bits = {{0, 0, 0, 255},       {85, 85, 85, 255},
                                         {170, 170, 170, 255}, {255, 255, 255, 255},
                                         {85, 85, 85, 255},    {0, 0, 0, 255}};
// Multiples of 17, the steps of 4 bits. The transparent level 34 is stored as 2, and the key is
// written at that same value.
const std::vector<Rgba> k_grey_4_bits_keyed = {{17, 17, 17, 255},    {34, 34, 34, 0},
                                               {238, 238, 238, 255}, {255, 255, 255, 255},
                                               {34, 34, 34, 0},      {119, 119, 119, 255}};
// Four colours and two colours, one of them transparent, for small palettes.
const std::vector<Rgba> k_four_colors = {{255, 0, 0, 255},  {0, 255, 0, 255}, {0, 0, 255, 255},
                                         {10, 20, 30, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}};
// Red alternates with transparent blue: two palette entries, which fit 1 bit, and a tRNS entry of
// 0 for blue.
const std::vector<Rgba> k_two_keyed = {{255, 0, 0, 255}, {0, 0, 255, 0},   {255, 0, 0, 255},
                                       {0, 0, 255, 0},   {255, 0, 0, 255}, {0, 0, 255, 0}};

// What a grey PNG should decode to: write_png stores red as the grey level, so every channel takes
// red. Alpha is kept only for grey with alpha.
std::vector<Rgba> as_grey(std::vector<Rgba> pixels, bool keep_alpha)
{
    for (Rgba& p : pixels)
        p = Rgba{p.r, p.r, p.r, keep_alpha ? p.a : uint8_t(255)};
    return pixels;
}

// What a layout without alpha, or any load into the rgb slot, should give.
std::vector<Rgba> opaque(std::vector<Rgba> pixels)
{
    for (Rgba& p : pixels)
        p.a = 255;
    return pixels;
}

TEST_F(TextureTest, EveryDecodedLayoutArrivesInTheBytesOfItsSlot)
{
    struct Case {
        const char* name;
        PngKind kind;
        const std::vector<Rgba>* pixels;
        bool rgb;
        std::vector<Rgba> want;
        int depth = 8;
    };
    // Keyed files decode with alpha 0 where the key matches, except in the rgb slot, where alpha
    // is dropped. k_translucent written as rgb or grey carries alphas of 128 and 64, so it is not
    // keyed, gets no key and decodes opaque.
    const Case cases[] = {
        {"rgba", PngKind::rgba, &k_translucent, false, k_translucent},
        {"rgba into the rgb slot", PngKind::rgba, &k_translucent, true, opaque(k_translucent)},
        {"rgb", PngKind::rgb, &k_translucent, false, opaque(k_translucent)},
        {"rgb into the rgb slot", PngKind::rgb, &k_translucent, true, opaque(k_translucent)},
        {"rgb with a transparent colour", PngKind::rgb, &k_keyed, false, k_keyed},
        {"grey", PngKind::grey, &k_translucent, false, as_grey(k_translucent, false)},
        {"grey with alpha", PngKind::grey_alpha, &k_translucent, false,
         as_grey(k_translucent, true)},
        {"grey into the rgb slot", PngKind::grey, &k_translucent, true,
         as_grey(k_translucent, false)},
        {"grey with a transparent level", PngKind::grey, &k_grey_keyed, false, k_grey_keyed},
        {"grey with a transparent level into the rgb slot", PngKind::grey, &k_grey_keyed, true,
         opaque(k_grey_keyed)},
        {"grey of 1 bit", PngKind::grey, &k_grey_1_bit, false, k_grey_1_bit, 1},
        {"grey of 2 bits", PngKind::grey, &k_grey_2_bits, false, k_grey_2_bits, 2},
        {"grey of 4 bits with a transparent level", PngKind::grey, &k_grey_4_bits_keyed, false,
         k_grey_4_bits_keyed, 4},
        {"palette", PngKind::palette, &k_opaque, false, k_opaque},
        {"palette with translucency", PngKind::palette, &k_translucent, false, k_translucent},
        {"palette with a colour key", PngKind::palette, &k_keyed, false, k_keyed},
        {"palette into the rgb slot", PngKind::palette, &k_opaque, true, k_opaque},
        {"palette with a colour key into the rgb slot", PngKind::palette, &k_keyed, true,
         opaque(k_keyed)},
        {"palette of 1 bit with a colour key", PngKind::palette, &k_two_keyed, false, k_two_keyed,
         1},
        {"palette of 2 bits", PngKind::palette, &k_four_colors, false, k_four_colors, 2},
        {"palette of 4 bits with translucency", PngKind::palette, &k_translucent, false,
         k_translucent, 4},
        {"rgba of 16 bits", PngKind::rgba, &k_translucent, false, k_translucent, 16},
        {"rgb of 16 bits", PngKind::rgb, &k_opaque, false, k_opaque, 16},
        {"rgb of 16 bits with a transparent colour into the rgb slot", PngKind::rgb, &k_keyed, true,
         opaque(k_keyed), 16},
        {"grey of 16 bits", PngKind::grey, &k_translucent, false, as_grey(k_translucent, false),
         16},
        {"grey with alpha of 16 bits", PngKind::grey_alpha, &k_translucent, false,
         as_grey(k_translucent, true), 16},
        {"grey of 16 bits with a transparent level", PngKind::grey, &k_grey_keyed, false,
         k_grey_keyed, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes its own file, named after the case.
        const std::string path = dir.file(std::string(c.name) + ".png");
        write_png(path, 3, 2, *c.pixels, c.kind, c.depth);
        GLuint name = load(path, c.rgb);
        // Only the rgb flag decides the internal format, whatever the file holds.
        EXPECT_EQ(internal_format(name), c.rgb ? GL_RGB : GL_RGBA);
        int w = 0, h = 0;
        std::vector<Rgba> texels = read_texture(name, &w, &h);
        EXPECT_EQ(w, 3);
        EXPECT_EQ(h, 2);
        expect_texels(texels, c.want);
    }
}

TEST_F(TextureTest, BitmapsInBlueGreenRedOrderAndJpegs)
{
    // A 24-bit bitmap holds blue first.
    SDL_Surface* bitmap =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 2, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    ASSERT_NE(bitmap, nullptr);
    // With red in the top mask byte, SDL_MapRGB puts blue in the low byte. Writing the value low
    // byte first therefore lays out each pixel as blue, green, red. Pixel i lies at row i / 3,
    // column i % 3.
    for (int i = 0; i < 6; ++i) {
        const Rgba& p = k_opaque[size_t(i)];
        Uint32 value = SDL_MapRGB(bitmap->format, p.r, p.g, p.b);
        Uint8* at = static_cast<Uint8*>(bitmap->pixels) + (i / 3) * bitmap->pitch + (i % 3) * 3;
        at[0] = Uint8(value);
        at[1] = Uint8(value >> 8);
        at[2] = Uint8(value >> 16);
    }
    // SDL_SaveBMP returns 0 on success.
    ASSERT_EQ(SDL_SaveBMP(bitmap, dir.file("image.bmp").c_str()), 0);
    SDL_FreeSurface(bitmap);
    // A bitmap has no alpha, so both slots expect the opaque colours.
    for (bool rgb : {false, true}) {
        int w = 0, h = 0;
        expect_texels(read_texture(load(dir.file("image.bmp"), rgb), &w, &h), k_opaque);
    }

    // Smooth colours survive the JPEG within a few steps.
    std::vector<Rgba> field(8 * 8, Rgba{40, 90, 160, 255});
    // A flat colour gives the compression no edges to blur, and 8 x 8 fills exactly one JPEG
    // block.
    write_jpeg(dir.file("field.jpg"), 8, 8, field);
    GLuint name = load(dir.file("field.jpg"), true);
    EXPECT_EQ(internal_format(name), GL_RGB);
    int w = 0, h = 0;
    expect_texels(read_texture(name, &w, &h), field, 3);
}

TEST_F(TextureTest, ImagesRepeatAndAreSmoothedBothWays)
{
    // Two texels: red on the left, blue on the right.
    write_png(dir.file("stripes.png"), 2, 1, {{255, 0, 0, 255}, {0, 0, 255, 255}}, PngKind::rgba);
    GLuint stripes = load(dir.file("stripes.png"), false);
    // s from 0 to 2 over 600 pixels: two copies side by side.
    glBindTexture(GL_TEXTURE_2D, stripes);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex3f(0.1f, 0.2f, 0);
    glTexCoord2f(2, 1);
    glVertex3f(1.1f, 0.2f, 0);
    glTexCoord2f(2, 0);
    glVertex3f(1.1f, 0.8f, 0);
    glTexCoord2f(0, 0);
    glVertex3f(0.1f, 0.8f, 0);
    glEnd();
    Image image = pixels();
    // Maps texture s to world x. The quad spans x 0.1 to 1.1 for s 0 to 2, so x = 0.1 + 0.5 * s,
    // and y 0.5 is the quad's middle height.
    auto at_s = [&](float s) { return at(image, Vec2{0.1f + 0.5f * s, 0.5f}); };
    const Rgb red{255, 0, 0}, blue{0, 0, 255}, purple{128, 0, 128};
    // s 0.25 and 0.75 are the centres of the two texels of the first copy, where each colour is
    // pure.
    EXPECT_TRUE(near_color(at_s(0.25f), red));
    EXPECT_TRUE(near_color(at_s(0.75f), blue));
    EXPECT_TRUE(near_color(at_s(1.25f), red)) << "repeated, not clamped";
    EXPECT_TRUE(near_color(at_s(1.75f), blue));
    // Between the texel centres the colours blend: smoothed, not blocky,
    // and across the seam the last texel blends into the first.
    EXPECT_TRUE(near_color(at_s(0.5f), purple, 6));
    // At s 1.0 clamping to the edge would give pure blue. Only repeat wrapping blends the blue
    // last texel with the red first one, half of 255 each.
    EXPECT_TRUE(near_color(at_s(1.0f), purple, 6));

    // Shrunk far below its size a texture without mipmaps still shows.
    write_png(dir.file("big.png"), 64, 64, std::vector<Rgba>(64 * 64, Rgba{0, 200, 0, 255}),
              PngKind::rgba);
    GlWindow::shared().clear();
    // A 64 x 64 image drawn over a few hundredths of a world unit is strongly minified. A
    // minification filter that needs mipmaps would leave this single-level texture incomplete, and
    // its green would not show.
    draw_texture(load(dir.file("big.png"), false), 0.5f, 0.5f, 0.52f, 0.52f, 1, 0);
    EXPECT_TRUE(near_color(at(pixels(), Vec2{0.51f, 0.51f}), Rgb{0, 200, 0}));
}

// The order in which Game::load_resources fills the slots.
std::vector<int> expected_load_order()
{
    // Slots 0 to 249 in order, then the single slots in the order listed, then 265 to 273, then
    // 274 to 321 for the broken pieces and the pointer images: 322 slots in all.
    std::vector<int> order;
    for (int slot = 0; slot < 250; ++slot)
        order.push_back(slot);
    for (int slot : {261, 250, 251, 252, 253, 256, 254, 255, 259, 260, 257, 258, 262, 263, 264})
        order.push_back(slot);
    for (int slot = 265; slot <= 273; ++slot)
        order.push_back(slot);
    for (int slot = 274; slot <= 321; ++slot)
        order.push_back(slot);
    return order;
}

// The names among the first few thousand that are textures now.
std::set<GLuint> live_textures()
{
    std::set<GLuint> names;
    // Only names 1 to 3999 are probed, so a texture named above that is not seen.
    for (GLuint name = 1; name < 4000; ++name)
        if (is_texture(name))
            names.insert(name);
    return names;
}

class ResourcesTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // Each test gets fresh globals, and the table starts with every entry zero.
        g_font = new Font;
        g_textures = new GLuint[TEXTURE_COUNT]();
        // The data folder is a subfolder of the test's own, and only the tests that need it write
        // it.
        game = new Game(dir.path(), dir.path(), dir.file("data"));
    }
    void TearDown() override
    {
        // The Game deletes only textures of a window it opened itself.
        if (!game->screen.surface)
            glDeleteTextures(TEXTURE_COUNT, g_textures);
        delete game;
        // The table was made with new[], and each global goes back to null so no later test
        // reaches freed memory.
        delete[] g_textures;
        g_textures = nullptr;
        delete g_font;
        g_font = nullptr;
        GlTest::TearDown();
    }

    // Every slot holds the stand-in image of its own file.
    void expect_every_slot_holds_its_file()
    {
        for (const auto& [slot, file] : game_image_files()) {
            SCOPED_TRACE(file);
            ASSERT_TRUE(is_texture(g_textures[slot]));
            // The star field alone comes from a JPEG. It is stored as RGB and compared within 4
            // steps, far below the 16 between neighbouring slot colours.
            const bool jpeg = slot == TEX_STAR_FIELD;
            EXPECT_EQ(internal_format(g_textures[slot]), jpeg ? GL_RGB : GL_RGBA);
            int w = 0, h = 0;
            expect_texels(read_texture(g_textures[slot], &w, &h),
                          std::vector<Rgba>(4, slot_color(slot)), jpeg ? 4 : 0);
        }
    }
    std::vector<GLuint> slot_names() const
    {
        // A copy of the table, so later loads cannot change what the test compares.
        return std::vector<GLuint>(g_textures, g_textures + TEXTURE_COUNT);
    }

    TempDir dir;
    Game* game = nullptr;
};

TEST_F(ResourcesTest, EveryFileReachesItsSlotInTheLoadOrder)
{
    write_fake_game_data(dir.file("data"));
    game->load_resources();
    ASSERT_NE(g_font->font, nullptr);
    EXPECT_GT(g_font->size("Quorvane", 1).x, 100);
    // The list must have one entry per slot, so that the check below covers the whole table.
    ASSERT_EQ(game_image_files().size(), size_t(TEXTURE_COUNT));
    expect_every_slot_holds_its_file();

    // Names come out of a context in ascending order while none is deleted,
    // so sorting the slots by name gives the order they were loaded in.
    std::vector<int> by_name(TEXTURE_COUNT);
    for (int slot = 0; slot < TEXTURE_COUNT; ++slot)
        by_name[size_t(slot)] = slot;
    // Slots are sorted by the name each one got. If slot 261 got a smaller name than slot 250, it
    // comes first, as the expected order has it.
    std::sort(by_name.begin(), by_name.end(),
              [](int a, int b) { return g_textures[a] < g_textures[b]; });
    EXPECT_EQ(by_name, expected_load_order());
}

TEST_F(ResourcesTest, LoadingAgainGivesEverySlotAValidTexture)
{
    write_fake_game_data(dir.file("data"));
    game->load_resources();
    // The second load runs while the first load's textures are still live.
    game->load_resources();
    expect_every_slot_holds_its_file();
    std::vector<GLuint> names = slot_names();
    // A set as large as the slot count means no two slots share a name.
    EXPECT_EQ(std::set<GLuint>(names.begin(), names.end()).size(), size_t(TEXTURE_COUNT));
}

TEST_F(ResourcesTest, ModeChangeDeletesTheOldTexturesAndFontFirst)
{
    write_fake_game_data(dir.file("data"));
    // The game opens its own window here, so it owns the context; textures that already exist are
    // noted so they can be told from the game's.
    game->screen.set_mode(800, 600, false);
    const std::set<GLuint> before = live_textures();
    game->load_resources();
    // Rendering text makes the font create textures for its glyphs, so they join the names to
    // track.
    g_font->render(Vec2{0.2f, 0.5f}, 0.002f, "Quorvane");
    std::set<GLuint> old_names;
    for (GLuint name : live_textures())
        if (!before.count(name))
            old_names.insert(name);
    // More new names than slots shows the glyph textures were counted too.
    ASSERT_GT(old_names.size(), size_t(TEXTURE_COUNT)) << "the slots and the font's glyphs";

    // The same mode again keeps the context: nothing of the old resources
    // may stay behind beside the new ones.
    game->set_display_mode(800, 600, false);
    expect_every_slot_holds_its_file();
    std::vector<GLuint> names = slot_names();
    const std::set<GLuint> current(names.begin(), names.end());
    for (GLuint name : old_names)
        EXPECT_TRUE(current.count(name) || !is_texture(name)) << "leaked texture " << name;

    // Full screen at the desktop's size brings a new window and context.
    game->set_display_mode(1280, 1024, true);
    // The window really changed size; every slot is then checked again in the new context.
    EXPECT_EQ(game->screen.width, 1280u);
    expect_every_slot_holds_its_file();
    game->set_display_mode(800, 600, false);
    expect_every_slot_holds_its_file();
    // The font was reloaded with the mode changes and still measures text.
    EXPECT_GT(g_font->size("Quorvane", 1).x, 100);
}

// The decoded pixels of an image file, RGBA, top row first.
std::vector<Rgba> decode(const std::string& path, int* width, int* height)
{
    std::vector<Rgba> pixels;
    // When SDL_image cannot load the file, the result is empty and width and height are left as
    // they were.
    SDL_Surface* image = IMG_Load(path.c_str());
    if (!image)
        return pixels;
    // The surface is locked before its pixels are read.
    SDL_LockSurface(image);
    const int bytes = image->format->BytesPerPixel;
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x) {
            const Uint8* p =
                static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * bytes;
            Uint32 value = 0;
            // The pixel's bytes are combined lowest first, and SDL_GetRGBA splits the value by the
            // surface's format, looking up the colour when the surface has a palette.
            for (int i = 0; i < bytes; ++i)
                value |= Uint32(p[i]) << (8 * i);
            Rgba c;
            SDL_GetRGBA(value, image->format, &c.r, &c.g, &c.b, &c.a);
            pixels.push_back(c);
        }
    SDL_UnlockSurface(image);
    *width = image->w;
    *height = image->h;
    SDL_FreeSurface(image);
    return pixels;
}

TEST_F(ResourcesTest, GameDataFilesReachTheirSlots)
{
    const std::string data = game_data_dir();
    // This test loads the real game data instead of the fake folder.
    game->data_dir = data;
    game->load_resources();
    for (GLuint name : slot_names())
        EXPECT_TRUE(is_texture(name));
    // The first and last planet frames and the edges of the broken pieces. Slots 274 and 282 are
    // flat_blue pieces 1 and 9, 283 = 274 + 9 starts flat_green, and 318 is the last piece.
    const std::pair<int, const char*> named[] = {
        {0, "flat_blue_v_0.png"},         {249, "bumpy_green_v_49.png"},
        {274, "broken_flat_blue_1.png"},  {282, "broken_flat_blue_9.png"},
        {283, "broken_flat_green_1.png"}, {318, "broken_bumpy_green_9.png"},
    };
    for (const auto& [slot, file] : named) {
        SCOPED_TRACE(file);
        int w = 0, h = 0, tw = 0, th = 0;
        std::vector<Rgba> want = decode(data + "/images/" + file, &w, &h);
        std::vector<Rgba> got = read_texture(g_textures[slot], &tw, &th);
        EXPECT_EQ(tw, w);
        EXPECT_EQ(th, h);
        // Both sides are RGBA with the top row first, so the upload must match SDL_image's
        // decoding byte for byte.
        EXPECT_TRUE(got == want);
    }
}

}  // namespace
