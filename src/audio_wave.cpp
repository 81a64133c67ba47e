#include "audio_wave.h"

#include <climits>
#include <cstdint>

namespace {

constexpr Uint32 k_pcm = 1;
constexpr Uint32 k_ms_adpcm = 2;
constexpr Uint32 k_ima_adpcm = 0x11;

// The converter keeps its steps in a table of ten that must end with an
// empty slot; with a tenth step it calls through the slot after the table.
constexpr int k_most_conversion_steps = 9;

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

bool skip(SDL_RWops* stream, Uint32 bytes)
{
    return bytes <= INT_MAX && SDL_RWseek(stream, int(bytes), RW_SEEK_CUR) >= 0;
}

// The fields of a format chunk that the reader and the decoders use.
struct WaveFormat {
    Uint32 encoding = 0;
    Uint32 channels = 0;
    Uint32 rate = 0;
    Uint32 block_align = 0;
    Uint32 bits = 0;
    Uint32 samples_per_block = 0;  // ADPCM only
};

// The steps the converter would chain to bring a sound to the mixer's
// format, counted the way SDL_BuildAudioCVT chains them, in the same integer
// types: the channel count cut to 8 bits, the rate a signed int, the search
// for the rate in unsigned 32 bits.
struct Conversion {
    bool needed = false;
    bool refused = false;  // SDL refuses it by itself, giving no reason
    int steps = 0;         // counted to one past the most, where a loop may not end
    long long growth = 1;  // the converter's buffer is the sound's length times this
    // Stereo to 4 or 6 channels of 8 bits: SDL's filter runs twice as many
    // frames as there are and writes before the buffer.
    bool surround_overrun = false;
};

Conversion conversion_to(const MixerFormat& mixer, Uint16 format, Uint8 channels, int rate)
{
    Conversion c;
    c.needed = format != mixer.format || channels != mixer.channels || rate != mixer.rate;
    if (!c.needed)
        return c;
    auto add = [&c](int growth) {
        ++c.steps;
        c.growth *= growth;
        return c.steps <= k_most_conversion_steps;
    };
    const Uint16 to_format = mixer.format;
    const Uint8 to_channels = Uint8(mixer.channels);
    if ((format & 0x1000) != (to_format & 0x1000) && (format & 0xff) == 16 &&
        (to_format & 0xff) == 16)
        add(1);
    if ((format & 0x8000) != (to_format & 0x8000))
        add(1);
    if ((format & 0xff) != (to_format & 0xff)) {
        if ((to_format & 0x10ff) == AUDIO_U8)
            add(1);
        else if ((to_format & 0x10ff) == AUDIO_U16LSB || (to_format & 0x10ff) == AUDIO_U16MSB)
            add(2);
    }
    if (channels != to_channels) {
        if (channels == 1 && to_channels > 1) {
            add(2);
            channels = 2;
        }
        const bool to_8_bits = (to_format & 0xff) == 8;
        if (channels == 2 && to_channels == 6) {
            add(3);
            channels = 6;
            c.surround_overrun = to_8_bits;
        }
        if (channels == 2 && to_channels == 4) {
            add(2);
            channels = 4;
            c.surround_overrun = to_8_bits;
        }
        // Never ends for no channels.
        while (channels * 2 <= to_channels) {
            if (!add(2))
                return c;
            channels = Uint8(channels * 2);
        }
        if (channels == 6 && to_channels <= 2) {
            add(1);
            channels = 2;
        }
        if (channels == 6 && to_channels == 4) {
            add(1);
            channels = 4;
        }
        while (channels % 2 == 0 && channels / 2 >= to_channels) {
            if (!add(1))
                return c;
            channels = Uint8(channels / 2);
        }
    }
    if (rate / 100 != mixer.rate / 100) {
        if (channels != 1 && channels != 2 && channels != 4 && channels != 6) {
            c.refused = true;
            return c;
        }
        const bool down = rate > mixer.rate;
        const Uint32 high = Uint32(down ? rate : mixer.rate);
        Uint32 low = Uint32(down ? mixer.rate : rate);
        // Never ends for a rate of 0 (or one that doubles to 0 in 32 bits).
        while (low * 2 / 100 <= high / 100) {
            if (!add(down ? 1 : 2))
                return c;
            low *= 2;
        }
    }
    return c;
}

// The length of the samples that the reader hands the mixer: the data
// chunk's own, or for ADPCM what its decoder allocates, worked in the
// decoder's own types; cut to whole samples as the reader cuts it.
Uint32 decoded_length(const WaveFormat& wave, Uint32 data_length, Uint16 format, Uint8 channels)
{
    Uint32 length = data_length;
    if (wave.encoding != k_pcm) {
        const Uint32 blocks = Uint32(Sint32(data_length) / Sint32(wave.block_align));
        length = blocks * wave.samples_per_block * wave.channels * 2;
    }
    const int sample_size = (format & 0xff) / 8 * channels;
    return length & ~Uint32(sample_size - 1);
}

std::string rate_problem(const WaveFormat& wave)
{
    return "Unsupported sample rate " + std::to_string(wave.rate) + " Hz (" +
           std::to_string(wave.channels) + " channels, " + std::to_string(wave.bits) + " bits)";
}

// Finds the data chunk past the format chunk the way the reader does, which
// reads every chunk between them whole. False when it would fail to.
bool find_data(SDL_RWops* stream, Uint32* length)
{
    for (;;) {
        Uint32 magic = 0;
        if (!read_le(stream, 4, &magic) || !read_le(stream, 4, length))
            return false;
        if (magic == four_cc("data")) {
            const int here = SDL_RWtell(stream);
            const int end = SDL_RWseek(stream, 0, RW_SEEK_END);
            return here >= 0 && end >= here && *length <= Uint32(end - here);
        }
        if (!skip(stream, *length))
            return false;
    }
}

bool read_format(SDL_RWops* stream, Uint32 length, WaveFormat* wave)
{
    Uint32 byte_rate = 0, extra_size = 0;
    if (!read_le(stream, 2, &wave->encoding) || !read_le(stream, 2, &wave->channels) ||
        !read_le(stream, 4, &wave->rate) || !read_le(stream, 4, &byte_rate) ||
        !read_le(stream, 2, &wave->block_align) || !read_le(stream, 2, &wave->bits))
        return false;
    Uint32 read = 16;
    if (wave->encoding == k_ms_adpcm || wave->encoding == k_ima_adpcm) {
        // Where the decoders find it; a chunk too short for it is refused.
        if (length < 20 || !read_le(stream, 2, &extra_size) ||
            !read_le(stream, 2, &wave->samples_per_block))
            return false;
        read = 20;
    }
    return skip(stream, length - read);
}

}  // namespace

std::string wave_format_problem(SDL_RWops* stream, const MixerFormat& mixer)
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
        if (!skip(stream, length))
            return "";
    }
    if (magic != four_cc("fmt "))
        return "";
    // The reader takes the fields from the chunk as read, whatever its length.
    if (length < 16)
        return "Damaged WAVE format chunk";
    WaveFormat wave;
    if (!read_format(stream, length, &wave))
        return "";
    const bool adpcm = wave.encoding == k_ms_adpcm || wave.encoding == k_ima_adpcm;
    if (wave.encoding != k_pcm && !adpcm)
        return "";
    if (adpcm && wave.block_align == 0)
        return "Unsupported block alignment 0";
    // The MS decoder reads one channel's block header unless there are two,
    // but sizes its output for every channel: the rest is never written and
    // would be played as it was left in memory.
    if (wave.encoding == k_ms_adpcm && wave.channels != 1 && wave.channels != 2)
        return "Unsupported channel count " + std::to_string(wave.channels) + " for MS ADPCM";
    Uint16 format = AUDIO_S16;
    if (wave.bits == 8)
        format = AUDIO_U8;
    else if (wave.bits != 16 && !(adpcm && wave.bits == 4))
        return "";

    // The reader keeps 8 bits of the channel count and the rate as an int.
    const Uint8 channels = Uint8(wave.channels);
    const Conversion conversion = conversion_to(mixer, format, channels, int(wave.rate));
    // The converter refuses this one without saying why, so the reason is
    // given here.
    if (conversion.refused)
        return "Unsupported channel count " + std::to_string(wave.channels) + " at " +
               std::to_string(wave.rate) + " Hz";
    if (!conversion.needed)
        return "";
    if (conversion.steps > k_most_conversion_steps)
        return channels == 0 ? "Unsupported channel count " + std::to_string(wave.channels)
                             : rate_problem(wave);
    Uint32 data_length = 0;
    if (!find_data(stream, &data_length))
        return "";
    const Uint32 samples = decoded_length(wave, data_length, format, channels);
    if (conversion.surround_overrun && samples > 0)
        return "Unsupported channel count " + std::to_string(wave.channels) + " for " +
               std::to_string(mixer.channels) + " channels of 8 bits";
    // The mixer works out the converter's buffer in an int.
    if (static_cast<long long>(samples) * conversion.growth > INT_MAX)
        return "Sound too long to convert: " + std::to_string(samples) + " bytes";
    return "";
}
