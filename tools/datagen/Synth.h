#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

constexpr int kSampleRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

// Stereo sound in floating point, -1 to 1 at full scale.
struct StereoBuffer {
    std::vector<float> left, right;
    explicit StereoBuffer(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t Frames() const { return left.size(); }
    // Mixes one frame in; a frame past the end is dropped.
    void Add(std::size_t frame, double l, double r) {
        if (frame < Frames()) {
            left[frame] += float(l);
            right[frame] += float(r);
        }
    }
};

inline double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Attack, decay to sustain, hold, release; times in seconds.
struct Envelope {
    double attack, decay, sustain, release;
    // Level at time t of a note held for `length` seconds.
    double At(double t, double length) const;
};

// Calls play(k, t, level) for every frame of a note held `length` seconds
// and then released: k counts frames from the note's start, t is k in
// seconds and level the envelope's level times `gain`.
template <typename Play>
void ForEachNoteFrame(const Envelope& env, double length, double gain, Play play) {
    const std::size_t count = std::size_t((length + env.release) * kSampleRate);
    for (std::size_t k = 0; k < count; ++k) {
        const double t = double(k) / kSampleRate;
        play(k, t, env.At(t, length) * gain);
    }
}

// Largest absolute sample of both channels.
double Peak(const StereoBuffer& b);
void Scale(StereoBuffer& b, double gain);
// Cosine fades so a sound starts and ends on silence.
void FadeEdges(StereoBuffer& b, double fadeIn, double fadeOut);

// A small room: parallel feedback combs and two all-passes per channel
// (slightly different lengths left and right for width), mixed in at `wet`.
void AddRoom(StereoBuffer& b, double wet);

// 16-bit PCM, 44.1 kHz stereo WAV file bytes.
std::vector<std::uint8_t> EncodeWav(const StereoBuffer& b);
// Interleaved 16-bit samples with rounding and clipping.
std::vector<std::int16_t> ToPcm16(const StereoBuffer& b);

} // namespace datagen
