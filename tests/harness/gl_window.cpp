/*
 * Sets up an OpenGL window through the game's own Screen on a private Xvfb, so drawing tests can
 * render with the game's projection and read the back buffer as a top-row-first Image. The
 * constructor points the process at that server before the media layer starts, and the file-scope
 * g_open_window lets the static reset_open_window find whichever window is open. shared() keeps
 * one window per process, and the destructor uses the creating pid so a forked child leaves the
 * parent's server running.
 */
#include "harness/gl_window.h"

#include "harness/window_mapping.h"

#include <GL/gl.h>
#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// The media layer has one window per process.
GlWindow* g_open_window = nullptr;

}  // namespace

GlWindow::GlWindow(int width, int height, bool fullscreen) : owner_(getpid())
{
    // A fullscreen window gets a server of exactly its size; a windowed one sits on a 1280x1024
    // screen.
    xvfb_ = std::make_unique<Xvfb>(fullscreen ? width : 1280, fullscreen ? height : 1024);
    // DISPLAY must name the private server before SDL_Init, which connects to the display it
    // names.
    setenv("DISPLAY", xvfb_->display().c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // The last argument 0 keeps any value already in the environment.
    setenv("LP_NUM_THREADS", "2", 0);
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
    Screen::set_gl_attributes();
    screen_.set_mode(uint32_t(width), uint32_t(height), fullscreen);
    g_open_window = this;
}

GlWindow::~GlWindow()
{
    // A forked child that exits must leave its parent's window and server
    // alone: they share the X connection.
    if (g_open_window == this)
        g_open_window = nullptr;
    // Only the process that made the window shuts the media layer down; a child drops its pointer
    // to the Xvfb without destroying it.
    if (getpid() == owner_)
        SDL_Quit();
    else
        xvfb_.release();
}

void GlWindow::clear()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlWindow::reset_drawing_state()
{
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1, 1, 1, 1);
}

Image GlWindow::read_pixels() const
{
    Image image;
    image.width = int(screen_.width);
    image.height = int(screen_.height);
    std::vector<uint8_t> bottom_up(size_t(image.width) * image.height * 3);
    // Alignment 1 keeps rows packed at width * 3 bytes: a width of 801 gives 2403-byte rows, not
    // rows padded to 2404.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, bottom_up.data());
    image.rgb.resize(bottom_up.size());
    size_t row = size_t(image.width) * 3;
    // OpenGL hands rows back bottom row first, so row y takes buffer row height - 1 - y: at height
    // 600, row 0 is buffer row 599.
    for (int y = 0; y < image.height; ++y)
        std::copy(bottom_up.begin() + long(row * (image.height - 1 - y)),
                  bottom_up.begin() + long(row * (image.height - y)),
                  image.rgb.begin() + long(row * y));
    return image;
}

void GlWindow::world_to_pixel(const Vec2& world, int* x, int* y) const
{
    world_to_window_pixel(int(screen_.width), int(screen_.height), world, x, y);
}

PixelBox GlWindow::pixel_box(const Vec2& lo, const Vec2& hi) const
{
    PixelBox box;
    // hi.y gives y0 and lo.y gives y1, so the box comes out ordered only when the mapping puts
    // larger world y on smaller pixel rows.
    world_to_pixel(Vec2{lo.x, hi.y}, &box.x0, &box.y0);
    world_to_pixel(Vec2{hi.x, lo.y}, &box.x1, &box.y1);
    return box;
}

void GlWindow::reset_open_window()
{
    if (!g_open_window)
        return;
    // The clear colour is set first so that clear() fills the buffer with it.
    glClearColor(0.02f, 0, 0.02f, 1);
    g_open_window->clear();
    glBindTexture(GL_TEXTURE_2D, 0);
    reset_drawing_state();
}

GlWindow& GlWindow::shared()
{
    // The first call builds the window and the static keeps it until the process exits.
    static GlWindow window;
    return window;
}
