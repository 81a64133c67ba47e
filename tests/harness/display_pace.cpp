// Loaded into the game under test with LD_PRELOAD: its frames are shown at
// the pace of a 60 Hz display with vertical sync, as on a player's desktop.
// Xvfb has no refresh, so without it every game under test draws as fast as
// it can and takes a whole core while the test only waits for a picture.
#include <dlfcn.h>
#include <time.h>

#include <cstdint>

namespace {

using Swap = void (*)();

constexpr int64_t k_refresh_ns = 1000000000 / 60;

int64_t now_ns()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}  // namespace

extern "C" void SDL_GL_SwapBuffers()
{
    static const Swap real_swap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers"));
    static const int64_t first_refresh = now_ns();
    real_swap();
    // Like a swap that waits for the vertical blank: until the next refresh
    // of a clock that ticks on, whatever the frame cost.
    const int64_t next =
        first_refresh + ((now_ns() - first_refresh) / k_refresh_ns + 1) * k_refresh_ns;
    const timespec until{time_t(next / 1000000000), long(next % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
    }
}
