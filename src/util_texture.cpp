#include "util_texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "log.h"

static const char k_log_unit[] = "src/util";

GLuint* g_textures = nullptr;

const char* const k_ball_color_names[BALL_COLOR_COUNT] = {"flat_blue", "flat_green", "bumpy_blue",
                                                          "bumpy_red", "bumpy_green"};

namespace {

// The byte order OpenGL reads: red first, then green, blue (and alpha).
bool has_gl_byte_order(const SDL_PixelFormat* format, bool rgb)
{
    const unsigned bytes = rgb ? 3 : 4;
    if (format->BytesPerPixel != bytes || format->palette)
        return false;
    const uint8_t* probe;
    uint32_t pixel = SDL_MapRGBA(const_cast<SDL_PixelFormat*>(format), 1, 2, 3, 4);
    probe = reinterpret_cast<const uint8_t*>(&pixel);
    // Only little-endian machines are built for.
    return probe[0] == 1 && probe[1] == 2 && probe[2] == 3 && (rgb || probe[3] == 4);
}

// An image in the layout its slot needs, converting palette, grey, RGB or
// RGBA images of the other kind instead of uploading garbage.
SDL_Surface* in_gl_layout(SDL_Surface* image, bool rgb)
{
    if (has_gl_byte_order(image->format, rgb))
        return image;
    SDL_PixelFormat format{};
    format.BitsPerPixel = rgb ? 24 : 32;
    format.BytesPerPixel = rgb ? 3 : 4;
    format.Rmask = 0x000000FF;
    format.Gmask = 0x0000FF00;
    format.Bmask = 0x00FF0000;
    format.Amask = rgb ? 0 : 0xFF000000;
    format.Rshift = 0;
    format.Gshift = 8;
    format.Bshift = 16;
    format.Ashift = rgb ? 0 : 24;
    format.alpha = 255;
    // Keep the image's own alpha when converting, not a blend with black.
    SDL_SetAlpha(image, 0, 255);
    SDL_Surface* converted = SDL_ConvertSurface(image, &format, SDL_SWSURFACE);
    SDL_FreeSurface(image);
    return converted;
}

}  // namespace

void load_texture(GLuint* out, const std::string& path, bool rgb)
{
    SDL_Surface* image = IMG_Load(path.c_str());
    if (image)
        image = in_gl_layout(image, rgb);
    if (!image)
        LOG_FATAL("Could not load texture " + path + ": " + SDL_GetError());

    glGenTextures(1, out);
    glBindTexture(GL_TEXTURE_2D, *out);
    SDL_LockSurface(image);
    const GLenum format = rgb ? GL_RGB : GL_RGBA;
    const int row_bytes = image->w * (rgb ? 3 : 4);
    if (image->pitch == row_bytes || (image->pitch % 4 == 0 && image->pitch - row_bytes < 4)) {
        // Rows padded to 4 bytes are what the default unpack alignment reads.
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), image->w, image->h, 0, format,
                     GL_UNSIGNED_BYTE, image->pixels);
    } else {
        std::vector<uint8_t> rows(size_t(row_bytes) * size_t(image->h));
        for (int y = 0; y < image->h; ++y) {
            const uint8_t* from = static_cast<const uint8_t*>(image->pixels) + y * image->pitch;
            std::copy(from, from + row_bytes, rows.begin() + long(y) * row_bytes);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), image->w, image->h, 0, format,
                     GL_UNSIGNED_BYTE, rows.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
    SDL_UnlockSurface(image);
    SDL_FreeSurface(image);

    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}
