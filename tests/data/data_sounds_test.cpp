// The sounds: the mixer loads them, the effects are 16-bit PCM without
// clicks or clipping, and the music loops without a seam.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "data_files.h"

namespace {

// -1 dBFS of 16-bit full scale.
const double k_peak_limit = 32768 * std::pow(10.0, -1 / 20.0);

struct Sound {
    SF_INFO info{};
    std::vector<short> samples;  // interleaved
    size_t frames() const { return samples.size() / size_t(info.channels); }
};

Sound read_sound(const std::string& path)
{
    Sound sound;
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &sound.info);
    if (!file)
        return sound;
    sound.samples.resize(size_t(sound.info.frames) * size_t(sound.info.channels));
    sf_readf_short(file, sound.samples.data(), sound.info.frames);
    sf_close(file);
    return sound;
}

int peak(const Sound& sound)
{
    int peak = 0;
    for (short s : sound.samples)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

TEST(DataSounds, TheMixerLoadsTheMusicAndTheThreeEffects)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 4096), 0) << Mix_GetError();
    Mix_Music* music = Mix_LoadMUS(data_path("music.ogg").c_str());
    EXPECT_NE(music, nullptr) << Mix_GetError();
    struct Effect {
        const char* name;
        double shortest, longest;  // seconds
    };
    for (const Effect& effect : {Effect{"explosion.wav", 0.3, 0.7}, Effect{"fire.wav", 0.1, 0.3},
                                 Effect{"start_level.wav", 0.7, 1.3}}) {
        SCOPED_TRACE(effect.name);
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(data_path(effect.name).c_str(), "rb"), 1);
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // Four bytes a frame at the device's own rate: nothing was converted.
        const double seconds = chunk->alen / 4.0 / 22050;
        EXPECT_GE(seconds, effect.shortest);
        EXPECT_LE(seconds, effect.longest);
        Mix_FreeChunk(chunk);
    }
    if (music)
        Mix_FreeMusic(music);
    Mix_CloseAudio();
    SDL_Quit();
}

TEST(DataSounds, EffectsAreSixteenBitPcmWithoutClicksOrClipping)
{
    for (const char* name : {"explosion.wav", "fire.wav", "start_level.wav"}) {
        SCOPED_TRACE(name);
        const Sound sound = read_sound(data_path(name));
        ASSERT_GT(sound.frames(), 0u);
        EXPECT_EQ(sound.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        EXPECT_EQ(sound.info.samplerate, 22050);
        EXPECT_EQ(sound.info.channels, 2);
        EXPECT_LE(peak(sound), k_peak_limit);
        EXPECT_GT(peak(sound), k_peak_limit / 4);
        // It starts and ends at silence.
        for (size_t i : {size_t(0), size_t(1), sound.samples.size() - 2, sound.samples.size() - 1})
            EXPECT_LE(std::abs(int(sound.samples[i])), 300) << "sample " << i;
    }
}

TEST(DataSounds, MusicLoopsWithoutASeam)
{
    const Sound music = read_sound(data_path("music.ogg"));
    ASSERT_GT(music.frames(), 0u);
    EXPECT_EQ(music.info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_OGG);
    EXPECT_EQ(music.info.format & SF_FORMAT_SUBMASK, SF_FORMAT_VORBIS);
    const double seconds = double(music.frames()) / music.info.samplerate;
    EXPECT_GE(seconds, 60);
    EXPECT_LE(seconds, 120);
    EXPECT_LE(peak(music), k_peak_limit);

    const size_t n = music.frames(), rate = size_t(music.info.samplerate);
    auto at = [&](size_t frame, int channel) { return double(music.samples[frame * 2 + channel]); };
    // Jumping from the last frame to the first is no bigger a step than
    // the music takes anyway.
    double mean_step = 0;
    for (size_t i = 1; i < n; ++i)
        mean_step += std::fabs(at(i, 0) - at(i - 1, 0)) + std::fabs(at(i, 1) - at(i - 1, 1));
    mean_step /= 2.0 * (n - 1);
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_LE(std::fabs(at(0, channel) - at(n - 1, channel)), 4 * mean_step);
    // Neither end fades out or in: the last and the first second are about
    // as loud.
    auto rms = [&](size_t from) {
        double sum = 0;
        for (size_t i = from; i < from + rate; ++i)
            sum += at(i, 0) * at(i, 0) + at(i, 1) * at(i, 1);
        return std::sqrt(sum / (2.0 * rate));
    };
    const double ratio_db = 20 * std::log10(rms(n - rate) / rms(0));
    EXPECT_LE(std::fabs(ratio_db), 6);
    EXPECT_GT(rms(0), 0.01 * 32768);
}

}  // namespace
