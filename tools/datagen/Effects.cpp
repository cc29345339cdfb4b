#include "Generators.h"
#include "Output.h"
#include "Synth.h"

#include <cmath>
#include <cstdint>

namespace datagen {

namespace {

// Peaks at about -3 dBFS, well clear of clipping.
constexpr double kEffectPeak = 0.7;

void Finish(StereoBuffer& b, const char* file) {
    FadeEdges(b, 0.002, 0.02);
    Scale(b, kEffectPeak / Peak(b));
    WriteBytes(file, EncodeWav(b));
}

// A short crisp pop: a bubble whose pitch drops fast, with a tiny click of noise.
void Take() {
    const double length = 0.16;
    StereoBuffer b(std::size_t(length * kSampleRate));
    double phase = 0;
    std::uint32_t noise = 12345;
    double lowpassed = 0;
    for (std::size_t i = 0; i < b.Frames(); ++i) {
        const double t = double(i) / kSampleRate;
        const double freq = 380 + 900 * std::exp(-t / 0.018);
        phase += kTwoPi * freq / kSampleRate;
        const double body = std::sin(phase) * std::exp(-t / 0.025);
        noise = noise * 1664525u + 1013904223u;
        const double white = double(noise >> 8) / double(1 << 24) * 2 - 1;
        lowpassed += 0.35 * (white - lowpassed);
        const double click = lowpassed * std::exp(-t / 0.004) * 0.5;
        const double v = body + click + 0.25 * std::sin(2 * phase) * std::exp(-t / 0.02);
        b.left[i] = float(v);
        b.right[i] = float(v);
    }
    Finish(b, "take.wav");
}

// A soft mallet note: sine with a quickly fading upper partial.
void Mallet(StereoBuffer& b, double start, double length, double note, double gain) {
    const double f = MidiToHz(note);
    const std::size_t first = std::size_t(start * kSampleRate);
    const Envelope env{0.006, 0.25, 0.55, 0.25};
    ForEachNoteFrame(env, length, gain, [&](std::size_t k, double t, double a) {
        const double vibrato = 1 + 0.003 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.3);
        const double v = std::sin(kTwoPi * f * vibrato * t) +
                         0.3 * std::sin(kTwoPi * 2 * f * t) * std::exp(-t / 0.15) +
                         0.12 * std::sin(kTwoPi * 3 * f * t) * std::exp(-t / 0.06);
        b.Add(first + k, a * v, a * v * 0.92);
    });
}

// A falling phrase: four mallet notes down a minor line, the last one held.
void GameOver() {
    StereoBuffer b(std::size_t(2.4 * kSampleRate));
    const double notes[] = {76, 72, 69, 64};
    for (int i = 0; i < 3; ++i) {
        Mallet(b, 0.02 + i * 0.24, 0.2, notes[i], 1.0);
    }
    Mallet(b, 0.02 + 3 * 0.24, 0.75, notes[3], 1.0);
    Mallet(b, 0.02 + 3 * 0.24, 0.75, 57, 0.5);
    AddRoom(b, 0.35);
    Finish(b, "gameover.wav");
}

// A brassy voice: a band-limited sawtooth with a swelling attack.
void Brass(StereoBuffer& b, double start, double length, double note, double gain, double pan) {
    const double f = MidiToHz(note);
    const std::size_t first = std::size_t(start * kSampleRate);
    const Envelope env{0.03, 0.12, 0.75, 0.3};
    ForEachNoteFrame(env, length, gain, [&](std::size_t k, double t, double a) {
        const double vibrato = 1 + 0.004 * std::sin(kTwoPi * 5 * t) * std::min(1.0, t / 0.4);
        const double brightness = 0.45 + 0.55 * std::exp(-t / 0.25);
        double v = 0;
        for (int h = 1; h <= 8; ++h) {
            v += std::sin(kTwoPi * f * h * vibrato * t) / h * std::pow(brightness, h - 1);
        }
        b.Add(first + k, a * v * (1 - pan), a * v * (1 + pan));
    });
}

// A rising fanfare: C, E, G, then a held C major chord.
void Win() {
    StereoBuffer b(std::size_t(2.5 * kSampleRate));
    const double notes[] = {60, 64, 67};
    for (int i = 0; i < 3; ++i) {
        Brass(b, 0.02 + i * 0.14, 0.11, notes[i], 1.0, 0);
    }
    const double start = 0.02 + 3 * 0.14;
    Brass(b, start, 1.2, 72, 1.0, 0);
    Brass(b, start, 1.2, 67, 0.6, -0.3);
    Brass(b, start, 1.2, 64, 0.55, 0.3);
    Brass(b, start, 1.2, 48, 0.5, 0);
    AddRoom(b, 0.3);
    Finish(b, "winsound.wav");
}

} // namespace

void GenerateEffects() {
    Take();
    GameOver();
    Win();
}

} // namespace datagen
