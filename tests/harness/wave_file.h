// WAVE files made from their header fields, for sounds the game must take or
// refuse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct WaveHeader {
    uint16_t encoding = 1;  // PCM; 2 and 0x11 are MS and IMA ADPCM
    uint16_t channels = 2;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    long block_align = -1;           // -1: a frame's bytes, as PCM has it
    uint32_t format_length = 16;     // the format chunk's length (and bytes)
    uint16_t samples_per_block = 0;  // ADPCM, when the chunk has room for it
    bool list = false;               // a LIST chunk before the format chunk, as some editors write
};

// The whole file, with `data_bytes` of a fixed pattern as its samples.
std::string wave_file(const WaveHeader& header, std::size_t data_bytes);
