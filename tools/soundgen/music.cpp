/*
 * Renders a 16-bar, 32-second stereo tune that loops without a seam. Note text and chord tables
 * are turned into start times and MIDI numbers, and small instrument functions synthesise each
 * note frame by frame through a shared render loop. Melody and accompaniment go into separate
 * buffers with room for ring-out, and each tail is folded back onto the start before mixing, so
 * the end of the tune sounds under its beginning. The echo is taken from the folded melody alone,
 * and saturation and level setting come last.
 */
#include "music.h"

#include "dsp.h"

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace fw::soundgen {
namespace {

constexpr double kBeat = 0.5;  // 120 beats per minute
constexpr double kEighth = kBeat / 2.0;
constexpr double kBar = 4.0 * kBeat;
constexpr int kBars = 16;
constexpr double kLoop = kBars * kBar;  // 32 s
// The longest voice is the cymbal at 2.4 s, so even a note starting at the very end of the loop
// fits. An instrument that rings longer needs a larger value.
constexpr double kTail = 2.5;           // longest ring-out that folds back onto the start

// All values are MIDI note numbers. The stab is struck as a block on every odd eighth, while the
// arp supplies one note per beat and is heard only from bar 8 on, counting from 0.
struct Chord {
    int root;                 // bass note
    std::array<int, 3> stab;  // off-beat voicing
    std::array<int, 4> arp;   // glockenspiel figure
};

// C G Am F | C G F G | Am F C G | Am F G G7: the last bar's dominant seventh resolves into
// the first bar's C when the loop comes round.
const Chord kC{48, {60, 64, 67}, {84, 88, 91, 88}};
const Chord kG{43, {59, 62, 67}, {83, 86, 91, 86}};
const Chord kAm{45, {60, 64, 69}, {84, 88, 93, 88}};
const Chord kF{41, {60, 65, 69}, {84, 89, 93, 89}};
const Chord kG7{43, {59, 62, 65}, {83, 86, 89, 91}};
// Indexed by bar number. Keep one entry per bar: a shorter list would still compile and leave null
// pointers that MakeBgm dereferences.
const Chord* const kChords[kBars] = {&kC,  &kG, &kAm, &kF, &kC,  &kG, &kF, &kG,
                                     &kAm, &kF, &kC,  &kG, &kAm, &kF, &kG, &kG7};

// The melody, one bar per line: note and length in eighths ("r" is a rest).
const char* const kMelody[kBars] = {
    "C5:1 E5:1 G5:2 E5:1 G5:1 C6:2", "B5:2 A5:1 G5:1 D5:2 r:2",
    "A4:1 C5:1 E5:2 A5:2 G5:1 E5:1", "F5:3 E5:1 D5:2 C5:2",
    "C5:1 E5:1 G5:2 E5:1 G5:1 C6:2", "D6:2 C6:1 B5:1 G5:2 B5:2",
    "A5:2 C6:2 A5:1 G5:1 F5:2",      "G5:2 F5:1 E5:1 D5:2 B4:2",
    "A5:3 G5:1 E5:2 C5:2",           "F5:1 G5:1 A5:2 C6:2 A5:2",
    "G5:3 E5:1 C5:2 E5:2",           "D5:1 E5:1 G5:2 B5:2 D6:2",
    "C6:2 B5:1 A5:1 E5:2 A5:2",      "A5:1 G5:1 F5:2 C5:2 F5:2",
    "G5:2 A5:1 B5:1 D6:2 B5:2",      "F5:2 D5:1 B4:1 G4:2 r:1 B4:1",
};

// Times are in seconds from the start of the loop.
struct Note {
    double start;
    double length;
    int midi;  // -1 for a rest
};

// Octaves change at C, which is why A and B have the highest offsets. "C6" gives 12 * 7 + 0 = 84
// and "B4" gives 12 * 5 + 11 = 71.
int ParseNoteName(const std::string& name) {
    static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty() || name == "r") return -1;
    // The letter must be an upper-case A to G; the modulo does not reject others, it maps them to
    // a wrong note or a bad index.
    int semi = kSemis[(name[0] - 'A') % 7];
    std::size_t i = 1;
    if (i < name.size() && name[i] == '#') ++semi, ++i;
    if (i < name.size() && name[i] == 'b') --semi, ++i;
    // A single digit is read, and a name without one falls in octave 4.
    int octave = i < name.size() ? name[i] - '0' : 4;
    return 12 * (octave + 1) + semi;
}

std::vector<Note> MelodyNotes() {
    std::vector<Note> notes;
    for (int bar = 0; bar < kBars; ++bar) {
        std::istringstream in(kMelody[bar]);
        std::string token;
        // Time restarts from the bar number, so a bar whose lengths do not add up to 8 eighths
        // cannot shift the bars after it. In bar 3, "F5:3" starts at 6.0 s and lasts 0.75 s,
        // putting the next note at 6.75 s.
        double t = bar * kBar;
        while (in >> token) {
            auto colon = token.find(':');
            // std::stoi throws if no number follows the colon.
            int eighths = std::stoi(token.substr(colon + 1));
            notes.push_back({t, eighths * kEighth, ParseNoteName(token.substr(0, colon))});
            t += eighths * kEighth;
        }
    }
    return notes;
}

// Renders one note of an instrument: voice(t) is called for every frame from the note's start.
template <typename Voice>
void Render(SoundBuffer& out, double start, double seconds, double pan, Voice voice) {
    // Frames are visited strictly in order because the voices carry oscillator phase and filter
    // state from one call to the next. No fade is added at the end, so a voice has to be quiet by
    // the time its seconds run out.
    std::size_t first = SoundBuffer::FrameAt(start);
    std::size_t count = SoundBuffer::FrameAt(seconds);
    for (std::size_t i = 0; i < count; ++i)
        out.AddPanned(first + i, voice(static_cast<double>(i) / kSampleRate), pan);
}

// The key is held for 90% of the written length and the release follows. An eighth sounds for
// 0.225 + 0.09 = 0.315 s and so overlaps the next note slightly.
void Lead(SoundBuffer& out, const Note& n) {
    const double release = 0.09;
    double gate = n.length * 0.9;
    double f0 = NoteFrequency(n.midi);
    Oscillator pulse, tri;
    Filter lp;
    Render(out, n.start, gate + release, 0.0, [&](double t) {
        // Vibrato begins to fade in 0.15 s into the note and is full at 0.25 s, so eighths stay
        // almost straight and long notes sing. Its depth is 0.4%, about 7 cents.
        double vibrato = 1.0 + 0.004 * FadeIn(t - 0.15, 0.1) * std::sin(kTwoPi * 5.5 * t);
        double f = f0 * vibrato;
        double v = 0.55 * pulse.Pulse(f, 0.25) + 0.5 * tri.Triangle(f);
        v = lp.Low(v, 1800.0 + 3500.0 * std::exp(-t / 0.12));
        return 0.42 * v * Adsr(t, gate, 0.006, 0.15, 0.55, release);
    });
}

// Gate and release total 0.215 s, less than an eighth, so successive bass notes stay separate.
void Bass(SoundBuffer& out, double start, int midi) {
    const double gate = kEighth * 0.7;
    const double release = 0.04;
    double f = NoteFrequency(midi);
    Oscillator tri, saw;
    Filter lp;
    Render(out, start, gate + release, 0.0, [&](double t) {
        double v = 0.8 * tri.Triangle(f) + 0.3 * saw.Saw(f);
        v = lp.Low(v, 700.0 + 900.0 * std::exp(-t / 0.05));
        return 0.5 * v * Adsr(t, gate, 0.004, 0.12, 0.6, release);
    });
}

void Stab(SoundBuffer& out, double start, const std::array<int, 3>& notes) {
    const double gate = kEighth * 0.5;
    const double release = 0.05;
    // Each chord note needs its own running phase. The staggered starts keep the three saws from
    // beginning in step and adding up to one large edge.
    std::array<Oscillator, 3> osc{Oscillator(0.0), Oscillator(0.33), Oscillator(0.66)};
    Filter lp;
    Render(out, start, gate + release, 0.35, [&](double t) {
        double v = 0.0;
        for (int k = 0; k < 3; ++k) v += osc[k].Saw(NoteFrequency(notes[k]));
        v = lp.Low(v, 2200.0, 0.9);
        return 0.1 * v * Adsr(t, gate, 0.003, 0.08, 0.25, release);
    });
}

// The pitch is constant, so plain sines of t do without an oscillator. The highest arp note, 93,
// is 1760 Hz, and its top partial at 9504 Hz is well below half the sample rate.
void Glock(SoundBuffer& out, double start, int midi) {
    double f = NoteFrequency(midi);
    Render(out, start, 1.0, -0.4, [&](double t) {
        double v = std::sin(kTwoPi * f * t) * Strike(t, 0.001, 0.3) +
                   0.25 * std::sin(kTwoPi * 2.76 * f * t) * Strike(t, 0.001, 0.08) +
                   0.1 * std::sin(kTwoPi * 5.4 * f * t) * Strike(t, 0.001, 0.03);
        return 0.13 * v;
    });
}

void Kick(SoundBuffer& out, double start, Rng& rng) {
    Oscillator osc;
    Render(out, start, 0.45, 0.0, [&](double t) {
        // The pitch drop makes the punch: from 160 Hz it has fallen to about 89 Hz after 35 ms.
        double v = osc.Sine(Glide(t, 160.0, 48.0, 0.035)) * Strike(t, 0.001, 0.16);
        v += 0.3 * rng.Bipolar() * Strike(t, 0.0002, 0.002);
        return 0.75 * v;
    });
}

void Snare(SoundBuffer& out, double start, double velocity, Rng& rng) {
    Filter body, sizzle;
    Oscillator osc;
    Render(out, start, 0.35, 0.05, [&](double t) {
        double n = rng.Bipolar();
        double v = 0.6 * body.Band(n, 1800.0, 0.7) * Strike(t, 0.001, 0.09);
        v += 0.3 * sizzle.High(n, 5000.0) * Strike(t, 0.0005, 0.05);
        v += 0.4 * osc.Sine(190.0) * Strike(t, 0.001, 0.05);
        return 0.5 * velocity * v;
    });
}

void Hat(SoundBuffer& out, double start, bool open, double velocity, Rng& rng) {
    Filter hp;
    double tau = open ? 0.12 : 0.025;
    // Seven time constants leave under 0.1% of the level, so the cut is inaudible: 0.175 s closed,
    // 0.84 s open.
    Render(out, start, tau * 7.0, 0.3, [&](double t) {
        return 0.16 * velocity * hp.High(rng.Bipolar(), 7000.0) * Strike(t, 0.0005, tau);
    });
}

void Cymbal(SoundBuffer& out, double start, Rng& rng) {
    Filter hp;
    Render(out, start, 2.4, -0.2, [&](double t) {
        double v = hp.High(rng.Bipolar(), 4000.0) * Strike(t, 0.001, 0.6);
        v += 0.2 * (std::sin(kTwoPi * 3120.0 * t) + std::sin(kTwoPi * 4410.0 * t)) *
             Strike(t, 0.001, 0.3);
        return 0.12 * v;
    });
}

// Ping-pong echo of the lead a dotted eighth apart, computed round the loop so the echoes of
// the last bar land on the first.
void AddEcho(SoundBuffer& mix, const SoundBuffer& dry) {
    // The dry buffer must already be folded, since its frame count is taken as the loop length.
    const std::size_t loop = dry.frames();
    const std::size_t delay = SoundBuffer::FrameAt(3.0 * kEighth / 2.0);
    double gain = 0.32;
    // The gains run 0.32, 0.144, 0.065, 0.029, with the taps alternating sides.
    for (int tap = 1; tap <= 4; ++tap, gain *= 0.45) {
        double pan = tap % 2 ? 0.7 : -0.7;
        std::size_t offset = (tap * delay) % loop;
        for (std::size_t f = 0; f < loop; ++f) {
            double mono = 0.5 * (dry.samples()[f * 2] + dry.samples()[f * 2 + 1]);
            // Wrapping the index carries late echoes round: the first echo of a note at 31.75 s
            // lands at 0.125 s.
            mix.AddPanned((f + offset) % loop, gain * mono, pan);
        }
    }
}

}  // namespace

SoundBuffer MakeBgm() {
    // One generator feeds all the drums in call order, so adding, removing or moving a hit changes
    // the noise in every hit rendered after it.
    Rng rng(0xB6A1);
    // The lead has its own buffer so that only the melody is echoed.
    SoundBuffer lead(2, kLoop + kTail);
    for (const Note& n : MelodyNotes())
        if (n.midi >= 0) Lead(lead, n);
    lead.FoldTail(SoundBuffer::FrameAt(kLoop));

    SoundBuffer band(2, kLoop + kTail);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = *kChords[bar];
        double t0 = bar * kBar;
        for (int e = 0; e < 8; ++e) {
            double t = t0 + e * kEighth;
            // The bass alternates octaves: root on even eighths, 12 semitones higher on odd ones.
            Bass(band, t, chord.root + (e % 2 ? 12 : 0));
            if (e % 2) Stab(band, t, chord.stab);
            bool open = e == 7 && bar % 4 == 3;
            Hat(band, t, open, e % 2 ? 1.0 : 0.6, rng);
        }
        // Kick on one and three, with a push before three in every second bar.
        Kick(band, t0, rng);
        Kick(band, t0 + 2 * kBeat, rng);
        // Eighths count from 0, so this hit comes 1.25 s into the bar.
        if (bar % 2) Kick(band, t0 + 5 * kEighth, rng);
        Snare(band, t0 + kBeat, 1.0, rng);
        if (bar == kBars - 1) {
            // A snare run into the top of the loop.
            for (int s = 0; s < 4; ++s)
                Snare(band, t0 + 3 * kBeat + s * kEighth / 2.0, 0.55 + 0.15 * s, rng);
        } else {
            Snare(band, t0 + 3 * kBeat, 1.0, rng);
        }
        if (bar == 0 || bar == 8) Cymbal(band, t0, rng);
        if (bar >= 8) {
            for (int q = 0; q < 4; ++q) Glock(band, t0 + q * kBeat + kEighth, chord.arp[q]);
        }
    }
    band.FoldTail(SoundBuffer::FrameAt(kLoop));

    SoundBuffer mix(2, kLoop);
    mix.Mix(band);
    mix.Mix(lead);
    AddEcho(mix, lead);
    // Gentle saturation keeps kick-and-bass peaks from setting the level of everything else.
    for (float& s : mix.samples()) s = static_cast<float>(std::tanh(1.2 * s));
    // This has to follow the saturation, which changes the peak.
    mix.Normalise(-1.0);
    return mix;
}

}  // namespace fw::soundgen
