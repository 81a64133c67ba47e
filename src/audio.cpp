#include "audio.h"

#include <SDL.h>

#include <climits>
#include <string>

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

Uint32 four_cc(const char (&code)[5])
{
    return Uint32(Uint8(code[0])) | Uint32(Uint8(code[1])) << 8 | Uint32(Uint8(code[2])) << 16 |
           Uint32(Uint8(code[3])) << 24;
}

bool read_le(SDL_RWops* stream, int bytes, Uint32* value)
{
    Uint8 raw[4] = {};
    if (SDL_RWread(stream, raw, 1, bytes) != bytes)
        return false;
    *value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        *value = *value << 8 | raw[i];
    return true;
}

// Why the mixer must not be handed this sound, or "" when it may. Its
// converter to the device's format loops without end on 0 channels or 0 Hz
// and overruns its table of steps on absurd rates and channel counts, so a
// WAVE file's format is checked first, found the way SDL's reader finds it
// (fact and LIST chunks skipped). Everything else, and every other kind of
// file, is left to the mixer, which reports what it cannot read.
std::string wave_format_problem(SDL_RWops* stream)
{
    // The mixer hands a file that begins with either word to SDL's reader,
    // which also takes a header without its size.
    Uint32 first = 0, second = 0, third = 0;
    if (!read_le(stream, 4, &first) || !read_le(stream, 4, &second))
        return "";
    if (first != four_cc("RIFF") && first != four_cc("WAVE"))
        return "";
    if (second != four_cc("WAVE") &&
        (!read_le(stream, 4, &third) || first != four_cc("RIFF") || third != four_cc("WAVE")))
        return "";
    Uint32 magic = 0, length = 0;
    for (;;) {
        if (!read_le(stream, 4, &magic) || !read_le(stream, 4, &length))
            return "";
        if (magic != four_cc("fact") && magic != four_cc("LIST"))
            break;
        // SDL cannot read a chunk that long either.
        if (length > INT_MAX || SDL_RWseek(stream, int(length), RW_SEEK_CUR) < 0)
            return "";
    }
    if (magic != four_cc("fmt "))
        return "";
    Uint32 encoding = 0, channels = 0, rate = 0;
    if (length < 16)
        return "Damaged WAVE format chunk";
    if (!read_le(stream, 2, &encoding) || !read_le(stream, 2, &channels) ||
        !read_le(stream, 4, &rate))
        return "";
    // Mono to 7.1, and the rates of real sound files.
    if (channels < 1 || channels > 8)
        return "Unsupported channel count " + std::to_string(channels);
    if (rate < 8000 || rate > 192000)
        return "Unsupported sample rate " + std::to_string(rate) + " Hz";
    return "";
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
        const std::string problem = wave_format_problem(stream);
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
