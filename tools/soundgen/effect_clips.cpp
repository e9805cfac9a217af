#include "effect_clips.h"

#include "dsp.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace fw::soundgen {
namespace {

struct Partial {
    double ratio;
    double amp;
    double tau;
};

// A struck metal body: fixed partials, each with its own exponential decay.
void AddStruck(SoundBuffer& out, double start, double f0, std::initializer_list<Partial> partials,
               double gain, double attack = 0.001) {
    double longest = 0.0;
    for (const Partial& p : partials) longest = std::max(longest, p.tau);
    std::size_t first = SoundBuffer::FrameAt(start);
    std::size_t count = SoundBuffer::FrameAt(longest * 7.0);
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double v = 0.0;
        for (const Partial& p : partials) {
            double f = f0 * p.ratio;
            if (f >= 0.45 * kSampleRate) continue;
            v += p.amp * std::sin(kTwoPi * f * t) * Strike(t, attack, p.tau);
        }
        out.Add(first + i, 0, gain * v);
    }
}

// A low body hit: a sine falling in pitch plus a burst of dark noise.
void AddThud(SoundBuffer& out, double start, double fromHz, double toHz, double tau, double gain,
             Rng& rng, double noiseGain = 0.6, double noiseCutoff = 450.0) {
    Oscillator osc;
    Filter lp;
    std::size_t first = SoundBuffer::FrameAt(start);
    std::size_t count = SoundBuffer::FrameAt(tau * 7.0);
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double tone = osc.Sine(Glide(t, fromHz, toHz, tau * 0.35)) * Strike(t, 0.002, tau);
        double noise = lp.Low(rng.Bipolar(), noiseCutoff) * Strike(t, 0.001, tau * 0.35);
        out.Add(first + i, 0, gain * (tone + noiseGain * noise));
    }
}

// A short, bright metallic tick with a random body (rattling parts, falling coins).
void AddTick(SoundBuffer& out, double start, double baseHz, double tau, double gain, Rng& rng) {
    AddStruck(
        out, start, baseHz,
        {{1.0, 1.0, tau}, {1.53, 0.6, tau * 0.8}, {2.47, 0.4, tau * 0.6}, {3.61, 0.25, tau * 0.4}},
        gain, 0.0003);
    Filter hp;
    std::size_t first = SoundBuffer::FrameAt(start);
    for (std::size_t i = 0; i < SoundBuffer::FrameAt(0.01); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        out.Add(first + i, 0,
                gain * 0.4 * hp.High(rng.Bipolar(), 2500.0) * Strike(t, 0.0002, 0.0025));
    }
}

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// Every clip is finished the same way: a short fade at the end and the peak at -1 dBFS.
SoundBuffer Finish(SoundBuffer b, double fade) {
    b.FadeOut(fade);
    b.Normalise(-1.0);
    return b;
}

}  // namespace

SoundBuffer MakeCoin() {
    // The classic pick-up: a short low note jumping up a fourth, ringing out.
    SoundBuffer b(1, 0.4);
    Oscillator sq, sn, sn2;
    Filter lp;
    const double split = 0.07;
    for (std::size_t i = 0; i < b.frames(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        bool second = t >= split;
        double f = second ? NoteFrequency(88) : NoteFrequency(83);  // E6 after B5
        double u = second ? t - split : t;
        double env =
            second ? Strike(u, 0.001, 0.11) : Adsr(u, split - 0.004, 0.001, 0.2, 0.8, 0.004);
        double tone = 0.45 * lp.Low(sq.Pulse(f, 0.5), 5000.0) + 0.55 * sn.Sine(f);
        tone += 0.2 * sn2.Sine(2.0 * f) * (second ? Strike(u, 0.001, 0.05) : 0.0);
        b.Add(i, 0, env * tone);
    }
    return Finish(std::move(b), 0.03);
}

SoundBuffer MakeClick() {
    // A button press and its softer release: two tiny ticks with a little body.
    SoundBuffer b(1, 0.07);
    Rng rng(0xC11C);
    Filter hp;
    for (std::size_t i = 0; i < b.frames(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double r = t - 0.032;
        double v = hp.High(rng.Bipolar(), 3000.0) *
                   (Strike(t, 0.0003, 0.0015) + 0.35 * Strike(r, 0.0003, 0.0012));
        v += 0.6 * std::sin(kTwoPi * 2400.0 * t) * Strike(t, 0.0005, 0.006);
        v += 0.5 * std::sin(kTwoPi * 1100.0 * t) * Strike(t, 0.001, 0.010);
        v += 0.3 * std::sin(kTwoPi * 2900.0 * r) * Strike(r, 0.0005, 0.004);
        b.Add(i, 0, v);
    }
    return Finish(std::move(b), 0.01);
}

SoundBuffer MakeShowCoins() {
    // Coins appearing: a quick rising major arpeggio of little bells with sparkles over it.
    SoundBuffer b(1, 1.0);
    const int notes[] = {84, 88, 91, 96, 100, 103};  // C6 E6 G6 C7 E7 G7
    for (int k = 0; k < 6; ++k) {
        double gain = 1.0 - 0.06 * k;
        AddStruck(b, 0.06 * k, NoteFrequency(notes[k]),
                  {{1.0, 1.0, 0.22}, {2.0, 0.35, 0.10}, {3.0, 0.15, 0.05}, {4.2, 0.08, 0.03}},
                  0.5 * gain);
    }
    Rng rng(0x5BA4C1E5);
    for (int k = 0; k < 32; ++k) {
        double u = rng.Unit();
        double start = 0.05 + 0.8 * u * u;
        double f = rng.Range(3000.0, 9000.0);
        double tau = rng.Range(0.008, 0.02);
        double gain = rng.Range(0.05, 0.16) * (1.0 - start);
        AddStruck(b, start, f, {{1.0, 1.0, tau}}, gain);
    }
    Filter hp;
    for (std::size_t i = 0; i < b.frames(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double env = FadeIn(t, 0.2) * std::exp(-t / 0.3);
        b.Add(i, 0, 0.05 * env * hp.High(rng.Bipolar(), 6000.0));
    }
    return Finish(std::move(b), 0.12);
}

SoundBuffer MakeGetCoins() {
    // Cash register: the drawer's clack, a bright "ching" bell, a second ding and a coin rattle.
    SoundBuffer b(1, 1.0);
    Rng rng(0xCA54);
    Filter bp;
    for (std::size_t i = 0; i < SoundBuffer::FrameAt(0.12); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double n = bp.Band(rng.Bipolar(), 1200.0, 1.5);
        double v = n * (0.9 * Strike(t, 0.0005, 0.012) + 0.6 * Strike(t - 0.05, 0.0005, 0.01));
        v += 0.5 * std::sin(kTwoPi * 160.0 * t) * Strike(t, 0.001, 0.03);
        b.Add(i, 0, v);
    }
    const Partial bell[] = {{1.0, 1.0, 0.42},
                            {1.004, 0.6, 0.40},
                            {2.76, 0.5, 0.22},
                            {5.40, 0.3, 0.11},
                            {8.93, 0.15, 0.06}};
    auto ding = [&](double start, double f0, double gain) {
        AddStruck(b, start, f0, {bell[0], bell[1], bell[2], bell[3], bell[4]}, gain);
    };
    ding(0.09, NoteFrequency(96), 0.45);  // C7
    ding(0.22, NoteFrequency(100), 0.3);  // E7
    for (int k = 0; k < 16; ++k) {
        double start = rng.Range(0.1, 0.55);
        double f = rng.Range(4000.0, 8000.0);
        double tau = rng.Range(0.01, 0.025);
        double gain = rng.Range(0.08, 0.22) * (1.1 - start);
        AddTick(b, start, f, tau, gain, rng);
    }
    return Finish(std::move(b), 0.12);
}

SoundBuffer MakeFail() {
    // The sad trombone: three falling "wah"s and a long, wobbling, sagging last note.
    SoundBuffer b(1, 1.5);
    const int notes[] = {58, 57, 56, 55};  // Bb3 A3 Ab3 G3
    const double starts[] = {0.0, 0.28, 0.56, 0.84};
    for (int k = 0; k < 4; ++k) {
        bool last = k == 3;
        double gate = last ? 0.54 : 0.24;
        double release = 0.06;
        double f0 = NoteFrequency(notes[k]);
        Oscillator saw, pulse;
        Filter lp;
        std::size_t first = SoundBuffer::FrameAt(starts[k]);
        std::size_t count = SoundBuffer::FrameAt(gate + release);
        for (std::size_t i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            double f = f0 * Glide(t, 0.97, 1.0, 0.02);
            if (last) {
                f *= 1.0 + 0.014 * Clamp01((t - 0.08) / 0.1) * std::sin(kTwoPi * 5.5 * t);
                f *= 1.0 - 0.04 * Clamp01((t - gate + 0.2) / 0.25);
            }
            double rise = last ? 0.12 : 0.06;
            double fall = last ? 0.35 : 0.15;
            double wah = t < rise ? t / rise : std::exp(-(t - rise) / fall);
            double cutoff = 350.0 + 1700.0 * wah;
            double raw = saw.Saw(f) + 0.3 * pulse.Pulse(f, 0.3);
            double v = lp.Low(raw, cutoff, 1.2);
            v = std::tanh(1.5 * v) / std::tanh(1.5);
            b.Add(first + i, 0, 0.6 * v * Adsr(t, gate, 0.02, 0.1, 0.8, release));
        }
    }
    return Finish(std::move(b), 0.05);
}

SoundBuffer MakeUpgrade() {
    // Power-up: a bright pulse arpeggio sweeping up two octaves, ending on a chord of bells.
    SoundBuffer b(1, 0.8);
    Oscillator pulse, sine;
    Filter lp;
    const int steps[] = {0, 4, 7, 12};
    const double sweep = 0.6;
    for (std::size_t i = 0; i < SoundBuffer::FrameAt(sweep + 0.05); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double base = NoteFrequency(60) * std::pow(2.0, 2.0 * std::min(t, sweep) / sweep);
        int step = steps[static_cast<int>(t * 30.0) % 4];
        double f = base * std::pow(2.0, step / 12.0);
        double env = Adsr(t, sweep, 0.01, 0.3, 0.8, 0.05);
        double v = 0.5 * lp.Low(pulse.Pulse(f, 0.25), 5000.0) + 0.3 * sine.Sine(2.0 * base);
        b.Add(i, 0, env * v);
    }
    for (int midi : {84, 88, 91, 96}) {
        AddStruck(b, sweep - 0.01, NoteFrequency(midi),
                  {{1.0, 1.0, 0.12}, {2.0, 0.3, 0.05}, {3.0, 0.1, 0.03}}, 0.22);
    }
    return Finish(std::move(b), 0.05);
}

SoundBuffer MakePedal() {
    // Freewheel and chain: pawl ticks at a steady rate over a soft chain whirr that swells with
    // the crank (twice a second). Both layers repeat exactly once per loop.
    const double loop = 1.0;
    const int ticks = 20;
    Rng rng(0xF4EE);
    SoundBuffer clicks(1, loop + 0.05);
    for (int k = 0; k < ticks; ++k) {
        double start = loop * k / ticks + rng.Range(-0.0008, 0.0008) + 0.001;
        double accent = (k % 2 == 0 ? 1.0 : 0.75) * rng.Range(0.85, 1.0);
        AddStruck(clicks, start, 2900.0,
                  {{1.0, 1.0, 0.0035}, {1.62, 0.6, 0.0025}, {2.52, 0.3, 0.0015}}, 0.5 * accent,
                  0.0002);
        std::size_t first = SoundBuffer::FrameAt(start);
        for (std::size_t i = 0; i < SoundBuffer::FrameAt(0.004); ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            clicks.Add(first + i, 0, 0.25 * accent * rng.Bipolar() * Strike(t, 0.0002, 0.0008));
        }
    }
    clicks.FoldTail(SoundBuffer::FrameAt(loop));

    const double fade = 0.2;
    SoundBuffer whirr(1, loop + fade);
    Filter bp;
    for (std::size_t i = 0; i < whirr.frames(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double crank = std::sin(kTwoPi * 2.0 * t);
        whirr.Add(i, 0, 0.5 * bp.Band(rng.Bipolar(), 650.0, 0.8) * (0.6 + 0.4 * crank * crank));
    }
    whirr.CrossfadeLoop(SoundBuffer::FrameAt(loop), SoundBuffer::FrameAt(fade));

    clicks.Mix(whirr);
    clicks.Normalise(-1.0);
    return clicks;
}

SoundBuffer MakeWind() {
    // Rolling through snow at speed: a deep wind roar with slow gusts, a faint whistle, tyre hiss
    // and sparse snow crunch. The gust cycles fit the loop a whole number of times.
    const double loop = 2.0;
    const double fade = 0.4;
    Rng rng(0x3171D);
    SoundBuffer bed(1, loop + fade);
    double brown = 0.0;
    Filter lp, whistle, hiss;
    for (std::size_t i = 0; i < bed.frames(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double gust = 0.5 + 0.5 * std::sin(kTwoPi * 0.5 * t) * std::sin(kTwoPi * 1.5 * t + 0.7);
        brown = 0.995 * brown + 0.05 * rng.Bipolar();
        double white = rng.Bipolar();
        double roar = lp.Low(brown, 380.0 + 300.0 * gust, 0.9);
        double whistleHz = 900.0 + 220.0 * std::sin(kTwoPi * 0.5 * t);
        double tone = whistle.Band(white, whistleHz, 7.0) * (0.3 + 0.7 * gust);
        double air = hiss.High(white, 2500.0) * (0.5 + 0.5 * gust);
        bed.Add(i, 0, 1.6 * roar * (0.7 + 0.3 * gust) + 0.12 * tone + 0.04 * air);
    }
    bed.CrossfadeLoop(SoundBuffer::FrameAt(loop), SoundBuffer::FrameAt(fade));

    SoundBuffer crunch(1, loop + 0.05);
    for (int k = 0; k < 50; ++k) {
        double start = rng.Range(0.0, loop);
        Filter f;
        std::size_t first = SoundBuffer::FrameAt(start);
        double gain = rng.Range(0.03, 0.09);
        double cutoff = rng.Range(900.0, 1800.0);
        for (std::size_t i = 0; i < SoundBuffer::FrameAt(0.02); ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            crunch.Add(first + i, 0,
                       gain * f.Band(rng.Bipolar(), cutoff, 1.0) * Strike(t, 0.0005, 0.004));
        }
    }
    crunch.FoldTail(SoundBuffer::FrameAt(loop));

    bed.Mix(crunch);
    bed.Normalise(-1.0);
    return bed;
}

SoundBuffer MakeCrash() {
    // The bicycle hits the ground: a heavy thud, a smaller bounce, clattering parts and a scrape.
    SoundBuffer b(1, 1.2);
    Rng rng(0xC4A54);
    AddThud(b, 0.0, 120.0, 42.0, 0.14, 1.0, rng, 0.8, 500.0);
    AddThud(b, 0.28, 100.0, 45.0, 0.1, 0.5, rng, 0.6, 450.0);
    for (int k = 0; k < 28; ++k) {
        double u = rng.Unit();
        double start = 0.02 + 0.85 * u * u;
        double f = rng.Range(700.0, 2600.0);
        double tau = rng.Range(0.012, 0.045);
        double gain = rng.Range(0.15, 0.45) * (1.0 - start / 1.1);
        AddTick(b, start, f, tau, gain, rng);
    }
    Filter bp;
    for (std::size_t i = 0; i < b.frames(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        b.Add(i, 0, 0.3 * bp.Band(rng.Bipolar(), 1800.0, 1.2) * Strike(t - 0.05, 0.03, 0.25));
    }
    return Finish(std::move(b), 0.1);
}

SoundBuffer MakeLand() {
    // Wheels back on the snow: a soft low thump, a crunch and a little frame rattle.
    SoundBuffer b(1, 0.4);
    Rng rng(0x1A4D);
    AddThud(b, 0.0, 95.0, 48.0, 0.09, 1.0, rng, 0.7, 350.0);
    Filter bp;
    for (std::size_t i = 0; i < SoundBuffer::FrameAt(0.25); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        b.Add(i, 0, 0.35 * bp.Band(rng.Bipolar(), 1400.0, 0.9) * Strike(t, 0.002, 0.04));
    }
    AddTick(b, 0.03, 2300.0, 0.015, 0.1, rng);
    AddTick(b, 0.07, 2900.0, 0.012, 0.07, rng);
    return Finish(std::move(b), 0.05);
}

SoundBuffer MakeRamp() {
    // Air rushing past on the way up a jump: band-passed noise sweeping up and swelling.
    SoundBuffer b(1, 0.7);
    Rng rng(0x4A3B);
    Filter low, high, rumble;
    const double sweep = 0.6;
    for (std::size_t i = 0; i < b.frames(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double centre = 300.0 * std::pow(2500.0 / 300.0, std::min(t, sweep) / sweep);
        double env = FadeIn(t, 0.35) * (t < 0.45 ? 1.0 : std::exp(-(t - 0.45) / 0.08));
        double n = rng.Bipolar();
        double v = low.Band(n, centre, 1.8) + 0.4 * high.Band(n, 2.0 * centre, 3.0) +
                   0.3 * rumble.Low(n, 200.0);
        b.Add(i, 0, env * v);
    }
    return Finish(std::move(b), 0.05);
}

SoundBuffer MakeKnock() {
    // A rival knocked off: a punchy smack, then a cartoon spring "boing" with a wobbling pitch.
    SoundBuffer b(1, 0.8);
    Rng rng(0x0B0126);
    AddThud(b, 0.0, 200.0, 55.0, 0.07, 1.0, rng, 0.5, 900.0);
    Filter hp;
    for (std::size_t i = 0; i < SoundBuffer::FrameAt(0.08); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        b.Add(i, 0, 0.6 * hp.High(rng.Bipolar(), 1500.0) * Strike(t, 0.0005, 0.012));
    }
    // The boing is a twangy spring: a buzzy tone whose pitch and formant wobble together and
    // settle, like a jaw harp.
    Oscillator sine, saw;
    Filter formant;
    const double start = 0.05;
    std::size_t first = SoundBuffer::FrameAt(start);
    for (std::size_t i = 0; first + i < b.frames(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double swing = std::exp(-t / 0.25) * std::sin(kTwoPi * 13.0 * t);
        double rise = 1.0 + 0.25 * (1.0 - std::exp(-t / 0.2));
        double f = 170.0 * (1.0 + 0.35 * swing) * rise;
        double cutoff = 500.0 + 1500.0 * std::exp(-t / 0.2) * (0.6 + 0.4 * swing);
        double v = 0.6 * sine.Sine(f) + 0.45 * formant.Low(saw.Saw(f), cutoff, 5.0);
        b.Add(first + i, 0, 0.7 * v * Strike(t, 0.004, 0.28));
    }
    return Finish(std::move(b), 0.05);
}

SoundBuffer MakePlate() {
    // Landing on a finish plate: a dull thud under a bright, long bell (inharmonic partials with
    // slightly detuned pairs that beat).
    SoundBuffer b(1, 1.3);
    Rng rng(0x914E);
    AddThud(b, 0.0, 130.0, 60.0, 0.08, 0.5, rng, 0.7, 600.0);
    const double T = 0.6;
    AddStruck(b, 0.005, NoteFrequency(88),
              {{0.56, 1.0, 1.0 * T},
               {0.5608, 0.67, 0.9 * T},
               {0.92, 1.0, 0.65 * T},
               {0.9213, 1.8, 0.55 * T},
               {1.19, 2.67, 0.325 * T},
               {1.70, 1.67, 0.35 * T},
               {2.00, 1.46, 0.25 * T},
               {2.74, 1.33, 0.2 * T},
               {3.00, 1.33, 0.15 * T},
               {3.76, 1.0, 0.1 * T},
               {4.07, 1.33, 0.075 * T}},
              0.15);
    return Finish(std::move(b), 0.1);
}

}  // namespace fw::soundgen
