#include "audio/VorbisSource.h"

#include "platform/Files.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace audio {
namespace {
// ov_read reports a damaged packet by a negative result and moves on past
// it. A stream that reports nothing else for this long is treated as ended,
// so a hostile file cannot keep the music thread spinning.
constexpr int kMaxErrorsInARow = 64;
} // namespace

VorbisSource::~VorbisSource() {
    Close();
}

bool VorbisSource::Open(const char* fileName) {
    Close();
    if (fileName == nullptr) {
        return false;
    }
    // Hours of music fit in far less; a device or a FIFO is no music file.
    constexpr std::uint64_t kMaxMusicFileBytes = std::uint64_t{256} << 20;
    std::FILE* stream = platform::OpenRegularFile(fileName, kMaxMusicFileBytes).release();
    if (stream == nullptr) {
        return false;
    }
    // On success the decoder owns the FILE and closes it in ov_clear.
    if (ov_open_callbacks(stream, &file, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
        std::fclose(stream);
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    if (info == nullptr || info->channels < 1 || info->channels > 8 || info->rate < 1000 ||
        info->rate > 384000) {
        ov_clear(&file);
        return false;
    }
    channels = info->channels;
    rate = static_cast<int>(info->rate);
    open = true;
    return true;
}

void VorbisSource::Close() {
    if (open) {
        ov_clear(&file);
        open = false;
    }
}

std::size_t VorbisSource::Read(std::span<std::uint8_t> out) {
    if (!open) {
        return 0;
    }
    std::size_t done = 0;
    int errors = 0;
    while (done < out.size()) {
        const int want = static_cast<int>(std::min<std::size_t>(out.size() - done, INT_MAX));
        int section = 0;
        const long got = ov_read(&file, reinterpret_cast<char*>(out.data() + done), want,
                                 0 /* little-endian */, 2 /* 16-bit */, 1 /* signed */, &section);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (++errors >= kMaxErrorsInARow) {
                break;
            }
            continue;
        }
        errors = 0;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void VorbisSource::ReadLooping(std::span<std::uint8_t> out) {
    std::size_t done = Read(out);
    while (done < out.size()) {
        // The end of the piece: start it again in the same breath.
        if (!open || ov_pcm_seek(&file, 0) != 0) {
            break;
        }
        const std::size_t got = Read(out.subspan(done));
        if (got == 0) {
            break; // nothing to loop
        }
        done += got;
    }
    std::memset(out.data() + done, 0, out.size() - done);
}

} // namespace audio
