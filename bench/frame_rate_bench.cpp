// Frames per second of the real game under Xvfb with software OpenGL, in the
// main menu and in a game in play, at 800 x 600 in a window and at 1920 x 1080
// full screen, on all cores and on two (cores 0 and 1, two rendering
// threads). Beside each figure stands the frame rate of a program that only
// clears and swaps in the same mode, measured in the same run, and the
// ratio: what one frame of the game costs in empty frames.
//
// Frames are counted by a preloaded library that wraps SDL_GL_SwapBuffers,
// so what the game draws is not changed. Several builds can be measured in
// one run (say the build before a change and the one after): each is a
// build folder that holds the game binary `quorvane` and its `data`.
//
//   frame_rate_bench [--seconds S] [--rounds N] [--only window|full|all|2]
//                    [LABEL=BUILD_DIR ...]
//
// Without a build folder it measures the build it belongs to. Each round
// measures every case once, the builds one after the other; with several
// rounds the median is shown.
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "e2e/menu_road.h"
#include "harness/game_process.h"
#include "harness/temp_dir.h"
#include "harness/wait.h"
#include "harness/x_client.h"
#include "harness/xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;

void pause_for(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

struct Build {
    std::string label;
    std::string binary;
    std::string data;
};

struct DisplayCase {
    const char* word;  // for --only
    const char* name;
    int width;
    int height;
    bool fullscreen;
};

const DisplayCase k_displays[] = {
    {"window", "800x600 window", 1024, 768, false},
    {"full", "1920x1080 full screen", 1920, 1080, true},
};

struct CoreCase {
    const char* name;
    bool two;
};

const CoreCase k_cores[] = {{"all", false}, {"2", true}};

// Whether --only keeps the case: with none of the words of its kind given,
// every case of that kind is kept.
bool kept(const std::vector<std::string>& only, const char* word, const char* kind_a,
          const char* kind_b)
{
    bool any_of_kind = false;
    for (const std::string& w : only) {
        if (w == word)
            return true;
        any_of_kind = any_of_kind || w == kind_a || w == kind_b;
    }
    return !any_of_kind;
}

// The 64-bit frame counter that the preloaded library adds to.
class SwapCounter {
public:
    SwapCounter()
    {
        write_file(path(), std::string(8, '\0'));
        int fd = open(path().c_str(), O_RDWR);
        void* shared = mmap(nullptr, 8, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        if (shared == MAP_FAILED)
            throw std::runtime_error("cannot map the frame counter");
        count_ = static_cast<uint64_t*>(shared);
    }
    ~SwapCounter() { munmap(count_, 8); }
    SwapCounter(const SwapCounter&) = delete;
    SwapCounter& operator=(const SwapCounter&) = delete;

    std::string path() const { return dir_.file("swaps"); }
    uint64_t count() const { return __atomic_load_n(count_, __ATOMIC_RELAXED); }
    bool wait_for_frames() const
    {
        return wait_until("the game's first frame", [this] { return count() > 0; });
    }

private:
    TempDir dir_;
    uint64_t* count_ = nullptr;
};

// The processor time a process has used, all its threads together.
double cpu_seconds(pid_t pid)
{
    std::istringstream stat(read_file("/proc/" + std::to_string(pid) + "/stat"));
    std::string field;
    // The name in parentheses holds no blank here; utime and stime are the
    // 14th and 15th fields.
    for (int i = 0; i < 13; ++i)
        stat >> field;
    double user = 0, system = 0;
    stat >> user >> system;
    return (user + system) / double(sysconf(_SC_CLK_TCK));
}

// The frame rate over a span, and the processor time of a frame.
struct Rate {
    double fps = 0;
    double cpu_ms = 0;
};

// One program (the game or the empty frame) in the game's way: its own
// home with the saved options of the display case, the data linked as
// ./data, the frame counter preloaded, and on two cores pinned to 0 and 1.
class Run {
public:
    Run(const Xvfb& xvfb, const std::string& binary, const std::string& data,
        const DisplayCase& display, const CoreCase& cores)
    {
        // Full screen or window; no music or effects; no instructions first.
        write_saved_options(home_.path(), display.fullscreen ? "1\n0\n0\n0\n" : "0\n0\n0\n0\n");
        if (symlink(data.c_str(), (work_.path() + "/data").c_str()) != 0)
            throw std::runtime_error("cannot link the data of " + binary);
        GameLaunch launch{xvfb.display(), home_.path(), work_.path(), {}, binary};
        launch.paced = false;  // the frame rate is what is measured
        launch.env["LD_PRELOAD"] = QUORVANE_SWAP_COUNTER;
        launch.env["QUORVANE_SWAP_COUNT_FILE"] = counter_.path();
        launch.env["LP_NUM_THREADS"] = cores.two ? "2" : "";  // "" leaves llvmpipe's own choice
        cpu_set_t saved;
        sched_getaffinity(0, sizeof saved, &saved);
        if (cores.two) {
            cpu_set_t two;
            CPU_ZERO(&two);
            CPU_SET(0, &two);
            CPU_SET(1, &two);
            sched_setaffinity(0, sizeof two, &two);  // the child inherits it
        }
        process_ = std::make_unique<GameProcess>(launch);
        sched_setaffinity(0, sizeof saved, &saved);
    }

    const SwapCounter& counter() const { return counter_; }
    bool running() { return process_->running(); }

    // Over the next `seconds`.
    Rate rate(double seconds) const
    {
        const uint64_t c0 = counter_.count();
        const double cpu0 = cpu_seconds(process_->pid());
        const auto t0 = Clock::now();
        pause_for(seconds);
        const uint64_t c1 = counter_.count();
        const double cpu1 = cpu_seconds(process_->pid());
        const double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
        Rate rate;
        rate.fps = double(c1 - c0) / elapsed;
        rate.cpu_ms = c1 > c0 ? 1000 * (cpu1 - cpu0) / double(c1 - c0) : 0;
        return rate;
    }

private:
    TempDir home_, work_;
    SwapCounter counter_;
    std::unique_ptr<GameProcess> process_;
};

struct GameRates {
    Rate menu;
    Rate play;
};

// The title skipped, the menu standing with the pointer on nothing that
// lights, then a Normal game once its track has unrolled.
GameRates measure_game(const Xvfb& xvfb, const Build& build, const DisplayCase& display,
                       const CoreCase& cores, double seconds)
{
    Run run(xvfb, build.binary, build.data, display, cores);
    XClient x(xvfb.display());
    if (!x.wait_for_window("Quorvane") || !run.counter().wait_for_frames())
        throw std::runtime_error(build.label + ": the game shows no frames");
    if (!enter_the_menu(x))
        throw std::runtime_error(build.label + ": the menu did not take input");
    GameRates rates;
    rates.menu = run.rate(seconds);

    x.click_world(k_normal_planet, 1);  // a one-second zoom, then the game
    x.move_to_world(Vec2{0.67f, 0.3f});
    auto score_shown = [&x](const Image& image) {
        return x.count(image, Vec2{0.015f, 0.015f}, Vec2{0.1f, 0.09f}, magenta) > 0;
    };
    if (!x.wait_for_screen("the score", score_shown))
        throw std::runtime_error(build.label + ": the game did not start");
    pause_for(2.5);  // past the two-second intro in which the track unrolls
    rates.play = run.rate(seconds);
    if (!run.running())
        throw std::runtime_error(build.label + ": the game ended");
    return rates;
}

Rate measure_empty(const Xvfb& xvfb, const DisplayCase& display, const CoreCase& cores,
                   double seconds)
{
    Run run(xvfb, QUORVANE_EMPTY_FRAME, game_data_dir(), display, cores);
    if (!run.counter().wait_for_frames())
        throw std::runtime_error("the empty frame shows no frames");
    pause_for(0.5);
    return run.rate(seconds);
}

// The median of the frame rates, and of the processor times.
Rate median(const std::vector<Rate>& rates)
{
    std::vector<double> fps, cpu;
    for (const Rate& r : rates) {
        fps.push_back(r.fps);
        cpu.push_back(r.cpu_ms);
    }
    auto middle = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    };
    return Rate{middle(fps), middle(cpu)};
}

// The load averages over 1, 5 and 15 minutes.
std::string load_average()
{
    std::istringstream text(read_file("/proc/loadavg"));
    std::string one, five, fifteen;
    text >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

struct Key {
    int cores;
    int display;
    bool operator<(const Key& o) const
    {
        return cores != o.cores ? cores < o.cores : display < o.display;
    }
};

struct Samples {
    std::vector<Rate> empty;
    std::vector<std::vector<Rate>> menu, play;  // by build
};

void print_table(const std::vector<Build>& builds, std::map<Key, Samples>& results)
{
    std::printf("\nfps: frames per second; x empty: the frame's time in empty frames; cpu: "
                "processor time a frame, all threads, in ms\n");
    std::printf("%-6s %-22s %-5s %14s", "scene", "display", "cores", "empty fps cpu");
    for (const Build& build : builds)
        std::printf(" | %-26s", (build.label + ": fps  x empty  cpu").c_str());
    std::printf("\n");
    for (const char* scene : {"menu", "play"}) {
        for (int d = 0; d < 2; ++d)
            for (int c = 0; c < 2; ++c) {
                if (!results.count(Key{c, d}))
                    continue;
                Samples& s = results[Key{c, d}];
                const Rate empty = median(s.empty);
                std::printf("%-6s %-22s %-5s %9.0f %4.2f", scene, k_displays[d].name,
                            k_cores[c].name, empty.fps, empty.cpu_ms);
                for (size_t b = 0; b < builds.size(); ++b) {
                    const Rate r = median(scene[0] == 'm' ? s.menu[b] : s.play[b]);
                    std::printf(" | %*.1f %8.2f %5.2f", int(builds[b].label.size()) + 6, r.fps,
                                empty.fps / r.fps, r.cpu_ms);
                }
                std::printf("\n");
            }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    double seconds = 3;
    int rounds = 1;
    std::vector<std::string> only;  // display and core cases to keep
    std::vector<Build> builds;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (arg == "--only" && i + 1 < argc) {
            only.push_back(argv[++i]);
        } else if (arg == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (arg.find('=') != std::string::npos) {
            const std::string label = arg.substr(0, arg.find('='));
            char* dir = realpath(arg.substr(arg.find('=') + 1).c_str(), nullptr);
            if (!dir) {
                std::fprintf(stderr, "no build folder %s\n", arg.c_str());
                return 2;
            }
            builds.push_back(
                Build{label, std::string(dir) + "/quorvane", std::string(dir) + "/data"});
            std::free(dir);
        } else {
            std::fprintf(stderr,
                         "usage: %s [--seconds S] [--rounds N] [--only window|full|all|2] "
                         "[LABEL=BUILD_DIR ...]\n",
                         argv[0]);
            return 2;
        }
    }
    if (builds.empty())
        builds.push_back(Build{"this build", QUORVANE_GAME_BINARY, game_data_dir()});

    std::printf("Frame rates under Xvfb with llvmpipe, %g s a figure, %d round(s), %ld cores\n",
                seconds, rounds, sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("load average before: %s\n", load_average().c_str());
    std::fflush(stdout);
    std::map<Key, Samples> results;
    try {
        for (int round = 0; round < rounds; ++round)
            for (int d = 0; d < 2; ++d) {
                if (!kept(only, k_displays[d].word, "window", "full"))
                    continue;
                Xvfb xvfb(k_displays[d].width, k_displays[d].height);
                for (int c = 0; c < 2; ++c) {
                    if (!kept(only, k_cores[c].name, "all", "2"))
                        continue;
                    Samples& s = results[Key{c, d}];
                    s.menu.resize(builds.size());
                    s.play.resize(builds.size());
                    s.empty.push_back(measure_empty(xvfb, k_displays[d], k_cores[c], seconds));
                    std::printf("round %d, %s, %s cores: empty %.0f", round + 1, k_displays[d].name,
                                k_cores[c].name, s.empty.back().fps);
                    for (size_t b = 0; b < builds.size(); ++b) {
                        GameRates rates =
                            measure_game(xvfb, builds[b], k_displays[d], k_cores[c], seconds);
                        s.menu[b].push_back(rates.menu);
                        s.play[b].push_back(rates.play);
                        std::printf(", %s menu %.1f play %.1f", builds[b].label.c_str(),
                                    rates.menu.fps, rates.play.fps);
                    }
                    std::printf("\n");
                    std::fflush(stdout);
                }
            }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frame_rate_bench: %s\n", e.what());
        return 1;
    }
    print_table(builds, results);
    std::printf("\nload average after: %s\n", load_average().c_str());
    return 0;
}
