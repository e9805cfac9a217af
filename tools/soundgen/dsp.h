#pragma once
// Small building blocks of the sound generator: a seeded noise source, band-limited oscillators,
// a state-variable filter and envelope shapes. Everything is plain math so every build makes
// the same sounds.
#include <cmath>
#include <cstdint>

namespace fw::soundgen {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Frequency of a MIDI note number (69 is A4 at 440 Hz).
inline double NoteFrequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}
inline double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// xorshift32 with a fixed seed per sound: the noise is part of the sound's design.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t NextBits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    double Unit() { return (NextBits() >> 8) * (1.0 / 16777216.0); }
    // Uniform in [-1, 1).
    double Bipolar() { return Unit() * 2.0 - 1.0; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

private:
    std::uint32_t state_;
};

// An oscillator with a running phase, so the frequency may change every sample (glides,
// vibrato) without clicks. Saw and pulse use polyBLEP corrections against aliasing.
class Oscillator {
public:
    explicit Oscillator(double phase = 0.0) : phase_(phase) {}
    double Sine(double freq);
    double Triangle(double freq);
    double Saw(double freq);
    double Pulse(double freq, double width);
    double phase() const { return phase_; }

private:
    double Advance(double freq);
    double phase_;
};

// Topology-preserving state-variable filter (stable under fast cutoff sweeps).
class Filter {
public:
    struct Out {
        double low, band, high;
    };
    Out Process(double in, double cutoffHz, double q);
    double Low(double in, double cutoffHz, double q = 0.707) {
        return Process(in, cutoffHz, q).low;
    }
    double Band(double in, double cutoffHz, double q) { return Process(in, cutoffHz, q).band; }
    double High(double in, double cutoffHz, double q = 0.707) {
        return Process(in, cutoffHz, q).high;
    }

private:
    double ic1_ = 0.0, ic2_ = 0.0;
};

// One-pole smoother / low-pass, for soft noise colouring.
class OnePole {
public:
    double Low(double in, double cutoffHz) {
        double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
        z_ += a * (in - z_);
        return z_;
    }

private:
    double z_ = 0.0;
};

// Attack / decay / sustain / release over a held note: t since the note began, gate how long
// it is held. Attack and release are never shorter than a millisecond, so nothing clicks.
double Adsr(double t, double gate, double attack, double decay, double sustain, double release);
// A struck sound: a short linear rise, then an exponential decay with time constant tau.
double Strike(double t, double attack, double tau);
// Raised-cosine fade from 0 to 1 over [0, length].
double FadeIn(double t, double length);
// Exponential glide from a to b with time constant tau.
inline double Glide(double t, double a, double b, double tau) {
    return b + (a - b) * std::exp(-t / tau);
}

}  // namespace fw::soundgen
