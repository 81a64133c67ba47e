/*
 * Defines SDL_GetTicks in the test binary so it takes the place of the library's; while a
 * HeldClock lives, it returns the held ticks.
 */
#include "harness/held_clock.h"

#include <dlfcn.h>

namespace {

bool g_clock_held = false;
Uint32 g_held_ticks = 0;

}  // namespace

extern "C" Uint32 SDL_GetTicks(void)
{
    if (g_clock_held)
        return g_held_ticks;
    // RTLD_NEXT finds the library's own SDL_GetTicks, looked up once.
    static auto* const running = reinterpret_cast<Uint32 (*)()>(dlsym(RTLD_NEXT, "SDL_GetTicks"));
    return running();
}

HeldClock::HeldClock(Uint32 ticks)
{
    g_held_ticks = ticks;
    g_clock_held = true;
}

HeldClock::~HeldClock()
{
    g_clock_held = false;
}
