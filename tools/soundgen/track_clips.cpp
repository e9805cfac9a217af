#include "track_clips.h"

#include "dsp.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace fw::soundgen {
namespace {

// Every one-shot ends on a short fade with its peak at -1 dBFS.
SoundBuffer FinishOneShot(SoundBuffer b, double fade) {
    b.FadeOut(fade);
    b.Normalise(-1.0);
    return b;
}

// A low body hit: a sine falling in pitch under a burst of dark noise.
void AddBody(SoundBuffer& out, double start, double fromHz, double toHz, double tau, double gain,
             Rng& rng, double noiseCutoff) {
    Oscillator osc;
    Filter lp;
    std::size_t first = SoundBuffer::FrameAt(start);
    std::size_t count = SoundBuffer::FrameAt(tau * 7.0);
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double tone = osc.Sine(Glide(t, fromHz, toHz, tau * 0.35)) * Strike(t, 0.002, tau);
        double noise = lp.Low(rng.Bipolar(), noiseCutoff) * Strike(t, 0.001, tau * 0.4);
        out.Add(first + i, 0, gain * (tone + 0.6 * noise));
    }
}

// Inharmonic partials with their own decays: metal struck once.
void AddRing(SoundBuffer& out, double start, double f0,
             std::initializer_list<std::pair<double, double>> partials, double tau, double gain) {
    std::size_t first = SoundBuffer::FrameAt(start);
    std::size_t count = SoundBuffer::FrameAt(tau * 6.0);
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double v = 0.0;
        int k = 0;
        for (const auto& [ratio, amp] : partials) {
            double f = f0 * ratio;
            if (f < 0.45 * kSampleRate)
                v += amp * std::sin(kTwoPi * f * t) * Strike(t, 0.0005, tau / (1.0 + 0.5 * k));
            ++k;
        }
        out.Add(first + i, 0, gain * v);
    }
}

// A short slap of bright noise (skin, cloth, snow spraying).
void AddSlap(SoundBuffer& out, double start, double cutoff, double tau, double gain, Rng& rng) {
    Filter hp;
    std::size_t first = SoundBuffer::FrameAt(start);
    for (std::size_t i = 0; i < SoundBuffer::FrameAt(tau * 7.0); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        out.Add(first + i, 0, gain * hp.High(rng.Bipolar(), cutoff) * Strike(t, 0.0005, tau));
    }
}

// The rider's "oof": a buzzy voiced tone through a falling vowel formant.
void AddGrunt(SoundBuffer& out, double start, double pitchHz, double length, double gain) {
    Oscillator saw;
    Filter formant, second;
    std::size_t first = SoundBuffer::FrameAt(start);
    for (std::size_t i = 0; i < SoundBuffer::FrameAt(length); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double f = pitchHz * Glide(t, 1.15, 0.85, length * 0.6);
        double raw = saw.Saw(f);
        double v = formant.Band(raw, Glide(t, 800.0, 450.0, length * 0.5), 4.0) +
                   0.5 * second.Band(raw, 1150.0, 5.0);
        out.Add(first + i, 0, gain * v * Adsr(t, length * 0.6, 0.015, 0.05, 0.7, length * 0.4));
    }
}

// A seamless noise bed: `make(t, rng)` gives one sample at time t; the buffer runs past the loop
// by the cross-fade, which is folded back onto the start.
template <typename F>
SoundBuffer NoiseLoop(double loop, double fade, std::uint32_t seed, F make) {
    Rng rng(seed);
    SoundBuffer bed(1, loop + fade);
    for (std::size_t i = 0; i < bed.frames(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        bed.Add(i, 0, make(t, rng));
    }
    bed.CrossfadeLoop(SoundBuffer::FrameAt(loop), SoundBuffer::FrameAt(fade));
    return bed;
}

}  // namespace

SoundBuffer MakeGround() {
    // Tyres rolling over packed snow and grit: a low tread rumble pulsing with the wheel (eight
    // turns a second, a whole number per loop), a gritty mid hiss and sparse crackle.
    const double loop = 2.0;
    double brown = 0.0;
    Filter rumble, grit;
    SoundBuffer bed = NoiseLoop(loop, 0.4, 0x6A0D, [&](double t, Rng& rng) {
        double wheel = 0.75 + 0.25 * std::sin(kTwoPi * 8.0 * t);
        brown = 0.99 * brown + 0.08 * rng.Bipolar();
        double white = rng.Bipolar();
        return 1.4 * rumble.Low(brown, 260.0, 0.8) * wheel + 0.18 * grit.Band(white, 1600.0, 0.9);
    });
    SoundBuffer crackle(1, loop + 0.05);
    Rng rng(0x6A0E);
    for (int k = 0; k < 60; ++k) {
        double start = rng.Range(0.0, loop);
        Filter f;
        std::size_t first = SoundBuffer::FrameAt(start);
        double gain = rng.Range(0.04, 0.1);
        double cutoff = rng.Range(1200.0, 2600.0);
        for (std::size_t i = 0; i < SoundBuffer::FrameAt(0.015); ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            crackle.Add(first + i, 0,
                        gain * f.Band(rng.Bipolar(), cutoff, 1.2) * Strike(t, 0.0004, 0.003));
        }
    }
    crackle.FoldTail(SoundBuffer::FrameAt(loop));
    bed.Mix(crackle);
    bed.Normalise(-1.0);
    return bed;
}

SoundBuffer MakeAir() {
    // Airborne: no ground under the tyres, only the rush of air past the helmet fluttering
    // three times a second and the free wheels' spokes whirring faintly.
    Filter rush, hiss;
    Oscillator spokes, wobble;
    SoundBuffer b = NoiseLoop(2.0, 0.4, 0xA1B, [&](double t, Rng& rng) {
        double flutter = 0.7 + 0.3 * std::sin(kTwoPi * 3.0 * t) * std::sin(kTwoPi * 0.5 * t);
        double white = rng.Bipolar();
        double v = rush.Band(white, 900.0 + 250.0 * flutter, 0.7) * flutter;
        v += 0.25 * hiss.High(white, 4000.0);
        v += 0.05 * spokes.Triangle(420.0 + 6.0 * wobble.Sine(1.0));
        return v;
    });
    b.Normalise(-1.0);
    return b;
}

SoundBuffer MakeAmbient() {
    // The mountain around the track: a soft, distant wind rising and falling in slow gusts (one
    // long and three short cycles a loop), with a high, thin whistle over the ridges.
    const double loop = 4.0;
    double brown = 0.0;
    Filter body, whistle;
    SoundBuffer b = NoiseLoop(loop, 0.8, 0xA4B1, [&](double t, Rng& rng) {
        double gust =
            0.55 + 0.3 * std::sin(kTwoPi * 0.25 * t) + 0.15 * std::sin(kTwoPi * 0.75 * t + 1.3);
        brown = 0.997 * brown + 0.04 * rng.Bipolar();
        double white = rng.Bipolar();
        double v = 2.0 * body.Low(brown, 300.0 + 250.0 * gust, 0.7) * gust;
        v += 0.03 * whistle.Band(white, 1400.0 + 300.0 * gust, 9.0) * gust;
        return v;
    });
    b.Normalise(-1.0);
    return b;
}

SoundBuffer MakeKnockSmack() {
    // A shoulder into a rival: a meaty smack, a cloth slap and the rival's "oof".
    SoundBuffer b(1, 0.7);
    Rng rng(0x5AC1);
    AddBody(b, 0.0, 180.0, 60.0, 0.06, 1.0, rng, 800.0);
    AddSlap(b, 0.0, 1800.0, 0.01, 0.7, rng);
    AddGrunt(b, 0.06, 160.0, 0.32, 0.45);
    return FinishOneShot(std::move(b), 0.06);
}

SoundBuffer MakeKnockBonk() {
    // A cartoon bonk on the rival's helmet: a hollow wooden knock that drops in pitch.
    SoundBuffer b(1, 0.6);
    Rng rng(0xB04C);
    AddBody(b, 0.0, 140.0, 55.0, 0.05, 0.6, rng, 600.0);
    Oscillator hollow, overtone;
    for (std::size_t i = 0; i < SoundBuffer::FrameAt(0.45); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double f = Glide(t, 720.0, 430.0, 0.05);
        double v = hollow.Sine(f) + 0.35 * overtone.Sine(2.7 * f) * Strike(t, 0.0005, 0.02);
        b.Add(i, 0, 0.7 * v * Strike(t, 0.001, 0.07));
    }
    return FinishOneShot(std::move(b), 0.05);
}

SoundBuffer MakeKnockClang() {
    // The rival's bicycle going over: a thud and the frame's metal clang ringing out.
    SoundBuffer b(1, 0.9);
    Rng rng(0xC1A9);
    AddBody(b, 0.0, 150.0, 50.0, 0.08, 0.9, rng, 700.0);
    AddRing(b, 0.01, 520.0, {{1.0, 1.0}, {2.32, 0.7}, {4.25, 0.45}, {6.63, 0.25}}, 0.18, 0.35);
    AddRing(b, 0.16, 610.0, {{1.0, 0.8}, {2.41, 0.5}, {5.1, 0.25}}, 0.1, 0.2);
    return FinishOneShot(std::move(b), 0.08);
}

SoundBuffer MakeKnockDefault() {
    // The plain knock every rival makes when the default sound is chosen: one short, punchy hit.
    SoundBuffer b(1, 0.4);
    Rng rng(0xDEF0);
    AddBody(b, 0.0, 210.0, 65.0, 0.055, 1.0, rng, 1000.0);
    AddSlap(b, 0.0, 2200.0, 0.008, 0.5, rng);
    return FinishOneShot(std::move(b), 0.04);
}

SoundBuffer MakeFinish() {
    // Through the finish: a short brass fanfare (G C E, then a held C major chord) over the
    // crowd's cheer swelling and fading.
    SoundBuffer b(1, 2.2);
    struct Note {
        double start, length;
        int midi;
    };
    const Note notes[] = {{0.0, 0.14, 67}, {0.16, 0.14, 72}, {0.32, 0.14, 76}, {0.48, 1.1, 79},
                          {0.48, 1.1, 76}, {0.48, 1.1, 72},  {0.48, 1.1, 60}};
    for (const Note& n : notes) {
        Oscillator saw, vib;
        Filter lp;
        std::size_t first = SoundBuffer::FrameAt(n.start);
        double f0 = NoteFrequency(n.midi);
        for (std::size_t i = 0; i < SoundBuffer::FrameAt(n.length + 0.12); ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            double f = f0 * (1.0 + 0.004 * vib.Sine(5.5) * std::min(1.0, t / 0.3));
            double env = Adsr(t, n.length, 0.02, 0.08, 0.75, 0.1);
            double brassy = lp.Low(saw.Saw(f), 900.0 + 2400.0 * env, 1.1);
            b.Add(first + i, 0, 0.22 * env * brassy);
        }
    }
    Rng rng(0xF1A1);
    Filter crowd, chatter;
    for (std::size_t i = 0; i < b.frames(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double swell = FadeIn(t, 0.5) * std::exp(-std::max(0.0, t - 0.9) / 0.5);
        double white = rng.Bipolar();
        double v = crowd.Band(white, 1100.0, 0.6) + 0.5 * chatter.Band(white, 2600.0, 2.0);
        b.Add(i, 0, 0.35 * swell * v);
    }
    return FinishOneShot(std::move(b), 0.25);
}

SoundBuffer MakeThunderNear() {
    // Lightning close by: a sharp crack splitting the air, then a heavy rumble rolling away in
    // uneven bumps.
    SoundBuffer b(1, 3.0);
    Rng rng(0x7C1);
    Filter crackHp, rumbleLp, body;
    double brown = 0.0;
    double bump = 0.0, bumpTarget = 1.0;
    for (std::size_t i = 0; i < b.frames(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double white = rng.Bipolar();
        double crack = crackHp.High(white, 1500.0) * Strike(t, 0.002, 0.04);
        if (i % 2205 == 0) bumpTarget = rng.Range(0.35, 1.0);  // a new bump every 50 ms
        bump += (bumpTarget - bump) * 0.0008;
        brown = 0.995 * brown + 0.06 * white;
        double roll = rumbleLp.Low(brown, Glide(t, 400.0, 120.0, 0.5), 0.8);
        double env = FadeIn(t, 0.05) * std::exp(-t / 0.9);
        b.Add(i, 0, 0.8 * crack + 2.2 * roll * env * bump + 0.3 * body.Low(white, 60.0) * env);
    }
    return FinishOneShot(std::move(b), 0.4);
}

SoundBuffer MakeThunderFar() {
    // Lightning far off: no crack, only a long, low grumble that swells and dies away.
    SoundBuffer b(1, 3.5);
    Rng rng(0x7C2);
    Filter lp;
    double brown = 0.0;
    double bump = 0.0, bumpTarget = 1.0;
    for (std::size_t i = 0; i < b.frames(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        if (i % 4410 == 0) bumpTarget = rng.Range(0.4, 1.0);
        bump += (bumpTarget - bump) * 0.0005;
        brown = 0.996 * brown + 0.05 * rng.Bipolar();
        double env = FadeIn(t, 0.4) * std::exp(-std::max(0.0, t - 0.5) / 1.0);
        b.Add(i, 0, lp.Low(brown, 150.0, 0.9) * env * bump);
    }
    return FinishOneShot(std::move(b), 0.5);
}

}  // namespace fw::soundgen
