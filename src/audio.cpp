#include "audio.h"

#include <SDL.h>

#include <string>

#include "audio_wave.h"
#include "log.h"
#include "options.h"

static const char k_log_unit[] = "src/audio";

namespace {

// What the mixer makes of a volume: a negative one leaves its volume as it
// is, one above its maximum is capped. Worked out in 64 bits, so a setting
// of any int from a hand-edited file gives the mixer's answer.
int mixer_volume(long long level)
{
    if (level < 0)
        return -1;
    return level > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : int(level);
}

}  // namespace

int music_volume_level(int setting)
{
    // Music 10 is half of the mixer's full volume, on purpose.
    return mixer_volume(static_cast<long long>(setting * 64.0 / 10.0));
}

int effect_volume_level(int setting)
{
    return mixer_volume(static_cast<long long>(setting) * 128 / 10);
}

void Audio::init()
{
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 4096) != 0)
        LOG_FATAL(std::string("Unable to init audio: ") + SDL_GetError());
    Mix_AllocateChannels(16);
}

void Audio::load(const std::string& dir)
{
    const std::string music_path = dir + "/music.ogg";
    music = Mix_LoadMUS(music_path.c_str());
    if (!music)
        LOG_FATAL("Could not open file " + music_path + ": " + SDL_GetError());
    load_sound(explosion, dir + "/explosion.wav");
    load_sound(fire, dir + "/fire.wav");
    load_sound(start_level, dir + "/start_level.wav");
}

void Audio::load_sound(Mix_Chunk*& chunk, const std::string& path)
{
    // A file that cannot be opened is reported with the stream's own error.
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (stream) {
        // Against the device as it opened: every sound is converted to it.
        MixerFormat mixer;
        Mix_QuerySpec(&mixer.rate, &mixer.format, &mixer.channels);
        const std::string problem = wave_format_problem(stream, mixer);
        if (problem.empty()) {
            SDL_RWseek(stream, 0, RW_SEEK_SET);
        } else {
            SDL_RWclose(stream);
            stream = nullptr;
            SDL_SetError("%s", problem.c_str());
        }
    }
    chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!chunk)
        LOG_FATAL("Could not open file " + path + ": " + SDL_GetError());
}

void Audio::play_music()
{
    if (Mix_PlayMusic(music, -1) == -1)
        LOG_FATAL(std::string("Could not play ogg file: ") + SDL_GetError());
}

void Audio::play_sound(Mix_Chunk* chunk)
{
    // All 16 channels busy: the sound is simply not heard.
    Mix_PlayChannelTimed(-1, chunk, 0, -1);
}

void Audio::apply_music_volume()
{
    Mix_VolumeMusic(music_volume_level(game_options().music_volume));
}

void Audio::apply_effect_volume()
{
    Mix_Volume(-1, effect_volume_level(game_options().effect_volume));
}
