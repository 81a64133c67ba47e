// Renders the game's screens with two builds of the frame renderer on one
// private X server, started once in a window and once full screen, and
// compares the frames picture by picture: for each frame the number of
// pixels in which some channel differs by more than 2 levels, and the
// largest difference. Frames that differ are kept as PNG images (before,
// after, and the differing pixels in red) beside the rendered frames.
//
//   compare_frames [--allow N] OUT_DIR BEFORE_RENDERER BEFORE_DATA
//                  AFTER_RENDERER AFTER_DATA
//
// Fails when a frame has more than N such pixels (default 16), or when the
// two builds did not draw the same frames.
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "harness/image.h"
#include "harness/temp_dir.h"
#include "harness/xvfb.h"

namespace {

constexpr int k_levels = 2;

bool run_renderer(const std::string& display, const std::string& renderer, const std::string& data,
                  const std::string& out, const char* start)
{
    pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        execl(renderer.c_str(), renderer.c_str(), data.c_str(), out.c_str(), start,
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool read_ppm(const std::string& path, Image* image)
{
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int top = 0;
    file >> magic >> image->width >> image->height >> top;
    file.get();
    if (magic != "P6" || top != 255 || image->width <= 0 || image->height <= 0)
        return false;
    image->rgb.resize(size_t(image->width) * image->height * 3);
    file.read(reinterpret_cast<char*>(image->rgb.data()), long(image->rgb.size()));
    return bool(file);
}

std::vector<std::string> frames_in(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* entry = readdir(d)) {
            std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ppm") == 0)
                names.push_back(name.substr(0, name.size() - 4));
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct Difference {
    int beyond = 0;  // pixels with a channel more than k_levels apart
    int largest = 0;
    Image marked;  // the after frame dimmed, the differing pixels red
};

Difference compare(const Image& before, const Image& after)
{
    Difference d;
    d.marked = after;
    for (size_t i = 0; i < after.rgb.size(); i += 3) {
        int largest = 0;
        for (size_t c = 0; c < 3; ++c)
            largest = std::max(largest, std::abs(int(before.rgb[i + c]) - int(after.rgb[i + c])));
        d.largest = std::max(d.largest, largest);
        uint8_t* p = &d.marked.rgb[i];
        if (largest > k_levels) {
            ++d.beyond;
            p[0] = 255;
            p[1] = p[2] = 0;
        } else {
            for (size_t c = 0; c < 3; ++c)
                p[c] = uint8_t(p[c] / 4);
        }
    }
    return d;
}

}  // namespace

int main(int argc, char** argv)
{
    int allow = 16;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--allow" && i + 1 < argc)
            allow = std::atoi(argv[++i]);
        else
            args.push_back(argv[i]);
    }
    if (args.size() != 5) {
        std::fprintf(stderr,
                     "usage: %s [--allow N] OUT_DIR BEFORE_RENDERER BEFORE_DATA AFTER_RENDERER "
                     "AFTER_DATA\n",
                     argv[0]);
        return 2;
    }
    const std::string out = args[0];
    const struct {
        const char* name;
        std::string renderer, data;
    } builds[2] = {{"before", args[1], args[2]}, {"after", args[3], args[4]}};

    // Full screen at 1920 x 1080: the field between bars at the sides.
    Xvfb xvfb(1920, 1080);
    bool ok = true;
    int compared = 0, differing = 0;
    std::printf("%-44s %-10s %14s %8s\n", "frame", "size", "pixels > 2 lv", "largest");
    for (const char* start : {"window", "full"}) {
        for (const auto& build : builds) {
            const std::string dir = out + "/" + build.name + "/" + start;
            make_dir(out + "/" + build.name);
            make_dir(dir);
            if (!run_renderer(xvfb.display(), build.renderer, build.data, dir, start)) {
                std::fprintf(stderr, "the %s renderer failed (%s)\n", build.name, start);
                return 1;
            }
        }
        const std::string before_dir = out + "/before/" + start;
        const std::string after_dir = out + "/after/" + start;
        const std::vector<std::string> names = frames_in(before_dir);
        if (names != frames_in(after_dir)) {
            std::printf("%s: the two builds drew different frames\n", start);
            ok = false;
            continue;
        }
        make_dir(out + "/differences");
        for (const std::string& name : names) {
            Image before, after;
            if (!read_ppm(before_dir + "/" + name + ".ppm", &before) ||
                !read_ppm(after_dir + "/" + name + ".ppm", &after)) {
                std::printf("%s/%s: unreadable\n", start, name.c_str());
                ok = false;
                continue;
            }
            const std::string label = std::string(start) + "/" + name;
            const std::string size =
                std::to_string(after.width) + "x" + std::to_string(after.height);
            if (before.width != after.width || before.height != after.height) {
                std::printf("%-44s %-10s  sizes differ\n", label.c_str(), size.c_str());
                ok = false;
                continue;
            }
            const Difference d = compare(before, after);
            ++compared;
            std::printf("%-44s %-10s %14d %8d\n", label.c_str(), size.c_str(), d.beyond, d.largest);
            if (d.beyond > 0) {
                ++differing;
                const std::string base = out + "/differences/" + start + "_" + name;
                before.save_png(base + "_before.png");
                after.save_png(base + "_after.png");
                d.marked.save_png(base + "_marked.png");
            }
            if (d.beyond > allow)
                ok = false;
        }
    }
    std::printf("\n%d frames compared, %d with pixels more than %d levels apart (allowed: %d a "
                "frame)\n",
                compared, differing, k_levels, allow);
    std::printf(ok ? "the pictures match\n" : "the pictures differ\n");
    return ok ? 0 : 1;
}
