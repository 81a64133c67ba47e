// Which WAVE sounds the mixer may be handed. SDL 1.2's WAVE reader and its
// converter to the device's format crash on some headers instead of
// refusing them: the reader reads its fields past a format chunk shorter
// than 16 bytes, a block alignment of 0 in an ADPCM file divides by zero, a
// layout that needs more conversion steps than the converter has room for
// (no channels, or a rate far from the device's) runs past its table of
// steps, stereo to a device of 4 or 6 channels of 8 bits writes before its
// buffer, a long sound that grows much in the conversion overflows the
// size of its buffer, and MS ADPCM of more than two channels is decoded into
// a buffer it fills only in part. Everything else is left to the mixer,
// which loads it or reports what it cannot read. The limits are those that
// tools/wave_sweep finds with the SDL 1.2 and SDL_mixer 1.2 of Debian 12,
// whose reader refuses more damaged ADPCM headers than SDL 1.2.15 did.
#pragma once

#include <SDL.h>

#include <string>

// The format the opened mixer converts every sound to (Mix_QuerySpec).
struct MixerFormat {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
};

// Why the mixer must not be handed the WAVE file in the stream, or "" when
// it may: a reason that names the offending value. A file of another kind
// gives "", and so does most of what SDL's reader refuses by itself (it
// then gives its own reason); a channel count that the converter refuses
// without a reason, for a rate it must convert (3 channels at 44100 Hz),
// is named here. Reads the stream from where it stands and leaves it
// anywhere.
std::string wave_format_problem(SDL_RWops* stream, const MixerFormat& mixer);
