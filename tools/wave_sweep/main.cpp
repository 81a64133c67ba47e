// Finds which WAVE headers the mixer loads, refuses, or crashes on, and
// whether the game's check (wave_format_problem) refuses exactly the
// crashes. Every file is loaded and played in a process of its own, the way
// the game opens its device; where the outcome changes between two values
// of a field the boundary is found exactly, and both sides of it are loaded
// again under valgrind's memcheck, as is every file that loads but that the
// check refuses.
//
//   wave_sweep [--jobs N] [--no-valgrind] [--verbose] [--family TEXT]
//       the sweep (of the families whose name holds TEXT); --verbose lists
//       every file loaded under memcheck
//   wave_sweep --load SPEC [--play]
//       loads (and plays) one file, given as key=value pairs
// Both take --device RATE,FORMAT,CHANNELS (e.g. 44100,0x0008,6) to open the
// device in another format than the game's 22050,0x8010,2.
//
// Exits 1 when the check lets a crash through or refuses a file that loads.
#include <SDL.h>
#include <SDL_mixer.h>
#include <signal.h>
#include <unistd.h>
#include <valgrind/memcheck.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio_wave.h"
#include "runner.h"
#include "wave_layout.h"

namespace {

// The device the game opens, unless --device names another.
MixerFormat g_device{22050, AUDIO_S16LSB, 2};

std::string device_text(const MixerFormat& device)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d,0x%04x,%d", device.rate, device.format, device.channels);
    return text;
}

bool parse_device(const std::string& text, MixerFormat* device)
{
    long rate = 0, format = 0, channels = 0;
    char tail = '\0';
    if (std::sscanf(text.c_str(), "%li,%li,%li%c", &rate, &format, &channels, &tail) != 3)
        return false;
    *device = {int(rate), Uint16(format), int(channels)};
    return true;
}

int load(const std::string& spec, bool play)
{
    WaveLayout layout;
    if (!from_spec(spec, &layout)) {
        std::printf("bad spec: %s\n", spec.c_str());
        return 3;
    }
    // Played as fast as it can be, into nothing.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    if (SDL_Init(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(g_device.rate, g_device.format, g_device.channels, 4096) != 0) {
        std::printf("no device: %s\n", SDL_GetError());
        return 3;
    }
    const std::string bytes = wave_bytes(layout);
    SDL_ClearError();
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (!chunk) {
        const char* error = SDL_GetError();
        std::printf("refused: %s\n", *error ? error : "(no message)");
        return 1;
    }
    std::printf("loaded: %u bytes\n", chunk->alen);
    std::fflush(stdout);
    // Under memcheck: a decoder that leaves part of its output unwritten is
    // a fault even where playing it reports nothing.
    VALGRIND_CHECK_MEM_IS_DEFINED(chunk->abuf, chunk->alen);
    if (play && Mix_PlayChannel(-1, chunk, 0) >= 0) {
        while (Mix_Playing(-1))
            SDL_Delay(1);
    }
    Mix_FreeChunk(chunk);
    // The mixer's shut-down is not the file's doing (with some devices it
    // crashes by itself).
    std::fflush(stdout);
    _exit(0);
}

std::string signal_name(int number)
{
    switch (number) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGFPE:
        return "SIGFPE";
    case SIGBUS:
        return "SIGBUS";
    case SIGABRT:
        return "SIGABRT";
    case SIGILL:
        return "SIGILL";
    default:
        return "signal " + std::to_string(number);
    }
}

std::string first_line(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// The rest of the first line that begins with the mark (the disk driver
// writes its own lines beside the loader's).
std::string line_after(const std::string& text, const std::string& mark)
{
    const std::string::size_type at =
        text.compare(0, mark.size(), mark) == 0 ? 0 : text.find("\n" + mark);
    if (at == std::string::npos)
        return first_line(text);
    return first_line(text.substr(at + (at ? 1 : 0) + mark.size()));
}

// What happened to one file: the class that boundaries are drawn between,
// and the detail (the mixer's message, the signal, the memcheck error).
struct Outcome {
    std::string kind;  // "loads", "refused", "crash", "hang"
    std::string detail;
};

Outcome outcome_of(const RunResult& run)
{
    if (run.timed_out)
        return {"hang", "still running after the limit"};
    if (run.signal)
        return {"crash", signal_name(run.signal)};
    if (run.exit_status == 0)
        return {"loads", line_after(run.output, "loaded: ")};
    if (run.exit_status == 1)
        return {"refused", line_after(run.output, "refused: ")};
    return {"failed", "exit " + std::to_string(run.exit_status) + ": " + first_line(run.output)};
}

// What memcheck found: "clean", or its first error or fatal signal.
std::string memcheck_of(const RunResult& run)
{
    const std::string& log = run.output;
    const char* marks[] = {"Invalid read",
                           "Invalid write",
                           "Jump to the invalid address",
                           "Process terminating",
                           "Conditional jump",
                           "Use of uninitialised",
                           "Syscall param",
                           "Invalid free",
                           "Mismatched free",
                           "Argument '",
                           "Uninitialised byte(s) found"};
    std::string::size_type first = std::string::npos;
    for (const char* mark : marks)
        first = std::min(first, log.find(mark));
    if (first != std::string::npos)
        return first_line(log.substr(first));
    if (run.timed_out)
        return "hang";
    if (run.signal)
        return signal_name(run.signal);
    if (run.exit_status == 99)
        return "errors";
    if (run.exit_status != 0 && run.exit_status != 1)
        return "failed: exit " + std::to_string(run.exit_status) + ": " + first_line(log);
    return "clean";
}

std::string check_of(const WaveLayout& layout)
{
    const std::string bytes = wave_bytes(layout);
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    const std::string problem = wave_format_problem(stream, g_device);
    SDL_RWclose(stream);
    return problem;
}

// One field varied over values, the rest held at a base layout.
struct Family {
    std::string name;
    WaveLayout base;
    std::string field;
    std::vector<long long> values;
    bool heavy = false;  // its files take gigabytes: two at a time
};

std::vector<long long> every(long long from, long long to)
{
    std::vector<long long> values;
    for (long long v = from; v <= to; ++v)
        values.push_back(v);
    return values;
}

// `per_decade` values a decade from `from` to `to`, rounded to integers.
std::vector<long long> log_spaced(long long from, long long to, int per_decade)
{
    std::vector<long long> values;
    for (double v = double(from); v <= double(to); v *= std::pow(10.0, 1.0 / per_decade))
        values.push_back(std::llround(v));
    values.push_back(to);
    return values;
}

std::vector<long long> joined(std::vector<std::vector<long long>> parts, long long most)
{
    std::set<long long> all;
    for (const auto& part : parts)
        for (long long v : part)
            if (v >= 0 && v <= most)
                all.insert(v);
    return {all.begin(), all.end()};
}

std::vector<long long> around(std::initializer_list<long long> points)
{
    std::vector<long long> values;
    for (long long p : points)
        for (long long d = -2; d <= 2; ++d)
            values.push_back(p + d);
    return values;
}

std::vector<long long> rate_values()
{
    const long long most = 4294967295LL;
    return joined({every(0, 64), log_spaced(64, most, 48),
                   around({5512,   8000,   11025,   16000,        22050,        32000,  44100,
                           48000,  88200,  96000,   176400,       192000,       352800, 384000,
                           705600, 768000, 1000000, 2147483647LL, 2147483648LL, most})},
                  most);
}

std::vector<long long> field16_values(long long every_to)
{
    std::vector<long long> multiples;
    for (long long k = 1; k < 256; ++k)
        for (long long d = -1; d <= 1; ++d)
            multiples.push_back(256 * k + d);
    return joined({every(0, every_to), log_spaced(every_to, 65535, 48), multiples, {65535}}, 65535);
}

WaveLayout layout_of(long long encoding, long long channels, long long bits, long long rate = 22050)
{
    WaveLayout layout;
    layout.encoding = encoding;
    layout.channels = channels;
    layout.bits = bits;
    layout.rate = rate;
    return layout;
}

std::string describe(const WaveLayout& l)
{
    const char* kind = l.encoding == k_encoding_pcm         ? "PCM"
                       : l.encoding == k_encoding_ms_adpcm  ? "MS ADPCM"
                       : l.encoding == k_encoding_ima_adpcm ? "IMA ADPCM"
                                                            : "?";
    return std::string(kind) + " " + std::to_string(l.bits) + "-bit, " +
           std::to_string(l.channels) + " ch, " + std::to_string(l.rate) + " Hz";
}

std::vector<Family> families()
{
    std::vector<Family> all;
    auto add = [&all](WaveLayout base, const std::string& field, std::vector<long long> values) {
        all.push_back({describe(base) + ": " + field, base, field, std::move(values)});
    };
    const std::vector<long long> rates = rate_values();
    for (long long channels : {1, 2, 3, 4, 5, 6, 8, 10, 16, 32, 128, 255})
        add(layout_of(k_encoding_pcm, channels, 16), "rate", rates);
    for (long long channels : {1, 2, 4, 8, 128})
        add(layout_of(k_encoding_pcm, channels, 8), "rate", rates);
    for (long long encoding : {k_encoding_ima_adpcm, k_encoding_ms_adpcm})
        for (long long channels : {1, 2})
            add(layout_of(encoding, channels, 4), "rate", rates);

    const std::vector<long long> counts = field16_values(300);
    for (long long rate : {22050, 44100, 11025, 5512})
        add(layout_of(k_encoding_pcm, 2, 16, rate), "channels", counts);
    for (long long rate : {22050, 8000})
        add(layout_of(k_encoding_pcm, 2, 8, rate), "channels", counts);
    for (long long encoding : {k_encoding_ima_adpcm, k_encoding_ms_adpcm})
        for (long long rate : {22050, 44100})
            add(layout_of(encoding, 2, 4, rate), "channels", counts);

    for (long long encoding : {k_encoding_ima_adpcm, k_encoding_ms_adpcm}) {
        for (long long channels : {1, 2}) {
            const WaveLayout base = layout_of(encoding, channels, 4);
            add(base, "block_align", field16_values(600));
            add(base, "samples_per_block", field16_values(1100));
            add(base, "bits", field16_values(64));
            add(base, "format_length", joined({every(0, 80), log_spaced(80, 65535, 24)}, 65535));
        }
    }
    for (long long channels : {1, 2})
        add(layout_of(k_encoding_ms_adpcm, channels, 4), "coefficients", field16_values(40));
    add(layout_of(k_encoding_pcm, 2, 16), "bits", field16_values(64));
    add(layout_of(k_encoding_pcm, 2, 16), "format_length",
        joined({every(0, 80), log_spaced(80, 65535, 24)}, 65535));

    // The converter's buffer is the sound's length times its growth, worked
    // out in an int: 8-bit mono at 173 Hz grows 256 times, so the product
    // passes 2^31 at 8 MiB of samples and wraps at 16 MiB.
    const long long mebi = 1 << 20;
    add(layout_of(k_encoding_pcm, 1, 8, 173), "data_length",
        joined({every(0, 2),
                {255, 256, 257, 65536, mebi, 4 * mebi},
                around({8 * mebi, 16 * mebi, 24 * mebi, 32 * mebi})},
               40 * mebi));
    all.back().heavy = true;
    return all;
}

struct Point {
    std::size_t family;
    long long value;
};

struct Sweep {
    std::vector<Family> families;
    std::map<std::pair<std::size_t, long long>, Outcome> outcomes;
    int jobs = 1;
    std::string self;
    std::string folder;

    WaveLayout layout(const Point& p) const
    {
        WaveLayout layout = families[p.family].base;
        *layout.field(families[p.family].field) = p.value;
        return layout;
    }

    std::vector<std::string> command(const Point& p, bool memcheck) const
    {
        std::vector<std::string> words;
        if (memcheck)
            words = {"valgrind", "--error-exitcode=99", "--leak-check=no", "--quiet"};
        words.insert(words.end(), {self, "--device", device_text(g_device), "--load",
                                   to_spec(layout(p)), "--play"});
        return words;
    }

    // Loads every file, plainly or under memcheck, heavy ones two at a time.
    std::vector<std::pair<Point, RunResult>> load_all(const std::vector<Point>& points,
                                                      bool memcheck, int limit_seconds) const
    {
        std::vector<std::pair<Point, RunResult>> done;
        for (bool heavy : {false, true}) {
            std::vector<Point> these;
            std::vector<std::vector<std::string>> commands;
            for (const Point& p : points) {
                if (families[p.family].heavy == heavy) {
                    these.push_back(p);
                    commands.push_back(command(p, memcheck));
                }
            }
            const std::vector<RunResult> results =
                run_all(commands, heavy ? std::min(jobs, 2) : jobs, limit_seconds, folder);
            for (std::size_t i = 0; i < these.size(); ++i)
                done.push_back({these[i], results[i]});
        }
        return done;
    }

    void run(const std::vector<Point>& points)
    {
        for (const auto& [p, result] : load_all(points, false, 300))
            outcomes[{p.family, p.value}] = outcome_of(result);
    }

    // What memcheck finds in each file.
    std::map<std::pair<std::size_t, long long>, std::string>
    memcheck(const std::vector<Point>& points) const
    {
        std::map<std::pair<std::size_t, long long>, std::string> found;
        for (const auto& [p, result] : load_all(points, true, 1800))
            found[{p.family, p.value}] = memcheck_of(result);
        return found;
    }

    const Outcome& at(std::size_t family, long long value) const
    {
        return outcomes.at({family, value});
    }
};

// Narrows every pair of neighbouring values whose outcomes differ down to
// two values one apart, a round of midpoints at a time.
void find_boundaries(Sweep& sweep)
{
    for (;;) {
        std::vector<Point> midpoints;
        for (std::size_t f = 0; f < sweep.families.size(); ++f) {
            long long previous = -1;
            for (const auto& [key, outcome] : sweep.outcomes) {
                if (key.first != f)
                    continue;
                if (previous >= 0 && key.second - previous > 1 &&
                    sweep.at(f, previous).kind != outcome.kind)
                    midpoints.push_back({f, previous + (key.second - previous) / 2});
                previous = key.second;
            }
        }
        if (midpoints.empty())
            return;
        std::fprintf(stderr, "narrowing %zu boundaries\n", midpoints.size());
        sweep.run(midpoints);
    }
}

struct Finding {
    std::string text;
    bool wrong = false;
};

// The check against what happened: it must refuse every crash and hang, and
// nothing that loads.
Finding judge(const Sweep& sweep, const Point& p, const Outcome& outcome,
              const std::string& memcheck)
{
    const std::string problem = check_of(sweep.layout(p));
    const bool harmful = outcome.kind == "crash" || outcome.kind == "hang" ||
                         (!memcheck.empty() && memcheck != "clean");
    Finding finding;
    finding.text = problem.empty() ? "check passes" : "check refuses: " + problem;
    if (outcome.kind == "failed" || memcheck.rfind("failed", 0) == 0) {
        finding.wrong = true;
        finding.text += "  <-- NOT RUN";
    } else if (harmful && problem.empty()) {
        finding.wrong = true;
        finding.text += "  <-- LET THROUGH";
    } else if (outcome.kind == "loads" && !harmful && !problem.empty()) {
        finding.wrong = true;
        finding.text += "  <-- REFUSES A GOOD FILE";
    }
    return finding;
}

// A family's runs of one outcome, the first and last few when there are many.
void print_runs(const std::vector<std::string>& runs)
{
    const std::size_t head = 8, tail = 4;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs.size() > head + tail + 1 && i == head)
            std::printf("  ... %zu runs more ...\n", runs.size() - head - tail);
        if (runs.size() <= head + tail + 1 || i < head || i >= runs.size() - tail)
            std::printf("%s\n", runs[i].c_str());
    }
}

int sweep_main(int jobs, bool memcheck, bool verbose, const std::string& only,
               const std::string& self)
{
    Sweep sweep;
    sweep.jobs = jobs;
    sweep.self = self;
    char folder[] = "/tmp/wave_sweep.XXXXXX";
    sweep.folder = mkdtemp(folder);
    for (Family& family : families())
        if (only.empty() || family.name.find(only) != std::string::npos)
            sweep.families.push_back(family);

    std::vector<Point> points;
    for (std::size_t f = 0; f < sweep.families.size(); ++f)
        for (long long v : sweep.families[f].values)
            points.push_back({f, v});
    std::fprintf(stderr, "%zu files in %zu families\n", points.size(), sweep.families.size());
    sweep.run(points);
    find_boundaries(sweep);

    // Both sides of every boundary under memcheck.
    std::vector<Point> edges;
    for (std::size_t f = 0; f < sweep.families.size(); ++f) {
        const Outcome* previous = nullptr;
        long long previous_value = 0;
        for (const auto& [key, outcome] : sweep.outcomes) {
            if (key.first != f)
                continue;
            if (previous && previous->kind != outcome.kind) {
                if (edges.empty() || edges.back().family != f ||
                    edges.back().value != previous_value)
                    edges.push_back({f, previous_value});
                edges.push_back({f, key.second});
            }
            previous = &outcome;
            previous_value = key.second;
        }
    }
    std::map<std::pair<std::size_t, long long>, std::string> memchecked;
    if (memcheck && !edges.empty()) {
        std::fprintf(stderr, "%zu files under memcheck\n", edges.size());
        memchecked = sweep.memcheck(edges);
    }
    // A file that loads but that the check refuses may still overrun a
    // buffer without crashing: memcheck settles it, also with --no-valgrind.
    std::vector<Point> disputed;
    for (const auto& [key, outcome] : sweep.outcomes)
        if (outcome.kind == "loads" && !memchecked.count(key) &&
            !check_of(sweep.layout({key.first, key.second})).empty())
            disputed.push_back({key.first, key.second});
    if (!disputed.empty()) {
        std::fprintf(stderr, "%zu files that load but are refused, under memcheck\n",
                     disputed.size());
        for (const auto& [key, found] : sweep.memcheck(disputed))
            memchecked[key] = found;
    }

    // Per family: its runs of one outcome; what memcheck found on both sides
    // of each change; and every file the check gets wrong.
    int wrong = 0;
    long long files = 0;
    for (std::size_t f = 0; f < sweep.families.size(); ++f) {
        std::printf("\n== %s\n", sweep.families[f].name.c_str());
        std::vector<std::string> runs, lines;
        std::map<std::string, int> memcheck_counts;
        long long run_start = -1, run_end = -1;
        std::string run_kind, run_detail;
        auto close_run = [&] {
            if (run_start >= 0)
                runs.push_back("  " + std::to_string(run_start) + ".." + std::to_string(run_end) +
                               "  " + run_kind + "  (at " + std::to_string(run_start) + ": " +
                               run_detail + ")");
        };
        for (const auto& [key, outcome] : sweep.outcomes) {
            if (key.first != f)
                continue;
            ++files;
            auto memchecked_here = memchecked.find(key);
            const std::string memcheck_text =
                memchecked_here == memchecked.end() ? "" : memchecked_here->second;
            const Finding finding = judge(sweep, {f, key.second}, outcome, memcheck_text);
            if (outcome.kind != run_kind) {
                close_run();
                run_start = key.second;
                run_kind = outcome.kind;
                run_detail = outcome.detail;
            }
            run_end = key.second;
            if (!memcheck_text.empty())
                ++memcheck_counts[outcome.kind + ", memcheck: " + memcheck_text];
            // A file that runs cleanly alone but not under memcheck is what
            // the plain sweep cannot see: always shown.
            const bool hidden_fault = outcome.kind != "crash" && outcome.kind != "hang" &&
                                      !memcheck_text.empty() && memcheck_text != "clean";
            if (finding.wrong || hidden_fault || (verbose && !memcheck_text.empty()))
                lines.push_back("    " + std::to_string(key.second) + ": " + outcome.kind + ", " +
                                outcome.detail + "; memcheck " +
                                (memcheck_text.empty() ? "not run" : memcheck_text) + "; " +
                                finding.text);
            wrong += finding.wrong;
        }
        close_run();
        print_runs(runs);
        for (const auto& [text, count] : memcheck_counts)
            std::printf("  memcheck of the values beside a change: %d %s\n", count, text.c_str());
        for (const std::string& line : lines)
            std::printf("%s\n", line.c_str());
    }
    std::printf("\n%lld files against the device %s, %zu under memcheck, %d the check gets "
                "wrong\n",
                files, device_text(g_device).c_str(), memchecked.size(), wrong);
    rmdir(sweep.folder.c_str());
    return wrong ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int jobs = int(sysconf(_SC_NPROCESSORS_ONLN));
    bool memcheck = true, play = false, verbose = false;
    std::string only, spec;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--jobs" && i + 1 < argc)
            jobs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--no-valgrind")
            memcheck = false;
        else if (arg == "--family" && i + 1 < argc)
            only = argv[++i];
        else if (arg == "--load" && i + 1 < argc)
            spec = argv[++i];
        else if (arg == "--play")
            play = true;
        else if (arg == "--verbose")
            verbose = true;
        else if (arg == "--device" && i + 1 < argc && parse_device(argv[i + 1], &g_device))
            ++i;
        else {
            std::fprintf(stderr,
                         "usage: %s [--device RATE,FORMAT,CHANNELS] [--jobs N] [--no-valgrind] "
                         "[--verbose] [--family TEXT] | --load SPEC [--play]\n",
                         argv[0]);
            return 2;
        }
    }
    if (!spec.empty())
        return load(spec, play);
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return 2;
    self[length] = '\0';
    return sweep_main(jobs, memcheck, verbose, only, self);
}
