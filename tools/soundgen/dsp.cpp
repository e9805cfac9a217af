/*
 * Supplies the building blocks of synthesis: oscillators, a filter and envelopes, each worked out
 * one sample at a time. Oscillator and Filter carry state from call to call, so each voice needs
 * its own and must call it once per sample. The envelopes are pure functions of time in seconds.
 */
#include "dsp.h"

#include <algorithm>

namespace fw::soundgen {
namespace {

// polyBLEP residual for a discontinuity at phase 0; t is the phase, dt the phase step.
double PolyBlep(double t, double dt) {
    // Just after the jump the residual is near -1 and just before it near 1. Subtracted from a saw
    // at phase 0 it gives -1 + 1 = 0, the middle of the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double Oscillator::Advance(double freq) {
    double p = phase_;
    phase_ += freq / kSampleRate;
    phase_ -= std::floor(phase_);
    return p;
}

double Oscillator::Sine(double freq) {
    return std::sin(kTwoPi * Advance(freq));
}

double Oscillator::Triangle(double freq) {
    double p = Advance(freq);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

double Oscillator::Saw(double freq) {
    double dt = std::min(freq / kSampleRate, 0.5);
    double p = Advance(freq);
    return 2.0 * p - 1.0 - PolyBlep(p, dt);
}

double Oscillator::Pulse(double freq, double width) {
    double dt = std::min(freq / kSampleRate, 0.5);
    double p = Advance(freq);
    double v = p < width ? 1.0 : -1.0;
    v += PolyBlep(p, dt);
    // Shifts the phase so the falling edge lies at 0: with width 0.25, phase 0.1 becomes -0.15 and
    // wraps to 0.85.
    double q = p - width;
    q -= std::floor(q);
    v -= PolyBlep(q, dt);
    return v;
}

Filter::Out Filter::Process(double in, double cutoffHz, double q) {
    // tan grows without bound towards half the sample rate, so the cutoff stops short of it.
    cutoffHz = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
    double g = std::tan(kPi * cutoffHz / kSampleRate);
    double k = 1.0 / std::max(q, 0.05);
    double a1 = 1.0 / (1.0 + g * (g + k));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = in - ic2_;
    double v1 = a1 * ic1_ + a2 * v3;
    double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    // Both outputs are computed from the old state before either integrator is updated.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, in - k * v1 - v2};
}

double Adsr(double t, double gate, double attack, double decay, double sustain, double release) {
    attack = std::max(attack, 0.001);
    release = std::max(release, 0.001);
    auto held = [&](double u) {
        if (u < 0.0) return 0.0;
        if (u < attack) return u / attack;
        return sustain + (1.0 - sustain) * std::exp(-(u - attack) / std::max(decay, 1e-4));
    };
    if (t < gate) return held(t);
    // A gate that closes during the attack releases from the level reached: attack 0.1 and gate
    // 0.05 start the release at 0.5.
    double level = held(gate);
    double r = t - gate;
    if (r >= release) return 0.0;
    // Cosine release reaches exactly zero, so a note never ends on a step.
    return level * 0.5 * (1.0 + std::cos(kPi * r / release));
}

double Strike(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    attack = std::max(attack, 0.0005);
    double rise = t < attack ? t / attack : 1.0;
    return rise * std::exp(-t / tau);
}

double FadeIn(double t, double length) {
    if (t <= 0.0) return 0.0;
    if (t >= length) return 1.0;
    return 0.5 * (1.0 - std::cos(kPi * t / length));
}

}  // namespace fw::soundgen
