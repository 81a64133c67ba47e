// Music and sound effects through SDL_mixer; fire-and-forget.
#pragma once

#include <string>

#include <SDL_mixer.h>

// The mixer volume for a setting of 0..10: music v * 64.0 / 10 truncated,
// effects v * 128 / 10. Any int from a hand-edited file works without
// overflow and gives what the mixer would take: -1 (keep the volume) for a
// negative one, 128 for one above its maximum.
int music_volume_level(int setting);
int effect_volume_level(int setting);

struct Audio {
    // Opens the device (22050 Hz, signed 16-bit, stereo, 4096 frames) with
    // 16 mixing channels. Every failure here is fatal.
    void init();
    // Music, explosion, fire, start of level, from dir; the first file that
    // cannot be loaded is fatal.
    void load(const std::string& dir);
    // A WAVE file that would crash the mixer is reported as one it cannot
    // read, with the reason of wave_format_problem (audio_wave.h).
    void load_sound(Mix_Chunk*& chunk, const std::string& path);
    // Loops the music without end.
    void play_music();
    // On the first free channel; dropped when all 16 are busy.
    void play_sound(Mix_Chunk* chunk);
    // Apply the volumes of the game's options (game_options()).
    void apply_music_volume();
    void apply_effect_volume();

    Mix_Music* music = nullptr;
    Mix_Chunk* explosion = nullptr;
    Mix_Chunk* fire = nullptr;
    Mix_Chunk* start_level = nullptr;
};

// The game's one Audio (Game::audio of g_game), for a unit that plays a
// sound and needs nothing else of the game.
Audio& game_audio();
