// The drawing test binaries link with --wrap=IMG_Load: every world they
// build loads the game's 322 generated pictures, and decoding them again
// for each test was most of what those binaries spent. A picture of the
// generated data folder is decoded once per process; every load after that
// gets a fresh copy of the same pixels in the same layout, which the game's
// loader then converts, uploads and frees as ever. Any other file (the
// stand-in folders of the loader's own tests) is decoded every time.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "harness/game_process.h"

extern "C" SDL_Surface* __real_IMG_Load(const char* file);
extern "C" SDL_Surface* __wrap_IMG_Load(const char* file);

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using DecodedPicture = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Only plain colour pictures are kept: a palette or a colour key would need
// more than the masks to copy, and the generated data has neither.
bool plain(const SDL_Surface* surface)
{
    return !surface->format->palette && !(surface->flags & SDL_SRCCOLORKEY);
}

// A new surface of the same size, masks, alpha setting and pixels.
SDL_Surface* copy_of(const SDL_Surface* picture)
{
    const SDL_PixelFormat* format = picture->format;
    SDL_Surface* copy =
        SDL_CreateRGBSurface(SDL_SWSURFACE, picture->w, picture->h, format->BitsPerPixel,
                             format->Rmask, format->Gmask, format->Bmask, format->Amask);
    if (!copy)
        return nullptr;
    SDL_SetAlpha(copy, picture->flags & SDL_SRCALPHA, format->alpha);
    const size_t row = size_t(picture->w) * format->BytesPerPixel;
    for (int y = 0; y < picture->h; ++y)
        std::memcpy(static_cast<Uint8*>(copy->pixels) + y * copy->pitch,
                    static_cast<const Uint8*>(picture->pixels) + y * picture->pitch, row);
    return copy;
}

bool in_game_data(const std::string& path)
{
    const std::string folder = game_data_dir() + "/";
    return path.compare(0, folder.size(), folder) == 0;
}

}  // namespace

extern "C" SDL_Surface* __wrap_IMG_Load(const char* file)
{
    static std::map<std::string, DecodedPicture> decoded;
    if (!file || !in_game_data(file))
        return __real_IMG_Load(file);
    auto found = decoded.find(file);
    if (found == decoded.end()) {
        SDL_Surface* picture = __real_IMG_Load(file);
        if (!picture || !plain(picture))
            return picture;
        found = decoded.emplace(file, DecodedPicture(picture)).first;
    }
    return copy_of(found->second.get());
}
