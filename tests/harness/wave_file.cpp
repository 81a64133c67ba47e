/*
 * Builds an in-memory WAV file from a WaveHeader, for tests that feed odd headers to the game. The
 * byte layout is little-endian throughout, and a filler data chunk follows the header.
 */
#include "harness/wave_file.h"

namespace {

// Writes the low size bytes of value, lowest first, into bytes that already exist at that
// position.
void put_le(std::string& bytes, std::size_t at, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + std::size_t(i)] = char(value >> (8 * i));
}

}  // namespace

std::string wave_file(const WaveHeader& header, std::size_t data_bytes)
{
    std::string wave = std::string("RIFF\0\0\0\0WAVE", 12);
    if (header.list)
        wave += std::string("LIST\4\0\0\0INFO", 12);
    wave += std::string("fmt \0\0\0\0", 8);
    const std::size_t fmt = wave.size();
    put_le(wave, fmt - 4, header.format_length, 4);
    // At least 20 bytes are opened so the fields up to offset 18 fit; the resize after them cuts
    // the chunk back to format_length, so a length of 16 drops the last two fields.
    wave.resize(fmt + (header.format_length > 20 ? header.format_length : 20), '\0');
    // Bytes per frame: 2 channels of 16 bits give 4, so a rate of 44100 gives a byte rate of
    // 176400.
    const uint32_t frame = uint32_t(header.channels) * header.bits / 8;
    put_le(wave, fmt, header.encoding, 2);
    put_le(wave, fmt + 2, header.channels, 2);
    put_le(wave, fmt + 4, header.rate, 4);
    put_le(wave, fmt + 8, header.rate * frame, 4);
    put_le(wave, fmt + 12, header.block_align >= 0 ? uint32_t(header.block_align) : frame, 2);
    put_le(wave, fmt + 14, header.bits, 2);
    put_le(wave, fmt + 16, 2, 2);  // what follows: the samples per block
    put_le(wave, fmt + 18, header.samples_per_block, 2);
    wave.resize(fmt + header.format_length);
    wave += std::string("data\0\0\0\0", 8);
    put_le(wave, wave.size() - 4, uint32_t(data_bytes), 4);
    const std::size_t data = wave.size();
    wave.resize(data + data_bytes);
    for (std::size_t i = 0; i < data_bytes; ++i)
        wave[data + i] = char(i * 7);
    // The RIFF size counts everything after its first 8 bytes, so it is written last, once the
    // size is known.
    put_le(wave, 4, uint32_t(wave.size() - 8), 4);
    return wave;
}
