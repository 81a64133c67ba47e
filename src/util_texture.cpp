#include "util_texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "log.h"

static const char k_log_unit[] = "src/util";

GLuint* g_textures = nullptr;

const char* const k_ball_color_names[BALL_COLOR_COUNT] = {"flat_blue", "flat_green", "bumpy_blue",
                                                          "bumpy_red", "bumpy_green"};

namespace {

// The channel masks of the bytes OpenGL reads: red first, then green, blue
// (and alpha).
struct GlLayout {
    int bits;
    Uint32 r, g, b, a;
};

GlLayout gl_layout(bool rgb)
{
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    if (rgb)
        return GlLayout{24, 0xFF0000, 0x00FF00, 0x0000FF, 0};
    return GlLayout{32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
#else
    if (rgb)
        return GlLayout{24, 0x0000FF, 0x00FF00, 0xFF0000, 0};
    return GlLayout{32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
#endif
}

bool has_layout(const SDL_PixelFormat* format, const GlLayout& layout)
{
    return !format->palette && format->BitsPerPixel == layout.bits && format->Rmask == layout.r &&
           format->Gmask == layout.g && format->Bmask == layout.b && format->Amask == layout.a;
}

// The image in the layout its slot needs. Palette, grey and other byte
// orders are converted instead of being uploaded as garbage; null when the
// conversion fails. Takes the image over.
SDL_Surface* in_gl_layout(SDL_Surface* image, bool rgb)
{
    const GlLayout layout = gl_layout(rgb);
    if (has_layout(image->format, layout))
        return image;
    SDL_Surface* converted = SDL_CreateRGBSurface(SDL_SWSURFACE, image->w, image->h, layout.bits,
                                                  layout.r, layout.g, layout.b, layout.a);
    if (converted) {
        // Copy the image's own alpha (or opaque) instead of blending it onto
        // the empty surface; a colour key still leaves its pixels clear.
        SDL_SetAlpha(image, 0, SDL_ALPHA_OPAQUE);
        if (SDL_BlitSurface(image, nullptr, converted, nullptr) < 0) {
            SDL_FreeSurface(converted);
            converted = nullptr;
        }
    }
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
    if (image->pitch == (row_bytes + 3) / 4 * 4) {
        // Rows padded to 4 bytes are what the default unpack alignment reads.
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), image->w, image->h, 0, format,
                     GL_UNSIGNED_BYTE, image->pixels);
    } else {
        std::vector<Uint8> rows(size_t(row_bytes) * size_t(image->h));
        for (int y = 0; y < image->h; ++y) {
            const Uint8* from = static_cast<const Uint8*>(image->pixels) + y * image->pitch;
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
