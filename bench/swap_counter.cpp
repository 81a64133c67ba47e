// Loaded into a game with LD_PRELOAD: counts the frames it shows without
// touching what it draws. Every SDL_GL_SwapBuffers adds one to a 64-bit
// counter at the start of the file that QUORVANE_SWAP_COUNT_FILE names
// (shared memory, so a reader sees it without a system call per frame).
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

using Swap = void (*)();
Swap real_swap = nullptr;
uint64_t* counter = nullptr;

void open_counter()
{
    const char* path = std::getenv("QUORVANE_SWAP_COUNT_FILE");
    if (!path)
        return;
    int fd = open(path, O_RDWR);
    if (fd < 0)
        return;
    void* shared = mmap(nullptr, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (shared != MAP_FAILED)
        counter = static_cast<uint64_t*>(shared);
}

}  // namespace

extern "C" void SDL_GL_SwapBuffers()
{
    if (!real_swap) {
        real_swap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers"));
        open_counter();
    }
    real_swap();
    if (counter)
        __atomic_add_fetch(counter, 1, __ATOMIC_RELAXED);
}
