/*
 * Reverb keeps eight comb lines, read in parallel, and four allpass lines run in series after
 * them. reverberate drives one Reverb per channel with a scaled mono sum of the dry sound. mix_in
 * adds a mono voice into a stereo buffer with a constant-power pan.
 */
#include "synth.h"

Reverb::Reverb(double size, double damping, int spread)
    : feedback_(float(size)), damping_(float(damping))
{
    // Freeverb's tunings, for 44.1 kHz, halved for our rate.
    static const int k_combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int k_allpasses[] = {556, 441, 341, 225};
    for (int length : k_combs) {
        Comb comb;
        // Integer halving: the right channel's first comb gets (1116 + 23) / 2 = 569 samples, the
        // left's 558.
        comb.line.assign(size_t((length + spread) / 2), 0.0f);
        combs_.push_back(comb);
    }
    for (int length : k_allpasses) {
        Allpass pass;
        pass.line.assign(size_t((length + spread) / 2), 0.0f);
        allpasses_.push_back(pass);
    }
}

void Reverb::process(float in, float* out)
{
    float sum = 0;
    for (Comb& comb : combs_) {
        const float y = comb.line[comb.at];
        // A one-pole low-pass in the feedback path: the larger damping_, the slower store follows
        // the line and the sooner the highs die away.
        comb.store = y * (1 - damping_) + comb.store * damping_;
        comb.line[comb.at] = in + comb.store * feedback_;
        comb.at = (comb.at + 1) % comb.line.size();
        sum += y;
    }
    for (Allpass& pass : allpasses_) {
        const float buffered = pass.line[pass.at];
        pass.line[pass.at] = sum + buffered * 0.5f;
        sum = buffered - sum;
        pass.at = (pass.at + 1) % pass.line.size();
    }
    *out = sum;
}

void mix_in(Stereo& out, const std::vector<float>& voice, long start, double gain, double pan,
            bool wrap)
{
    const long n = long(out.frames());
    // Constant power: pan -1 gives all the gain to the left, and pan 0 gives 0.707 of it to each
    // side.
    const float gl = float(gain * std::cos((pan + 1) * k_pi / 4));
    const float gr = float(gain * std::sin((pan + 1) * k_pi / 4));
    for (size_t i = 0; i < voice.size(); ++i) {
        long at = start + long(i);
        if (at >= n || at < 0) {
            if (!wrap)
                continue;
            at = ((at % n) + n) % n;
        }
        out.left[size_t(at)] += gl * voice[i];
        out.right[size_t(at)] += gr * voice[i];
    }
}

Stereo reverberate(const Stereo& dry, double size, double damping, bool loop)
{
    Reverb left(size, damping, 0), right(size, damping, 23);
    Stereo wet(dry.frames());
    // On a loop's second pass the lines still hold the end of the sound, and wet is overwritten
    // frame by frame, so the tail reaches across the seam.
    const int passes = loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (size_t i = 0; i < dry.frames(); ++i) {
            // The combs sum to some twenty times their input: scaled so that
            // the tail of a noise is about as loud as the noise itself.
            const float in = 0.025f * (dry.left[i] + dry.right[i]);
            left.process(in, &wet.left[i]);
            right.process(in, &wet.right[i]);
        }
    return wet;
}
