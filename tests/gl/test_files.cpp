/*
 * Builds the image files the drawing tests decode and upload: PNGs of any colour type and bit
 * depth written with libpng, full-quality JPEGs written with libjpeg, and a fake data folder where
 * each image is a 2 x 2 square of a colour unique to its slot. It also makes and reads back raw
 * textures without the game's loader, and finds a line in the game's sources. write_png first
 * gathers every sample into one byte buffer, because the palette and the transparent key are known
 * only after all pixels are seen. Only then does it write the header, the chunks and the rows, in
 * that order.
 */
#include "gl/test_files.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <stdexcept>

#include "harness/game_process.h"

#include "harness/temp_dir.h"

// Set during static initialisation, so the path is fixed before any test runs.
const std::string k_test_font = test_font_path();

bool operator==(const Rgba& x, const Rgba& y)
{
    // All four channels count, alpha included.
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

std::ostream& operator<<(std::ostream& out, const Rgba& c)
{
    // Channels are printed as numbers rather than as the characters a uint8_t would print as.
    return out << '(' << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
               << ')';
}

void write_png(const std::string& path, int width, int height, const std::vector<Rgba>& pixels,
               PngKind kind, int depth)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, where the write struct is freed and the file
    // closed before the failure becomes an exception.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        throw std::runtime_error("libpng failed on " + path);
    }
    png_init_io(png, file);

    static const std::map<PngKind, int> k_color_types = {
        {PngKind::palette, PNG_COLOR_TYPE_PALETTE},       {PngKind::grey, PNG_COLOR_TYPE_GRAY},
        {PngKind::grey_alpha, PNG_COLOR_TYPE_GRAY_ALPHA}, {PngKind::rgb, PNG_COLOR_TYPE_RGB},
        {PngKind::rgba, PNG_COLOR_TYPE_RGB_ALPHA},
    };
    // The colour type comes from the kind through the table above; at() throws on a kind the table
    // lacks.
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), depth, k_color_types.at(kind),
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);

    // One sample at the file's depth: one byte per sample below 8 bits
    // (packed by libpng); at 16 bits the value with a low byte of its own,
    // so that a reader mixing up the two bytes shows.
    const int top = (1 << depth) - 1;
    // The high byte is the 8-bit value and the low byte is that value XOR 0x5A, which never equals
    // the high byte. For example, 0x80 becomes 0x80DA.
    auto wide = [](uint8_t value) { return png_uint_16(value << 8 | (value ^ 0x5A)); };
    std::vector<png_byte> bytes;
    // A 16-bit sample is stored high byte first, as PNG orders them. Below 16 bits the value is
    // scaled to the depth's range: at 2 bits top is 3, and 170 becomes 170 * 3 / 255 = 2. At 8
    // bits the value is unchanged.
    auto sample = [&](uint8_t value) {
        if (depth == 16)
            bytes.insert(bytes.end(), {value, png_byte(wide(value))});
        else
            bytes.push_back(png_byte(value * top / 255));
    };
    std::vector<png_color> colors;
    std::vector<png_byte> alphas;
    // The first fully transparent pixel supplies the colour of the key, if a key is written.
    const Rgba* transparent = nullptr;
    // Stays true only while every pixel is fully opaque or fully transparent.
    bool keyed = true;
    for (const Rgba& p : pixels) {
        if (p.a == 0 && !transparent)
            transparent = &p;
        keyed = keyed && (p.a == 0 || p.a == 255);
        switch (kind) {
        case PngKind::palette: {
            // A linear search for an entry with the same colour and alpha. A new entry is appended
            // when none matches, so indexes follow first appearance: pixels red, blue, red give
            // entries 0 and 1 and indexes 0, 1, 0.
            size_t index = 0;
            while (index < colors.size() &&
                   !(colors[index].red == p.r && colors[index].green == p.g &&
                     colors[index].blue == p.b && alphas[index] == p.a))
                ++index;
            if (index == colors.size()) {
                colors.push_back(png_color{p.r, p.g, p.b});
                alphas.push_back(p.a);
            }
            // One byte per index; below 8 bits libpng packs the indexes into bits as it writes the
            // rows.
            bytes.push_back(png_byte(index));
            break;
        }
        // Grey kinds take the red channel as the grey level.
        case PngKind::grey:
            sample(p.r);
            break;
        case PngKind::grey_alpha:
            sample(p.r);
            sample(p.a);
            break;
        case PngKind::rgb:
            sample(p.r);
            sample(p.g);
            sample(p.b);
            break;
        case PngKind::rgba:
            sample(p.r);
            sample(p.g);
            sample(p.b);
            sample(p.a);
            break;
        }
    }
    if (kind == PngKind::palette) {
        png_set_PLTE(png, info, colors.data(), int(colors.size()));
        // The tRNS chunk is added only when some entry is not fully opaque, so an opaque palette
        // gets none.
        bool translucent = false;
        for (png_byte a : alphas)
            translucent = translucent || a != 255;
        if (translucent)
            png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
    } else if (transparent && keyed && (kind == PngKind::grey || kind == PngKind::rgb)) {
        // The key at the file's own depth, as a decoder compares it.
        auto at_depth = [&](uint8_t value) {
            return depth == 16 ? wide(value) : png_uint_16(value * top / 255);
        };
        // Both the grey field and the three colour fields are filled, and libpng reads the ones
        // that fit the colour type.
        png_color_16 key{};
        key.gray = at_depth(transparent->r);
        key.red = at_depth(transparent->r);
        key.green = at_depth(transparent->g);
        key.blue = at_depth(transparent->b);
        // No alpha array is passed, only the key colour.
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    // Below 8 bits each buffer byte holds one sample, and libpng packs the samples into bits as
    // rows are written.
    if (depth < 8)
        png_set_packing(png);
    // Every row has the same byte count, so a row is the buffer length divided by the height. For
    // 3 x 2 rgb at 8 bits that is 18 / 2 = 9.
    const size_t row = bytes.size() / size_t(height);
    for (int y = 0; y < height; ++y)
        png_write_row(png, &bytes[size_t(y) * row]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

void write_jpeg(const std::string& path, int width, int height, const std::vector<Rgba>& pixels)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path);
    jpeg_compress_struct jpeg;
    jpeg_error_mgr errors;
    // The standard error manager of libjpeg handles failures here, and no exception is thrown.
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, file);
    jpeg.image_width = JDIMENSION(width);
    jpeg.image_height = JDIMENSION(height);
    // Three components, so the alpha of every pixel is dropped.
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_RGB;
    // jpeg_set_defaults bases its choices on in_color_space, so it comes after that is set and
    // before the quality is raised to 100.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, 100, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    // One row buffer, reused for every scanline from the top row down.
    std::vector<JSAMPLE> row(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba& p = pixels[size_t(y) * size_t(width) + size_t(x)];
            row[size_t(x) * 3] = p.r;
            row[size_t(x) * 3 + 1] = p.g;
            row[size_t(x) * 3 + 2] = p.b;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&jpeg, rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    std::fclose(file);
}

std::vector<std::pair<int, std::string>> game_image_files()
{
    // Frames 0 to 49 of the five planet colours fill slots 0 to 249, colour by colour. For
    // example, bumpy_red frame 7 is 3 * 50 + 7 = 157.
    const char* colors[] = {"flat_blue", "flat_green", "bumpy_blue", "bumpy_red", "bumpy_green"};
    std::vector<std::pair<int, std::string>> files;
    for (int c = 0; c < 5; ++c)
        for (int f = 0; f < 50; ++f)
            files.emplace_back(c * 50 + f,
                               std::string(colors[c]) + "_v_" + std::to_string(f) + ".png");
    // Single files at slots 250 to 273 and 319 to 321.
    const std::pair<int, const char*> named[] = {
        {250, "earth_v_0.png"},   {251, "moon_v_0.png"},    {252, "mars_v_0.png"},
        {253, "jupiter_v_0.png"}, {254, "black_ball.png"},  {255, "haze.png"},
        {256, "clouds_v_0.png"},  {257, "path.png"},        {258, "arrow.png"},
        {259, "black_hole.png"},  {260, "white_hole.png"},  {261, "highlight_v_0.png"},
        {262, "ship.png"},        {263, "rocket_0.png"},    {264, "rocket_1.png"},
        {265, "explosion.png"},   {266, "rock.png"},        {267, "star_field.jpg"},
        {268, "star.png"},        {269, "brinmoor.png"},    {270, "hs_selected.png"},
        {271, "alien.png"},       {272, "name_button.png"}, {273, "button_small.png"},
        {319, "mouse.png"},       {320, "mouse_left.png"},  {321, "mouse_right.png"},
    };
    for (const auto& file : named)
        files.emplace_back(file.first, file.second);
    // Nine broken pieces per colour from slot 274 on. Bumpy_blue piece 1 is 274 + 2 * 9 = 292, and
    // bumpy_green piece 9 is 318, giving 322 entries in all.
    for (int c = 0; c < 5; ++c)
        for (int n = 1; n <= 9; ++n)
            files.emplace_back(274 + c * 9 + n - 1, "broken_" + std::string(colors[c]) + "_" +
                                                        std::to_string(n) + ".png");
    return files;
}

// Red steps with slot % 16 and green with slot / 16 % 16, 16 apart from 8 up, and blue sets slots
// below 256 apart from the rest. Colours stay distinct for slots below 512: slot 257 gives (24, 8,
// 192) and slot 1 gives (24, 8, 64).
Rgba slot_color(int slot)
{
    // Far apart in red and green so that a JPEG's small errors cannot
    // turn one slot's colour into another's.
    return Rgba{uint8_t(16 * (slot % 16) + 8), uint8_t(16 * (slot / 16 % 16) + 8),
                uint8_t(slot < 256 ? 64 : 192), 255};
}

void write_fake_game_data(const std::string& dir)
{
    // The folder and its images subfolder are made in that order.
    make_dir(dir);
    make_dir(dir + "/images");
    for (const auto& [slot, name] : game_image_files()) {
        // Four pixels fill the 2 x 2 square.
        std::vector<Rgba> pixels(4, slot_color(slot));
        const std::string path = dir + "/images/" + name;
        // Only the star field is written as a JPEG, to match its .jpg name; every other file is an
        // 8-bit RGBA PNG.
        if (name == "star_field.jpg")
            write_jpeg(path, 2, 2, pixels);
        else
            write_png(path, 2, 2, pixels, PngKind::rgba);
    }
    // The test font is copied in under the name the game loads its font from.
    write_file(dir + "/kzw.ttf", read_file(k_test_font));
}

GLuint make_texture(int width, int height, const std::vector<Rgba>& pixels)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The rows are read tightly packed. The alignment then goes back to 4, OpenGL's default, so
    // later uploads get the default.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Linear filters that need no mipmap levels, so the single level is enough.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return name;
}

std::vector<Rgba> read_texture(GLuint name, int* width, int* height)
{
    glBindTexture(GL_TEXTURE_2D, name);
    GLint w = 0, h = 0;
    // The size comes from level 0, so the caller does not need to know it.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    std::vector<Rgba> texels(size_t(w) * size_t(h));
    // Rows are written tightly into the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    *width = w;
    *height = h;
    return texels;
}

bool is_texture(GLuint name)
{
    return glIsTexture(name) == GL_TRUE;
}

int source_line(const std::string& file, const std::string& text)
{
    // When the file cannot be opened, getline fails at once and the result is 0.
    std::ifstream in(std::string(QUORVANE_SOURCE_DIR) + "/src/" + file);
    std::string line;
    // Lines are numbered from 1, and the first line that contains the text wins.
    for (int number = 1; std::getline(in, line); ++number)
        if (line.find(text) != std::string::npos)
            return number;
    return 0;
}
