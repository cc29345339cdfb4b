/*
 * Encodes interleaved float samples into an Ogg Vorbis file through libvorbis and libogg, and
 * makes a stereo signal to feed it. WriteOgg writes the three header packets first. It then hands
 * the audio to the encoder in chunks and drains every packet it yields into pages through
 * WritePages.
 */
#include "tests/support/OggWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include <vorbis/vorbisenc.h>

namespace soundtest {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// With flush set, every pending packet comes out, even on a part-filled page; without it, only
// full pages do. Any short write gives false.
bool WritePages(ogg_stream_state& stream, std::FILE* out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), out) !=
                static_cast<std::size_t>(page.header_len) ||
            std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), out) !=
                static_cast<std::size_t>(page.body_len)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool WriteOgg(const std::filesystem::path& file, int channels, int rate,
              const std::vector<float>& samples, float quality) {
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing here leaves the headers on pages of their own, so the audio starts on a fresh page.
    bool ok = WritePages(stream, out.get(), true);

    // A trailing partial frame is dropped.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    std::size_t written = 0;
    bool ended = false;
    while (ok && !ended) {
        const std::size_t chunk = std::min<std::size_t>(4096, frames - written);
        // Once every frame is in, writing 0 frames marks the end of the stream. The loop then
        // drains the last blocks and stops, and an empty vector takes this path at once.
        if (chunk == 0) {
            vorbis_analysis_wrote(&dsp, 0);
            ended = true;
        } else {
            float** buffers = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
            for (std::size_t f = 0; f < chunk; ++f) {
                for (int c = 0; c < channels; ++c) {
                    // With two channels, frame 5 takes left from samples[10] and right from
                    // samples[11].
                    buffers[c][f] = samples[(written + f) * static_cast<std::size_t>(channels) +
                                            static_cast<std::size_t>(c)];
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
            written += chunk;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                // After a failed write, packets are still taken but not written, and the outer
                // loop stops.
                ok = ok && WritePages(stream, out.get(), false);
            }
        }
    }
    ok = ok && WritePages(stream, out.get(), true);

    // Cleared in the reverse order of setup; the file closes when out leaves scope.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return ok;
}

std::vector<float> StereoSweep(std::size_t frames, int rate) {
    std::vector<float> samples(frames * 2);
    double phaseLeft = 0, phaseRight = 0;
    const double twoPi = 6.283185307179586;
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / rate;
        // Adding up the phase sample by sample lets the pitch glide without jumps. Left sounds 220
        // + 40 t Hz and right 330 + 25 t² Hz, so at t = 1 s they are 260 and 355 Hz.
        phaseLeft += twoPi * (220 + 40 * t) / rate;
        phaseRight += twoPi * (330 + 25 * t * t) / rate;
        // Swell stays within 0.1 to 0.6, so left stays within ±0.6. Right, scaled by 0.6 − swell
        // and raised by 0.05, stays within −0.45 to 0.55.
        const double swell = 0.35 + 0.25 * std::sin(0.7 * t);
        samples[2 * f] = static_cast<float>(swell * std::sin(phaseLeft));
        samples[2 * f + 1] = static_cast<float>((0.6 - swell) * std::sin(phaseRight) + 0.05);
    }
    return samples;
}

} // namespace soundtest
