#include "Generators.h"
#include "Output.h"
#include "Synth.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace datagen {

namespace {

// 80 beats a minute makes a beat exactly 33075 samples, so 32 bars of 4/4 end
// exactly on a bar line at 96 seconds. Everything is rendered on a circle: a
// note still sounding at the end of the piece carries on at its beginning, so
// the loop has no seam.
constexpr int kBeatFrames = kSampleRate * 60 / 80;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 32;
constexpr std::size_t kPieceFrames = std::size_t(kBeatFrames) * kBeatsPerBar * kBars;

class Circle {
public:
    Circle() : mix_(kPieceFrames) {}
    void Add(std::size_t frame, double left, double right) {
        mix_.Add(frame % kPieceFrames, left, right);
    }
    StereoBuffer& Mix() { return mix_; }

private:
    StereoBuffer mix_;
};

std::size_t BeatToFrame(double beat) {
    return std::size_t(std::llround(beat * kBeatFrames));
}

double BeatsToSeconds(double beats) {
    return beats * kBeatFrames / double(kSampleRate);
}

// kChords of one 8-bar round, as MIDI notes: Cmaj7, Am7, Fmaj7, G6, Em7, Am7, Dm7, Gsus.
const int kChords[8][4] = {{48, 55, 59, 64}, {45, 52, 55, 60}, {41, 48, 52, 57}, {43, 50, 52, 59},
                           {40, 47, 50, 55}, {45, 52, 55, 60}, {38, 45, 48, 53}, {43, 50, 53, 55}};

// A warm pad: three slightly detuned voices of a soft tone, slow to swell.
void Pad(Circle& c, double startBeat, double beats, int note, double gain) {
    const std::size_t first = BeatToFrame(startBeat);
    const double f = MidiToHz(note);
    const double detune[3] = {-0.0035, 0.0, 0.0041};
    const double pan[3] = {-0.6, 0.0, 0.6};
    const Envelope env{1.4, 0.8, 0.8, 1.8};
    ForEachNoteFrame(env, BeatsToSeconds(beats), gain, [&](std::size_t k, double t, double a) {
        double l = 0, r = 0;
        for (int v = 0; v < 3; ++v) {
            const double p = kTwoPi * f * (1 + detune[v]) * t + v * 1.7;
            const double s = std::sin(p) + 0.22 * std::sin(2 * p) + 0.07 * std::sin(3 * p);
            l += s * (1 - pan[v]) * 0.5;
            r += s * (1 + pan[v]) * 0.5;
        }
        // A slow swell keeps the pad breathing.
        const double breath = 1 + 0.12 * std::sin(kTwoPi * 0.18 * t);
        c.Add(first + k, a * l * breath, a * r * breath);
    });
}

// A round, plucked bass.
void Bass(Circle& c, double startBeat, double beats, int note, double gain) {
    const std::size_t first = BeatToFrame(startBeat);
    const double f = MidiToHz(note);
    const Envelope env{0.012, 0.6, 0.55, 0.25};
    ForEachNoteFrame(env, BeatsToSeconds(beats) * 0.9, gain,
                     [&](std::size_t k, double t, double a) {
                         const double p = kTwoPi * f * t;
                         const double s = std::sin(p) + 0.25 * std::sin(2 * p) * std::exp(-t / 0.3);
                         c.Add(first + k, a * s, a * s);
                     });
}

// A soft electric-piano bell: frequency modulation that mellows as it rings.
void Bell(Circle& c, double startBeat, double beats, int note, double gain, double pan) {
    const std::size_t first = BeatToFrame(startBeat);
    const double f = MidiToHz(note);
    const Envelope env{0.008, 1.2, 0.35, 0.6};
    ForEachNoteFrame(env, BeatsToSeconds(beats), gain, [&](std::size_t k, double t, double a) {
        const double index = 0.3 + 1.6 * std::exp(-t / 0.35);
        const double s = std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * f * t)) +
                         0.15 * std::sin(kTwoPi * 2 * f * t) * std::exp(-t / 0.5);
        c.Add(first + k, a * s * (1 - pan), a * s * (1 + pan));
    });
}

struct Note {
    double beat, length;
    int pitch;
};

// Melody phrases over one 8-bar round (beats 0 to 32).
const std::vector<Note> kPhraseA = {
    {0, 1.5, 76}, {1.5, 0.5, 74}, {2, 1, 72},  {3, 1, 67},    {4, 1.5, 69},    {5.5, 0.5, 72},
    {6, 2, 76},   {8, 1, 69},     {9, 1, 72},  {10, 1.5, 76}, {11.5, 0.5, 74}, {12, 2, 74},
    {14, 1, 71},  {15, 1, 67},    {16, 1, 67}, {17, 1, 71},   {18, 1.5, 76},   {19.5, 0.5, 74},
    {20, 2, 72},  {22, 1, 69},    {23, 1, 72}, {24, 1.5, 74}, {25.5, 0.5, 77}, {26, 1, 76},
    {27, 1, 74},  {28, 3, 74}};
const std::vector<Note> kPhraseA2 = {
    {0, 1.5, 76}, {1.5, 0.5, 74}, {2, 1, 72},  {3, 1, 67},    {4, 1.5, 69},    {5.5, 0.5, 72},
    {6, 2, 76},   {8, 1, 69},     {9, 1, 72},  {10, 1.5, 76}, {11.5, 0.5, 79}, {12, 2, 74},
    {14, 1, 71},  {15, 1, 74},    {16, 1, 71}, {17, 1, 67},   {18, 1.5, 71},   {19.5, 0.5, 72},
    {20, 2, 72},  {22, 1, 76},    {23, 1, 72}, {24, 1.5, 74}, {25.5, 0.5, 72}, {26, 1, 69},
    {27, 1, 72},  {28, 1, 67},    {29, 1, 69}, {30, 1, 71},   {31, 1, 74}};
const std::vector<Note> kPhraseB = {
    {0, 2, 79},    {2, 1, 76},      {3, 1, 79},  {4, 1.5, 81}, {5.5, 0.5, 79}, {6, 2, 76},
    {8, 1, 77},    {9, 1, 76},      {10, 2, 72}, {12, 1, 74},  {13, 1, 76},    {14, 2, 79},
    {16, 1.5, 76}, {17.5, 0.5, 79}, {18, 1, 83}, {19, 1, 81},  {20, 2, 81},    {22, 2, 76},
    {24, 1.5, 77}, {25.5, 0.5, 76}, {26, 1, 74}, {27, 1, 72},  {28, 2, 74},    {30, 2, 71}};

// Gentle arpeggio of the chord in eighth notes.
void Arpeggio(Circle& c, double roundStart, double gain) {
    const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int bar = 0; bar < 8; ++bar) {
        for (int e = 0; e < 8; ++e) {
            const int note = kChords[bar][order[e]] + 12;
            const double g = gain * (e % 2 == 0 ? 1.0 : 0.75);
            Bell(c, roundStart + bar * 4 + e * 0.5, 0.4, note, g, -0.35);
        }
    }
}

// A ping-pong echo run twice around the circle, so its tail at the end of
// the piece is already in the start.
void Echo(StereoBuffer& b) {
    const std::size_t delay = std::size_t(kBeatFrames * 0.75);
    const std::size_t n = b.Frames();
    std::vector<float> dl(delay, 0.0f), dr(delay, 0.0f);
    StereoBuffer dry = b;
    std::size_t at = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            const float outL = dl[at], outR = dr[at];
            // Cross feedback: left echoes come back on the right.
            dl[at] = dry.left[i] * 0.5f + outR * 0.38f;
            dr[at] = dry.right[i] * 0.5f + outL * 0.38f;
            if (pass == 1) {
                b.left[i] = dry.left[i] + 0.3f * outL;
                b.right[i] = dry.right[i] + 0.3f * outR;
            }
            at = (at + 1) % delay;
        }
    }
}

bool ChordHas(int bar, int note) {
    for (int v = 0; v < 4; ++v) {
        if (kChords[bar % 8][v] == note) {
            return true;
        }
    }
    return false;
}

// A small, fixed unevenness in timing and touch, so the melody does not
// sound like a machine: 0 to 1 from the note's place in the piece.
double Wobble(double beat, int pitch) {
    std::uint32_t h = std::uint32_t(beat * 64) * 2654435761u ^ std::uint32_t(pitch) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return double(h & 0xFFFF) / 65535.0;
}

StereoBuffer Compose() {
    Circle c;
    // Pad notes that the next chord keeps are held over instead of struck
    // again, around the whole circle of bars.
    for (int bar = 0; bar < kBars; ++bar) {
        for (int v = 0; v < 4; ++v) {
            const int note = kChords[bar % 8][v];
            if (ChordHas((bar + kBars - 1) % kBars, note)) {
                continue;
            }
            int bars = 1;
            while (bars < kBars && ChordHas(bar + bars, note)) {
                ++bars;
            }
            Pad(c, bar * 4.0, bars * 4.0, note, 0.045);
        }
    }
    for (int round = 0; round < 4; ++round) {
        const double start = round * 32.0;
        for (int bar = 0; bar < 8; ++bar) {
            const double b = start + bar * 4;
            const int root = kChords[bar][0];
            const int low = root - 12 + (root < 43 ? 12 : 0);
            if (round == 2) {
                // The third round walks: root, fifth, octave, fifth.
                Bass(c, b, 1.5, low, 0.14);
                Bass(c, b + 1.5, 0.5, low + 7, 0.08);
                Bass(c, b + 2, 1, low + 12, 0.1);
                Bass(c, b + 3, 1, low + 7, 0.09);
                continue;
            }
            Bass(c, b, 2, low, 0.15);
            const int second = (bar % 2 == 0) ? kChords[bar][1] : kChords[bar][0];
            Bass(c, b + 2, 1.5, second - 12 + (second < 43 ? 12 : 0), 0.12);
            Bass(c, b + 3.5, 0.5, low, 0.08);
        }
        const std::vector<Note>& phrase =
            round == 2 ? kPhraseB : (round == 1 ? kPhraseA2 : kPhraseA);
        const double melodyGain = round == 0 ? 0.13 : 0.16;
        for (const Note& n : phrase) {
            const double at = start + n.beat;
            const double accent = std::fmod(n.beat, 4.0) == 0.0 ? 1.12 : 1.0;
            const double touch = 0.92 + 0.16 * Wobble(at, n.pitch);
            const double late = 0.015 * Wobble(at + 0.5, n.pitch);
            Bell(c, at + late, n.length, n.pitch, melodyGain * accent * touch, 0.2);
        }
        if (round == 1 || round == 2) {
            Arpeggio(c, start, 0.035);
        }
    }
    StereoBuffer mix = c.Mix();
    Echo(mix);
    return mix;
}

void EncodeOgg(const StereoBuffer& music, const char* file) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, kSampleRate, 0.6f) != 0) {
        throw std::runtime_error("vorbis: cannot set up the encoder");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "Evening Tiles");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x5A53); // a fixed serial keeps the file identical run to run

    std::vector<std::uint8_t> out;
    auto put = [&](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) {
        put(page);
    }

    auto drain = [&]() {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    put(page);
                }
            }
        }
    };
    constexpr std::size_t chunk = 4096;
    for (std::size_t at = 0; at < music.Frames(); at += chunk) {
        const std::size_t n = std::min(chunk, music.Frames() - at);
        float** buffer = vorbis_analysis_buffer(&vd, int(n));
        for (std::size_t i = 0; i < n; ++i) {
            buffer[0][i] = music.left[at + i];
            buffer[1][i] = music.right[at + i];
        }
        vorbis_analysis_wrote(&vd, int(n));
        drain();
    }
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &page) != 0) {
        put(page);
    }

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    WriteBytes(file, out);
}

} // namespace

void GenerateMusic() {
    StereoBuffer music = Compose();
    // Leave headroom for the encoder's small overshoots.
    Scale(music, 0.6 / Peak(music));
    EncodeOgg(music, "music.ogg");
}

} // namespace datagen
