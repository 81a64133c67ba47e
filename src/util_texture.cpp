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

// Colour masks that the blitter can trust: all three set, inside the pixel,
// none sharing a bit.
bool masks_fit(const SDL_PixelFormat* format)
{
    const Uint64 pixel_bits = (Uint64(1) << format->BitsPerPixel) - 1;
    const Uint32 masks[4] = {format->Rmask, format->Gmask, format->Bmask, format->Amask};
    Uint64 seen = 0;
    for (int i = 0; i < 4; ++i) {
        if ((i < 3 && !masks[i]) || (masks[i] & ~pixel_bits) || (masks[i] & seen))
            return false;
        seen |= masks[i];
    }
    return true;
}

// A grey PNG with a transparent level comes out of the decoder as two bytes
// a pixel, grey then alpha, under the masks of a colour image.
bool is_grey_alpha(const SDL_PixelFormat* format)
{
    return !format->palette && format->BytesPerPixel == 2 && !masks_fit(format);
}

// The decoder keys a 16-bit colour PNG's transparent colour by the low bytes
// of its samples, but keeps their high bytes: the key cannot be trusted.
bool is_keyed_wide_color_png(const std::string& path)
{
    Uint8 head[26] = {};
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file)
        return false;
    const bool read = SDL_RWread(file, head, 1, sizeof head) == int(sizeof head);
    SDL_RWclose(file);
    static const Uint8 k_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Bytes 24 and 25, in the header chunk after the signature: bit depth,
    // colour type (2 is colour without alpha).
    return read && std::equal(k_signature, k_signature + 8, head) && head[24] == 16 &&
           head[25] == 2;
}

// Grey then alpha, one byte each, into the slot's layout.
void copy_grey_alpha(const SDL_Surface* from, SDL_Surface* to, bool rgb)
{
    for (int y = 0; y < from->h; ++y) {
        const Uint8* in = static_cast<const Uint8*>(from->pixels) + y * from->pitch;
        Uint8* out = static_cast<Uint8*>(to->pixels) + y * to->pitch;
        for (int x = 0; x < from->w; ++x, in += 2) {
            *out++ = in[0];
            *out++ = in[0];
            *out++ = in[0];
            if (!rgb)
                *out++ = in[1];
        }
    }
}

// The image in the layout its slot needs. Palette, grey and other byte
// orders are converted instead of being uploaded as garbage. Takes the
// image over; null, with the media layer's error set, when the image's
// layout cannot be told or converted.
SDL_Surface* in_gl_layout(SDL_Surface* image, bool rgb, const std::string& path)
{
    const GlLayout layout = gl_layout(rgb);
    const SDL_PixelFormat* format = image->format;
    // A slot without alpha keeps the colour of keyed pixels.
    if (rgb)
        SDL_SetColorKey(image, 0, 0);
    const bool keyed = (image->flags & SDL_SRCCOLORKEY) != 0;
    if (has_layout(format, layout) && !keyed)
        return image;
    const bool grey_alpha = is_grey_alpha(format);
    const char* problem = nullptr;
    if (!format->palette && !grey_alpha && !masks_fit(format))
        problem = "Unsupported pixel layout";
    else if (!format->palette && !grey_alpha && keyed && is_keyed_wide_color_png(path))
        problem = "Unsupported 16-bit image with a transparent colour";
    if (problem) {
        SDL_FreeSurface(image);
        SDL_SetError("%s", problem);
        return nullptr;
    }

    SDL_Surface* converted = SDL_CreateRGBSurface(SDL_SWSURFACE, image->w, image->h, layout.bits,
                                                  layout.r, layout.g, layout.b, layout.a);
    if (converted && grey_alpha) {
        SDL_LockSurface(image);
        copy_grey_alpha(image, converted, rgb);
        SDL_UnlockSurface(image);
    } else if (converted) {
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
        image = in_gl_layout(image, rgb, path);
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
