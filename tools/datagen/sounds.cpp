// The three effects: a bright pop with a crystalline shatter for every
// exploding run, a soft whoosh for a shot and a rising chime for a level.
#include <string>

#include "jobs.h"
#include "synth.h"

namespace {

size_t frames_of(double seconds)
{
    return size_t(seconds * k_rate);
}

// Adds a wet reverb of the sound to itself.
void add_room(Stereo& sound, double wet, double size)
{
    const Stereo tail = reverberate(sound, size, 0.4, false);
    for (size_t i = 0; i < sound.frames(); ++i) {
        sound.left[i] += float(wet * tail.left[i]);
        sound.right[i] += float(wet * tail.right[i]);
    }
}

// A glassy ping: a high sine with a faint inharmonic partial.
std::vector<float> ping(double hz, double decay, double seconds)
{
    std::vector<float> v(frames_of(seconds));
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) / k_rate;
        const double env = std::exp(-t / decay) * std::min(1.0, t / 0.001);
        v[i] = float(env * (std::sin(2 * k_pi * hz * t) +
                            0.25 * std::sin(2 * k_pi * hz * 2.76 * t) * std::exp(-t / decay)));
    }
    return v;
}

Stereo explosion()
{
    Stereo out(frames_of(0.5));
    Rng rng(1201);
    // The pop: a falling sine and a low thump.
    std::vector<float> pop(frames_of(0.25));
    double phase = 0;
    for (size_t i = 0; i < pop.size(); ++i) {
        const double t = double(i) / k_rate;
        const double hz = 140 + 900 * std::exp(-t / 0.018);
        phase += 2 * k_pi * hz / k_rate;
        const double body = std::sin(phase) * std::exp(-t / 0.05);
        const double thump = std::sin(2 * k_pi * 95 * t) * std::exp(-t / 0.09);
        pop[i] = float((0.7 * body + 0.5 * thump) * std::min(1.0, t / 0.002));
    }
    mix_in(out, pop, 0, 0.8, 0, false);
    // A short puff of noise, kept soft so that the burst never hisses.
    std::vector<float> puff(frames_of(0.2));
    Biquad band = Biquad::bandpass(2000, 0.9);
    for (size_t i = 0; i < puff.size(); ++i) {
        const double t = double(i) / k_rate;
        puff[i] =
            float(band.run(rng.range(-1, 1)) * std::exp(-t / 0.035) * std::min(1.0, t / 0.002));
    }
    mix_in(out, puff, 0, 0.5, 0, false);
    // The shatter: glassy pings on a high pentatonic scale, most of them
    // right after the pop, spread across the stereo field.
    static const double k_scale[] = {0, 2, 4, 7, 9};
    for (int i = 0; i < 26; ++i) {
        const double start = 0.004 + 0.16 * std::pow(rng.uniform(), 2);
        const double midi = 84 + 12 * int(rng.range(0, 2.5)) + k_scale[int(rng.range(0, 5))];
        const double decay = rng.range(0.03, 0.11);
        mix_in(out, ping(note_hz(midi), decay, 0.45), long(start * k_rate), rng.range(0.08, 0.2),
               rng.range(-0.8, 0.8), false);
    }
    add_room(out, 0.25, 0.7);
    fade_ends(out, 0.001, 0.08);
    normalize(out, -1.5);
    return out;
}

Stereo fire()
{
    Stereo out(frames_of(0.2));
    Rng rng(1301);
    Biquad left = Biquad::bandpass(600, 1.4), right = Biquad::bandpass(640, 1.4);
    double phase = 0;
    for (size_t i = 0; i < out.frames(); ++i) {
        const double t = double(i) / k_rate;
        const double sweep = 500 + 2200 * std::sin(k_pi * std::min(1.0, t / 0.2));
        if (i % 32 == 0) {
            left.retune(sweep, 1.4);
            right.retune(sweep * 1.06, 1.4);
        }
        const double env = std::pow(std::sin(k_pi * t / 0.2), 1.5);
        const double tone = std::sin(phase) * 0.25;
        phase += 2 * k_pi * (720 - 1500 * t) / k_rate;
        out.left[i] = float(env * (left.run(rng.range(-1, 1)) + tone));
        out.right[i] = float(env * (right.run(rng.range(-1, 1)) + tone));
    }
    fade_ends(out, 0.002, 0.01);
    normalize(out, -5);
    return out;
}

// A bell: a few partials, the high ones dying first.
std::vector<float> bell(double hz, double seconds)
{
    static const double k_partials[][3] = {
        {1.0, 1.0, 0.6}, {2.0, 0.35, 0.35}, {3.0, 0.15, 0.2}, {4.2, 0.08, 0.12}};
    std::vector<float> v(frames_of(seconds));
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) / k_rate;
        double s = 0;
        for (const auto& p : k_partials)
            s += p[1] * std::sin(2 * k_pi * hz * p[0] * t) * std::exp(-t / p[2]);
        v[i] = float(s * std::min(1.0, t / 0.003));
    }
    return v;
}

Stereo start_level()
{
    Stereo out(frames_of(1.0));
    // C, E, G, C, E rising, panned from left to right.
    static const double k_notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i)
        mix_in(out, bell(note_hz(k_notes[i]), 1.0), long(i * 0.1 * k_rate), 0.35 - 0.03 * i,
               -0.6 + 0.3 * i, false);
    // A soft shimmer that rises under the notes.
    std::vector<float> swell(frames_of(0.9));
    double phase = 0;
    for (size_t i = 0; i < swell.size(); ++i) {
        const double t = double(i) / k_rate;
        phase += 2 * k_pi * note_hz(60 + 24 * std::min(1.0, t / 0.6)) / k_rate;
        swell[i] = float(0.12 * std::sin(phase) * std::sin(k_pi * t / 0.9));
    }
    mix_in(out, swell, 0, 1, 0, false);
    add_room(out, 0.4, 0.8);
    fade_ends(out, 0.002, 0.25);
    normalize(out, -1.5);
    return out;
}

}  // namespace

void add_sound_jobs(Jobs& jobs, const std::string& data)
{
    jobs.push_back([=] { write_wav(explosion(), data + "/explosion.wav"); });
    jobs.push_back([=] { write_wav(fire(), data + "/fire.wav"); });
    jobs.push_back([=] { write_wav(start_level(), data + "/start_level.wav"); });
}
