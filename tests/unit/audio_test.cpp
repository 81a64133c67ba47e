#include "audio.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "audio_wave.h"
#include "game.h"
#include "harness/child.h"
#include "harness/temp_dir.h"
#include "harness/wait.h"
#include "log.h"
#include "wave_layout.h"

namespace {

// The disk output: 22050 Hz, two channels of 16 bits.
constexpr off_t k_bytes_per_second = 22050 * 2 * 2;

const int k_music_table[11] = {0, 6, 12, 19, 25, 32, 38, 44, 51, 57, 64};
const int k_effect_table[11] = {0, 12, 25, 38, 51, 64, 76, 89, 102, 115, 128};

TEST(AudioVolume, SettingsZeroToTenFollowBothScales)
{
    for (int v = 0; v <= 10; ++v) {
        EXPECT_EQ(music_volume_level(v), k_music_table[v]) << v;
        EXPECT_EQ(effect_volume_level(v), k_effect_table[v]) << v;
    }
}

TEST(AudioVolume, SettingsOutsideTheRangeGiveWhatTheMixerWouldTake)
{
    struct Case {
        int setting;
        int music;
        int effect;
    };
    // -1 leaves the mixer's volume as it is; 128 is its maximum.
    const Case cases[] = {
        {11, 70, 128}, {20, 128, 128},      {25, 128, 128},    {-3, -1, -1},
        {-1, -1, -1},  {INT_MAX, 128, 128}, {INT_MIN, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(music_volume_level(c.setting), c.music) << c.setting;
        EXPECT_EQ(effect_volume_level(c.setting), c.effect) << c.setting;
    }
}

// A tone written with libsndfile: 22050 Hz stereo, as the game's files are.
void write_tone(const std::string& path, int format, double seconds, double hertz)
{
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 2;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<float> samples(size_t(seconds * info.samplerate) * 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * float(std::sin(2 * M_PI * hertz * double(i / 2) / info.samplerate));
    sf_writef_float(file, samples.data(), sf_count_t(samples.size() / 2));
    sf_close(file);
}

const char* const k_sound_files[4] = {"music.ogg", "explosion.wav", "fire.wav", "start_level.wav"};

// The data folder with the first `count` sound files, in load order.
void write_sounds(const TempDir& dir, int count)
{
    const double hertz[4] = {440, 330, 660, 550};
    for (int i = 0; i < count; ++i) {
        int format = i == 0 ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        // The music is shorter than the time the tests listen: it must loop.
        write_tone(dir.file(k_sound_files[i]), format, i == 0 ? 0.25 : 0.5, hertz[i]);
    }
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_sounds(data, 4);
        g_game = new Game(home.path(), home.path(), data.path());
    }
    void TearDown() override
    {
        delete g_game;
        g_game = nullptr;
    }
    // A fresh log and audio through SDL's disk driver into a file; in the
    // child only, so that no two children share a log stream.
    void use_disk_audio() const
    {
        start_log();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output().c_str(), 1);
    }
    void start_log() const { g_log = new Log(home.file("log.txt")); }
    std::string output() const { return home.file("audio.raw"); }
    // Waits until the disk output holds at least the bytes; its size then.
    off_t output_reaches(off_t bytes) const
    {
        struct stat info {};
        EXPECT_TRUE(
            wait_until("the sound output to reach " + std::to_string(bytes) + " bytes", [&] {
                return stat(output().c_str(), &info) == 0 && info.st_size >= bytes;
            }));
        return info.st_size;
    }
    std::string log_text() const { return read_file(home.file("log.txt")); }

    TempDir data;
    TempDir home;
};

TEST_F(AudioTest, DeviceHasTheFixedParametersAndAppliesBothVolumesToTheMixer)
{
    ChildResult child = run_in_child([&] {
        use_disk_audio();
        Audio& audio = g_game->audio;
        audio.init();
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        std::printf("%d %x %d %d\n", frequency, format, channels, Mix_AllocateChannels(-1));
        for (int v : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 25, 3, -3}) {
            g_game->options.music_volume = v;
            g_game->options.effect_volume = v;
            audio.apply_music_volume();
            audio.apply_effect_volume();
            std::printf("%d %d", v, Mix_VolumeMusic(-1));
            for (int channel = 0; channel < 16; ++channel)
                std::printf(" %d", Mix_Volume(channel, -1));
            std::printf("\n");
        }
    });
    ASSERT_EQ(child.status, 0) << log_text();

    std::ostringstream expected;
    expected << "22050 8010 2 16\n";
    auto row = [&](int v, int music, int effect) {
        expected << v << ' ' << music;
        for (int channel = 0; channel < 16; ++channel)
            expected << ' ' << effect;
        expected << '\n';
    };
    for (int v = 0; v <= 10; ++v)
        row(v, k_music_table[v], k_effect_table[v]);
    row(25, 128, 128);
    row(3, 19, 38);
    row(-3, 19, 38);  // a negative volume leaves the mixer's as it was
    EXPECT_EQ(child.output, expected.str());
}

// What a child left in the log: its one entry, matched as unit, line, message.
struct Entry {
    bool found = false;
    std::string message;
};

Entry only_fatal_entry(const std::string& log)
{
    std::smatch match;
    Entry entry;
    entry.found = std::regex_match(log, match, std::regex("EE: src/audio:[0-9]+ (.*)\n"));
    if (entry.found)
        entry.message = match[1];
    return entry;
}

TEST_F(AudioTest, TheFirstSoundFileThatCannotBeLoadedIsTheOneReported)
{
    for (int missing = 0; missing < 4; ++missing) {
        TempDir partial;
        // The files before it are there, it and those after are not.
        write_sounds(partial, missing);
        ChildResult child = run_in_child([&] {
            use_disk_audio();
            g_game->audio.init();
            g_game->audio.load(partial.path());
        });
        EXPECT_EQ(child.status, 1) << k_sound_files[missing];
        Entry entry = only_fatal_entry(log_text());
        ASSERT_TRUE(entry.found) << log_text();
        const std::string prefix =
            "Could not open file " + partial.path() + "/" + k_sound_files[missing] + ": ";
        EXPECT_EQ(entry.message.substr(0, prefix.size()), prefix);
        EXPECT_GT(entry.message.size(), prefix.size()) << "the media error is missing";
    }
}

TEST_F(AudioTest, ASoundFileTheMixerCannotReadIsReportedLikeAMissingOne)
{
    write_file(data.file("fire.wav"), "not a sound");
    ChildResult child = run_in_child([&] {
        use_disk_audio();
        g_game->audio.init();
        g_game->audio.load(data.path());
    });
    EXPECT_EQ(child.status, 1);
    Entry entry = only_fatal_entry(log_text());
    ASSERT_TRUE(entry.found) << log_text();
    EXPECT_EQ(entry.message.rfind("Could not open file " + data.file("fire.wav") + ": ", 0), 0u)
        << entry.message;
}

// A PCM WAVE file of the layout with `data_bytes` of samples.
std::string pcm_wave(long long channels, long long rate, long long bits, long long data_bytes,
                     bool list = false, long long format_length = 16)
{
    WaveLayout layout;
    layout.channels = channels;
    layout.rate = rate;
    layout.bits = bits;
    layout.data_length = data_bytes;
    layout.list = list;
    layout.format_length = format_length;
    return wave_bytes(layout);
}

// An MS ADPCM WAVE file of the channels, at 22050 Hz.
std::string ms_adpcm_wave(long long channels)
{
    WaveLayout layout;
    layout.encoding = k_encoding_ms_adpcm;
    layout.channels = channels;
    layout.bits = 4;
    return wave_bytes(layout);
}

// An ADPCM WAVE file as libsndfile writes it (22050 Hz stereo), with its
// block alignment set when `block_align` is not negative.
std::string adpcm_wave(int encoding, long block_align)
{
    TempDir dir;
    write_tone(dir.file("tone.wav"), SF_FORMAT_WAV | encoding, 0.5, 440);
    std::string wave = read_file(dir.file("tone.wav"));
    const std::string::size_type fmt = wave.find("fmt ");
    if (block_align >= 0 && fmt != std::string::npos) {
        wave[fmt + 20] = char(block_align);
        wave[fmt + 21] = char(block_align >> 8);
    }
    return wave;
}

TEST_F(AudioTest, SoundLayoutsThatWouldCrashTheMixerAreReportedAndEveryOtherOneLoads)
{
    struct Case {
        const char* name;
        std::string file;
        const char* reason;  // a part of the entry's reason; null when the sound loads
    };
    const size_t k_short = 4096;
    const Case cases[] = {
        // The converter runs past its table of ten steps, or never stops.
        {"no channels", pcm_wave(0, 22050, 16, k_short), "Unsupported channel count 0"},
        {"256 channels, which the reader keeps as 0", pcm_wave(256, 22050, 16, k_short),
         "Unsupported channel count 256"},
        {"no channels behind a LIST chunk", pcm_wave(0, 22050, 16, k_short, true),
         "Unsupported channel count 0"},
        {"no samples a second", pcm_wave(2, 0, 16, k_short), "Unsupported sample rate 0 Hz"},
        {"one sample a second", pcm_wave(2, 1, 16, k_short), "Unsupported sample rate 1 Hz"},
        {"stereo at 21 Hz, ten doublings", pcm_wave(2, 21, 16, k_short),
         "Unsupported sample rate 21 Hz"},
        {"stereo at 22,579,200 Hz, ten halvings", pcm_wave(2, 22579200, 16, k_short),
         "Unsupported sample rate 22579200 Hz"},
        {"8-bit mono at 172 Hz, ten steps with the format's three", pcm_wave(1, 172, 8, k_short),
         "Unsupported sample rate 172 Hz"},
        // A divide by zero in the decoders.
        {"IMA ADPCM with a block alignment of 0", adpcm_wave(SF_FORMAT_IMA_ADPCM, 0),
         "Unsupported block alignment 0"},
        {"MS ADPCM with a block alignment of 0", adpcm_wave(SF_FORMAT_MS_ADPCM, 0),
         "Unsupported block alignment 0"},
        // The MS decoder writes only part of its buffer, which is then played.
        {"MS ADPCM of three channels", ms_adpcm_wave(3),
         "Unsupported channel count 3 for MS ADPCM"},
        // The converter's buffer, 256 times the samples, wraps in an int.
        {"16 MiB of 8-bit mono at 173 Hz", pcm_wave(1, 173, 8, size_t(16) << 20),
         "Sound too long to convert: 16777216 bytes"},
        // The reader reads its fields past a short chunk.
        {"a format chunk of 14 bytes", pcm_wave(2, 22050, 16, k_short, false, 14),
         "Damaged WAVE format chunk"},
        // Refused by the converter, which gives no reason of its own.
        {"10 channels at 44,100 Hz", pcm_wave(10, 44100, 16, k_short),
         "Unsupported channel count 10 at 44100 Hz"},

        {"mono at 5,512 Hz", pcm_wave(1, 5512, 16, k_short), nullptr},
        {"stereo at 22 Hz, nine doublings", pcm_wave(2, 22, 16, k_short), nullptr},
        {"8-bit mono at 4,000 Hz", pcm_wave(1, 4000, 8, k_short), nullptr},
        {"8-bit mono at 173 Hz, nine steps", pcm_wave(1, 173, 8, k_short), nullptr},
        {"stereo at 384,000 Hz", pcm_wave(2, 384000, 16, k_short), nullptr},
        {"six channels at 192,000 Hz behind a LIST chunk", pcm_wave(6, 192000, 16, k_short, true),
         nullptr},
        {"10 channels", pcm_wave(10, 22050, 16, k_short), nullptr},
        {"32 channels", pcm_wave(32, 44100, 16, k_short), nullptr},
        {"200 channels", pcm_wave(200, 22050, 16, k_short), nullptr},
        {"four billion samples a second, which the reader takes as negative",
         pcm_wave(2, 4000000000u, 16, k_short), nullptr},
        {"IMA ADPCM", adpcm_wave(SF_FORMAT_IMA_ADPCM, -1), nullptr},
        {"MS ADPCM", adpcm_wave(SF_FORMAT_MS_ADPCM, -1), nullptr},
        {"MS ADPCM mono", ms_adpcm_wave(1), nullptr},
    };
    for (const char* effect : {"explosion.wav", "fire.wav", "start_level.wav"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(effect) + ": " + c.name);
            TempDir sounds;
            write_sounds(sounds, 4);
            write_file(sounds.file(effect), c.file);
            ChildResult child = run_in_child([&] {
                use_disk_audio();
                g_game->audio.init();
                g_game->audio.load(sounds.path());
            });
            if (!c.reason) {
                EXPECT_EQ(child.status, 0) << log_text();
                continue;
            }
            EXPECT_EQ(child.status, 1);
            Entry entry = only_fatal_entry(log_text());
            EXPECT_TRUE(entry.found) << log_text();
            const std::string expected =
                "Could not open file " + sounds.file(effect) + ": " + c.reason;
            EXPECT_EQ(entry.message.rfind(expected, 0), 0u) << entry.message;
        }
    }
}

// The limits move with the device's format, as the mixer converts to it;
// each row as the mixer behaved opened so (crashing where refused).
TEST(WaveFormatProblem, FollowsTheFormatTheDeviceOpenedWith)
{
    struct Case {
        MixerFormat device;
        std::string file;
        const char* reason;  // null: the mixer may have it
    };
    const size_t k_short = 4096;
    const Case cases[] = {
        {{22050, AUDIO_S16LSB, 2}, pcm_wave(2, 22050, 16, k_short), nullptr},
        {{22050, AUDIO_U8, 6},
         pcm_wave(2, 22050, 8, k_short),
         "Unsupported channel count 2 for 6 channels of 8 bits"},
        {{22050, AUDIO_S8, 4},
         pcm_wave(1, 22050, 16, k_short),
         "Unsupported channel count 1 for 4 channels of 8 bits"},
        {{22050, AUDIO_S16LSB, 6}, pcm_wave(2, 22050, 16, k_short), nullptr},
        {{48000, AUDIO_S16LSB, 2}, pcm_wave(2, 46, 16, k_short), "Unsupported sample rate 46 Hz"},
        {{48000, AUDIO_S16LSB, 2}, pcm_wave(2, 47, 16, k_short), nullptr},
        {{48000, AUDIO_S16LSB, 2}, pcm_wave(2, 49151999, 16, k_short), nullptr},
        {{48000, AUDIO_S16LSB, 2},
         pcm_wave(2, 49152000, 16, k_short),
         "Unsupported sample rate 49152000 Hz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.device.rate) + " Hz, format " +
                     std::to_string(c.device.format) + ", " + std::to_string(c.device.channels) +
                     " channels: " + (c.reason ? c.reason : "loads"));
        SDL_RWops* stream = SDL_RWFromConstMem(c.file.data(), int(c.file.size()));
        const std::string problem = wave_format_problem(stream, c.device);
        SDL_RWclose(stream);
        if (c.reason)
            EXPECT_EQ(problem.rfind(c.reason, 0), 0u) << problem;
        else
            EXPECT_EQ(problem, "");
    }
}

TEST_F(AudioTest, ADeviceThatCannotBeOpenedAndMusicThatCannotPlayAreFatal)
{
    ChildResult child = run_in_child([&] {
        start_log();
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        g_game->audio.init();
    });
    EXPECT_EQ(child.status, 1);
    Entry entry = only_fatal_entry(log_text());
    ASSERT_TRUE(entry.found) << log_text();
    EXPECT_EQ(entry.message.rfind("Unable to init audio: ", 0), 0u) << entry.message;

    child = run_in_child([&] {
        use_disk_audio();
        g_game->audio.init();
        g_game->audio.music = nullptr;
        g_game->audio.play_music();
    });
    EXPECT_EQ(child.status, 1);
    entry = only_fatal_entry(log_text());
    ASSERT_TRUE(entry.found) << log_text();
    EXPECT_EQ(entry.message.rfind("Could not play ogg file: ", 0), 0u) << entry.message;
}

// The loudest sample of a raw s16 output, in its second half.
int peak_of_second_half(const std::string& raw)
{
    const size_t count = raw.size() / 2;
    int peak = 0;
    for (size_t i = count / 2; i < count; ++i) {
        int16_t sample = int16_t(uint8_t(raw[2 * i]) | uint8_t(raw[2 * i + 1]) << 8);
        peak = std::max(peak, std::abs(int(sample)));
    }
    return peak;
}

TEST_F(AudioTest, PlayedOutputHoldsTheLoopingMusicAndTheEffectsAtTheirVolumes)
{
    struct Case {
        int music_volume;
        int effect_volume;
        bool play_effects;
        bool heard;
    };
    const Case cases[] = {
        {6, 6, false, true},
        {0, 6, false, false},
        {0, 6, true, true},
        {0, 0, true, false},
    };
    for (const Case& c : cases) {
        const std::string what = "music " + std::to_string(c.music_volume) + ", effects " +
                                 std::to_string(c.effect_volume) +
                                 (c.play_effects ? " played" : "");
        ChildResult child = run_in_child([&] {
            use_disk_audio();
            g_game->options.music_volume = c.music_volume;
            g_game->options.effect_volume = c.effect_volume;
            Audio& audio = g_game->audio;
            audio.init();
            audio.load(data.path());
            audio.apply_music_volume();
            audio.apply_effect_volume();
            audio.play_music();
            // The output grows as the sound plays: past the 0.25 s music,
            // which must loop, then as long again with the half-second
            // effects, so that its second half falls within them.
            const off_t before = output_reaches(k_bytes_per_second * 3 / 10);
            int playing = 0;
            if (c.play_effects) {
                // One more than there are channels: the last is dropped.
                for (int i = 0; i < 17; ++i)
                    audio.play_sound(i % 2 ? audio.fire : audio.start_level);
                playing = Mix_Playing(-1);
            }
            output_reaches(2 * before + 8192);
            std::printf("%d %d\n", Mix_PlayingMusic(), playing);
            Mix_CloseAudio();
        });
        ASSERT_EQ(child.status, 0) << what << "\n" << log_text();
        EXPECT_EQ(child.output, c.play_effects ? "1 16\n" : "1 0\n") << what;
        const std::string raw = read_file(output());
        ASSERT_GT(raw.size(), 4u * 4096) << what;
        if (c.heard)
            EXPECT_GT(peak_of_second_half(raw), 1000) << what;
        else
            EXPECT_EQ(peak_of_second_half(raw), 0) << what;
    }
}

}  // namespace
