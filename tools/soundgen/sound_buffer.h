#pragma once
// A clip being synthesised: interleaved float samples at the generator's sample rate, with the
// finishing steps every clip goes through (loop folding, fades, normalising).
#include <cstddef>
#include <vector>

namespace fw::soundgen {

class SoundBuffer {
public:
    SoundBuffer(int channels, double seconds);

    int channels() const { return channels_; }
    std::size_t frames() const { return samples_.size() / channels_; }
    double length() const;
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

    // Frame index of a time in seconds (rounded to the nearest frame).
    static std::size_t FrameAt(double seconds);

    // Adds to one channel; writes past the end are dropped.
    void Add(std::size_t frame, int channel, double value);
    // Adds a mono value, placed by pan (-1 left … +1 right, equal power) when stereo.
    void AddPanned(std::size_t frame, double value, double pan = 0.0);
    // Adds another buffer (mono into stereo is centred) starting at frame, scaled by gain.
    void Mix(const SoundBuffer& other, std::size_t frame = 0, double gain = 1.0);

    // For loops built from separate events: everything past loopFrames is added back onto the
    // start, as if the loop had played once before, then the buffer is cut to loopFrames.
    void FoldTail(std::size_t loopFrames);
    // For loops of continuous sound (noise beds): the frames past loopFrames are cross-faded
    // into the start over fadeFrames (equal power), then the buffer is cut to loopFrames.
    void CrossfadeLoop(std::size_t loopFrames, std::size_t fadeFrames);
    // Raised-cosine fade at the end, so a one-shot ends on silence.
    void FadeOut(double seconds);

    double Peak() const;
    // Scales so the peak sits at peakDb dBFS; a silent buffer stays silent.
    void Normalise(double peakDb);

private:
    int channels_;
    std::vector<float> samples_;
};

}  // namespace fw::soundgen
