// Writes the game's whole data directory (but the font, which
// tools/make_font.py derives): every image, the sounds and the music.
// Usage: datagen DATA_DIR
#include <dirent.h>
#include <sys/stat.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <string>

#include "jobs.h"
#include "parallel.h"

namespace {

// The regular files in a folder.
std::size_t files_in(const std::string& folder)
{
    std::size_t count = 0;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (entry->d_type == DT_REG)
                ++count;
        closedir(dir);
    }
    return count;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::string data = argv[1];
    const std::string images = data + "/images/";
    mkdir(data.c_str(), 0755);
    mkdir(images.c_str(), 0755);

    // The longest jobs go first so that the cores stay busy to the end.
    Jobs jobs;
    add_music_jobs(jobs, data);
    add_space_jobs(jobs, images);
    add_planet_jobs(jobs, images);
    add_craft_jobs(jobs, images);
    add_burst_jobs(jobs, images);
    add_ball_jobs(jobs, images);
    add_track_jobs(jobs, images);
    add_ui_jobs(jobs, images);
    add_sound_jobs(jobs, data);
    try {
        run_tasks(jobs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "datagen: %s\n", error.what());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A job may write several files.
    std::printf("datagen: %zu files in %.1f s on %d threads\n", files_in(data) + files_in(images),
                seconds, pool_size());
    return 0;
}
