/*
 * Shapes and finishes float stereo sound. It evaluates note envelopes, measures peak level and
 * applies gain, fades the ends, and adds a small reverb built from comb and all-pass delay lines.
 * It then converts to 16-bit PCM and packs a WAV byte stream. EncodeWav calls ToPcm16, so any
 * sample outside -1 to 1 is clipped only at that last step.
 */
#include "Synth.h"

#include <algorithm>

namespace datagen {

// Before `length`, the level follows attack, decay and sustain. For example, with attack 0.1,
// decay 0.2 and sustain 0.5, t = 0.2 gives 1 - 0.5 * 0.1 / 0.2 = 0.75. After `length`, it falls by
// a half-cosine to 0 over `release` seconds.
double Envelope::At(double t, double length) const {
    if (t < 0) {
        return 0;
    }
    auto held = [&](double u) {
        if (u < attack) {
            return u / attack;
        }
        if (u < attack + decay) {
            return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        }
        return sustain;
    };
    if (t < length) {
        return held(t);
    }
    // The release starts from held(length), so a note let go during its attack fades from the
    // partial level it had reached rather than jumping to sustain.
    const double r = t - length;
    if (r >= release) {
        return 0;
    }
    // Smooth release from wherever the note was.
    return held(length) * 0.5 * (1 + std::cos(3.14159265358979 * r / release));
}

// An empty buffer gives 0, so a caller that divides by the peak must handle that case.
double Peak(const StereoBuffer& b) {
    double peak = 0;
    for (std::size_t i = 0; i < b.Frames(); ++i) {
        peak = std::max({peak, double(std::abs(b.left[i])), double(std::abs(b.right[i]))});
    }
    return peak;
}

void Scale(StereoBuffer& b, double gain) {
    for (std::size_t i = 0; i < b.Frames(); ++i) {
        b.left[i] = float(b.left[i] * gain);
        b.right[i] = float(b.right[i] * gain);
    }
}

void FadeEdges(StereoBuffer& b, double fadeIn, double fadeOut) {
    const std::size_t n = b.Frames();
    // Fade lengths in frames. For example, a fadeIn of 0.01 s is 441 frames.
    const std::size_t in = std::size_t(fadeIn * kSampleRate),
                      out = std::size_t(fadeOut * kSampleRate);
    for (std::size_t i = 0; i < n; ++i) {
        double g = 1;
        if (i < in) {
            g *= 0.5 * (1 - std::cos(3.14159265358979 * double(i) / double(in)));
        }
        // This covers the last `out` frames. k runs from (out-1)/out down to 0, so the final frame
        // gets gain 0. When the two fades overlap, their gains multiply.
        if (i + out >= n) {
            const double k = double(n - 1 - i) / double(out);
            g *= 0.5 * (1 - std::cos(3.14159265358979 * std::max(0.0, k)));
        }
        b.left[i] = float(b.left[i] * g);
        b.right[i] = float(b.right[i] * g);
    }
}

namespace {

// Low-pass-filtered feedback delay of `length` samples. `store_` is a one-pole filter on the
// delayed output, and `damp_` weights its previous value.
class Comb {
public:
    Comb(std::size_t length, float feedback, float damp)
        : line_(length, 0.0f), feedback_(feedback), damp_(damp) {}
    float Run(float in) {
        const float out = line_[at_];
        store_ = out * (1 - damp_) + store_ * damp_;
        line_[at_] = in + store_ * feedback_;
        at_ = (at_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<float> line_;
    float feedback_, damp_, store_ = 0;
    std::size_t at_ = 0;
};

// All-pass stage: it outputs the delayed sample minus the input and writes back the input plus
// half the delayed sample.
class AllPass {
public:
    explicit AllPass(std::size_t length) : line_(length, 0.0f) {}
    float Run(float in) {
        const float delayed = line_[at_];
        const float out = delayed - in;
        line_[at_] = in + delayed * 0.5f;
        at_ = (at_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<float> line_;
    std::size_t at_ = 0;
};

// Four combs run in parallel, each fed a quarter of the input, and their sum passes through two
// all-passes in series. Only the result scaled by `wet` is added to the dry sample. The filters
// are built fresh on each call, so the reverb starts silent and its tail past the buffer end is
// lost.
void RoomChannel(std::vector<float>& samples, double wet, std::size_t spread) {
    const std::size_t combLengths[4] = {1116, 1188, 1277, 1356};
    std::vector<Comb> combs;
    for (std::size_t length : combLengths) {
        combs.emplace_back(length + spread, 0.78f, 0.25f);
    }
    AllPass first(556 + spread), second(441 + spread);
    for (float& s : samples) {
        float sum = 0;
        for (Comb& c : combs) {
            sum += c.Run(s * 0.25f);
        }
        s = float(s + wet * second.Run(first.Run(sum)));
    }
}

} // namespace

void AddRoom(StereoBuffer& b, double wet) {
    RoomChannel(b.left, wet, 0);
    // The right channel's lines are 23 frames longer, which decorrelates the two channels.
    RoomChannel(b.right, wet, 23);
}

std::vector<std::int16_t> ToPcm16(const StereoBuffer& b) {
    std::vector<std::int16_t> pcm(b.Frames() * 2);
    auto conv = [](float v) {
        // For example, 1.2 becomes 39320, which is clamped to 32767.
        long s = std::lround(double(v) * 32767.0);
        return std::int16_t(std::clamp(s, -32768L, 32767L));
    };
    for (std::size_t i = 0; i < b.Frames(); ++i) {
        pcm[2 * i] = conv(b.left[i]);
        pcm[2 * i + 1] = conv(b.right[i]);
    }
    return pcm;
}

std::vector<std::uint8_t> EncodeWav(const StereoBuffer& b) {
    const std::vector<std::int16_t> pcm = ToPcm16(b);
    // 2 bytes per interleaved sample, which is 4 per frame.
    const std::uint32_t dataBytes = std::uint32_t(pcm.size() * 2);
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(std::uint8_t(v >> (8 * i)));
        }
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(std::uint8_t(t[i]));
        }
    };
    tag("RIFF");
    // RIFF size counts everything after this field: 4 for "WAVE", 24 for the fmt chunk, 8 for the
    // data chunk header, plus the data.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1); // PCM
    u16(2);
    u32(kSampleRate);
    // Byte rate and then block align: 2 channels of 2 bytes each.
    u32(kSampleRate * 4);
    u16(4);
    u16(16);
    tag("data");
    u32(dataBytes);
    // Every field is written little-endian, as the format requires.
    for (std::int16_t s : pcm) {
        u16(std::uint16_t(s));
    }
    return out;
}

} // namespace datagen
