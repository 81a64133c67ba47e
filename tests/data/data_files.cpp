/*
 * Lists the files of the texture table with the size and type each must have, and builds paths
 * under the game's data directory. `read_png` takes bit depth, colour type and interlace straight
 * from the PNG header bytes. It then decodes the pixels with libpng's simplified API into RGBA.
 * Any failure returns a `Png` whose width is 0.
 */
#include "data_files.h"

#include <png.h>

#include "harness/game_process.h"
#include "harness/temp_dir.h"

namespace {

const char* const k_kinds[] = {"flat_blue", "flat_green", "bumpy_blue", "bumpy_red", "bumpy_green"};

}  // namespace

// Slot order: 5 kinds × 50 frames = 250, then 24 singles, then 5 kinds × 9 broken pieces = 45,
// then 3 pointers, for 322 in all.
std::vector<TableImage> table_images()
{
    std::vector<TableImage> images;
    for (const char* kind : k_kinds)
        for (int f = 0; f < 50; ++f)
            images.push_back(
                {std::string(kind) + "_v_" + std::to_string(f) + ".png", 128, 128, false});
    const TableImage singles[] = {
        {"earth_v_0.png", 1024, 1024, false},  {"moon_v_0.png", 1024, 1024, false},
        {"mars_v_0.png", 1024, 1024, false},   {"jupiter_v_0.png", 1024, 1024, false},
        {"black_ball.png", 1024, 1024, false}, {"haze.png", 1024, 1024, false},
        {"clouds_v_0.png", 1024, 1024, false}, {"path.png", 128, 64, false},
        {"arrow.png", 128, 64, false},         {"black_hole.png", 256, 256, false},
        {"white_hole.png", 256, 256, false},   {"highlight_v_0.png", 128, 128, false},
        {"ship.png", 256, 256, false},         {"rocket_0.png", 128, 128, false},
        {"rocket_1.png", 128, 128, false},     {"explosion.png", 256, 256, false},
        {"rock.png", 1024, 1024, false},       {"star_field.jpg", 2048, 1024, true},
        {"star.png", 128, 128, false},         {"brinmoor.png", 512, 512, false},
        {"hs_selected.png", 512, 64, false},   {"alien.png", 512, 512, false},
        {"name_button.png", 256, 64, false},   {"button_small.png", 64, 64, false},
    };
    images.insert(images.end(), std::begin(singles), std::end(singles));
    for (const char* kind : k_kinds)
        for (int n = 1; n <= 9; ++n)
            images.push_back({"broken_" + std::string(kind) + "_" + std::to_string(n) + ".png", 256,
                              256, false});
    images.push_back({"mouse.png", 128, 128, false});
    images.push_back({"mouse_left.png", 128, 128, false});
    images.push_back({"mouse_right.png", 128, 128, false});
    return images;
}

std::string data_path(const std::string& name)
{
    return game_data_dir() + "/" + name;
}

std::string image_path(const std::string& name)
{
    return game_data_dir() + "/images/" + name;
}

Png read_png(const std::string& path)
{
    Png out;
    // A missing file becomes an empty string, which fails the size check below and gives width 0.
    const std::string bytes = file_exists(path) ? read_file(path) : std::string();
    // The header fields straight from the IHDR chunk, which must come first.
    if (bytes.size() < 33 || bytes.compare(12, 4, "IHDR") != 0)
        return out;
    auto byte = [&](size_t i) { return unsigned(uint8_t(bytes[i])); };
    // After the 8-byte signature come a 4-byte length and the "IHDR" type at 12. Width and height
    // fill 16..23, so bit depth is at 24, colour type at 25 and interlace at 28; 33 covers the
    // chunk through its CRC.
    out.bit_depth = int(byte(24));
    out.color_type = int(byte(25));
    out.interlace = int(byte(28));
    // The pixels as straight RGBA whatever the file holds, so checks can run.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return out;
    // Set after the header is read, so the file's own format is known first and `finish` converts
    // it to RGBA.
    image.format = PNG_FORMAT_RGBA;
    // `PNG_IMAGE_SIZE` depends on `format`, so this line must follow the format being set.
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A stride of 0 asks libpng for packed rows with the top row first, as `Png::at` assumes.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return out;
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgba = std::move(pixels);
    return out;
}
