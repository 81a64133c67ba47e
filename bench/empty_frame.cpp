// The cheapest frame in the game's display mode: clear and swap, nothing
// drawn. The frame-rate benchmark starts it as it starts the game, and its
// frame rate is the baseline of a frame's cost. The mode follows the game's
// rule: its saved options' full-screen flag picks the desktop's size full
// screen, or an 800 x 600 window.
#include <GL/gl.h>
#include <SDL.h>

#include <cstdlib>

#include "options.h"
#include "platform.h"
#include "screen.h"

int main()
{
    Options options;
    options.load(user_dir() + "/options.dat");
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return 1;
    std::atexit(SDL_Quit);
    const SDL_VideoInfo* desktop = SDL_GetVideoInfo();
    Screen::set_gl_attributes();
    Screen screen;
    if (options.fullscreen)
        screen.set_mode(uint32_t(desktop->current_w), uint32_t(desktop->current_h), true);
    else
        screen.set_mode(800, 600, false);
    // Until killed, as the game's loop: drain the events, then a frame.
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapBuffers();
    }
}
