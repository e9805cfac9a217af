/*
 * Builds and finishes clips held as interleaved samples. Sounds are summed in through Add, which
 * AddPanned and Mix both use, so its bounds check covers them too. The two loop steps need a
 * buffer longer than the loop, because they blend the surplus into the start before cutting it
 * off. Normalise rescales what is there, so it belongs after the steps that change levels.
 */
#include "sound_buffer.h"

#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace fw::soundgen {

// channels_ is declared before samples_, so the clamped count is already set when it sizes the
// vector.
SoundBuffer::SoundBuffer(int channels, double seconds)
    : channels_(std::clamp(channels, 1, 2)),
      samples_(FrameAt(std::max(seconds, 0.0)) * channels_, 0.0f) {}

double SoundBuffer::length() const {
    return static_cast<double>(frames()) / kSampleRate;
}

std::size_t SoundBuffer::FrameAt(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(seconds, 0.0) * kSampleRate));
}

void SoundBuffer::Add(std::size_t frame, int channel, double value) {
    std::size_t i = frame * channels_ + channel;
    // Without the channel test, channel 2 of stereo frame 3 would land at index 8, the left sample
    // of frame 4.
    if (channel >= 0 && channel < channels_ && i < samples_.size())
        samples_[i] += static_cast<float>(value);
}

void SoundBuffer::AddPanned(std::size_t frame, double value, double pan) {
    if (channels_ == 1) {
        Add(frame, 0, value);
        return;
    }
    double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * 0.25 * kPi;
    // Equal-power law, scaled so a centred sound keeps its mono level in each channel.
    Add(frame, 0, value * std::cos(angle) * std::sqrt(2.0));
    Add(frame, 1, value * std::sin(angle) * std::sqrt(2.0));
}

void SoundBuffer::Mix(const SoundBuffer& other, std::size_t frame, double gain) {
    for (std::size_t f = 0; f < other.frames(); ++f) {
        for (int c = 0; c < channels_; ++c) {
            int src = std::min(c, other.channels_ - 1);
            Add(frame + f, c, gain * other.samples_[f * other.channels_ + src]);
        }
    }
}

void SoundBuffer::FoldTail(std::size_t loopFrames) {
    if (loopFrames == 0 || loopFrames >= frames()) return;
    std::size_t loopSamples = loopFrames * channels_;
    // The modulo wraps tails longer than one loop: with loopSamples 4, samples 5 and 9 both add
    // onto sample 1.
    for (std::size_t i = loopSamples; i < samples_.size(); ++i)
        samples_[i % loopSamples] += samples_[i];
    samples_.resize(loopSamples);
}

void SoundBuffer::CrossfadeLoop(std::size_t loopFrames, std::size_t fadeFrames) {
    fadeFrames = std::min({fadeFrames, loopFrames, frames() - std::min(frames(), loopFrames)});
    for (std::size_t f = 0; f < fadeFrames; ++f) {
        double w = 0.5 * kPi * static_cast<double>(f) / static_cast<double>(fadeFrames);
        for (int c = 0; c < channels_; ++c) {
            float& head = samples_[f * channels_ + c];
            float tail = samples_[(loopFrames + f) * channels_ + c];
            // At f = 0 the head becomes frame loopFrames, the natural successor of the last kept
            // frame, so the wrap is continuous.
            head = static_cast<float>(head * std::sin(w) + tail * std::cos(w));
        }
    }
    samples_.resize(std::min(samples_.size(), loopFrames * channels_));
}

void SoundBuffer::FadeOut(double seconds) {
    std::size_t n = std::min(FrameAt(seconds), frames());
    std::size_t start = frames() - n;
    for (std::size_t f = 0; f < n; ++f) {
        // Using f + 1 brings the last weight to zero: for n = 4 the weights are about 0.85, 0.5,
        // 0.15 and 0.
        double w =
            0.5 * (1.0 + std::cos(kPi * static_cast<double>(f + 1) / static_cast<double>(n)));
        for (int c = 0; c < channels_; ++c)
            samples_[(start + f) * channels_ + c] *= static_cast<float>(w);
    }
}

double SoundBuffer::Peak() const {
    double peak = 0.0;
    for (float s : samples_) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

void SoundBuffer::Normalise(double peakDb) {
    double peak = Peak();
    if (peak <= 0.0) return;
    double gain = DbToGain(peakDb) / peak;
    for (float& s : samples_) s = static_cast<float>(s * gain);
}

}  // namespace fw::soundgen
