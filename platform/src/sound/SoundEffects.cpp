#include "platform/SoundEffects.h"

#include "AudioSubsystem.h"
#include "platform/Files.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace platform {
namespace {

// Every effect is converted to this before it reaches the device.
constexpr int kEffectRate = 44100;
constexpr int kEffectChannels = 2;
constexpr SDL_AudioFormat kEffectFormat = AUDIO_S16LSB;
// Limits far above any effect (8 MB is 47 s of CD-quality sound), so a
// hostile file cannot make us hold gigabytes of converted sound.
constexpr Uint32 kMaxEffectBytes = 8u << 20;
constexpr std::size_t kMaxWorkBytes = 256u << 20;

// The largest effect file: its sound data and room for the other chunks.
constexpr std::size_t kMaxEffectFileBytes = kMaxEffectBytes + (1u << 20);

std::uint32_t LittleEndian32(const std::uint8_t* bytes) {
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t{bytes[3]} << 24);
}

// True when the RIFF sizes of a WAV file fit in the file: the sound library
// trusts them and would reserve whatever a chunk claims (gigabytes for a
// file of a few hundred bytes).
bool RiffSizesFit(const std::vector<std::uint8_t>& file) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
        return false;
    }
    const std::uint64_t riffEnd = std::uint64_t{LittleEndian32(file.data() + 4)} + 8;
    // A RIFF size too small for the form type is damaged; 0 in particular
    // tells the sound library to read chunks up to the end of the file.
    if (riffEnd < 12 || riffEnd > file.size()) {
        return false;
    }
    // Every chunk header in the file is checked, not only those inside the
    // RIFF size: the library reads a header that starts before that end even
    // when it runs past it.
    const std::uint64_t fileEnd = file.size();
    std::uint64_t at = 12;
    while (at + 8 <= fileEnd) {
        const std::uint64_t size = LittleEndian32(file.data() + at + 4);
        if (size > fileEnd - at - 8) {
            return false;
        }
        at += 8 + size + (size & 1); // chunks are padded to an even size
    }
    return true;
}

// Reads a WAV file and converts it to the effect format. Empty on failure.
std::vector<std::uint8_t> LoadEffect(const char* fileName) {
    std::vector<std::uint8_t> pcm;
    std::vector<std::uint8_t> bytes;
    if (!ReadRegularFile(fileName, kMaxEffectFileBytes, bytes) || !RiffSizesFit(bytes)) {
        return pcm;
    }
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (file == nullptr) {
        return pcm;
    }
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(file, 1, &format, &data, &length) == nullptr) {
        return pcm;
    }
    if (length > 0 && length <= kMaxEffectBytes) {
        if (format.format == kEffectFormat && format.channels == kEffectChannels &&
            format.freq == kEffectRate) {
            pcm.assign(data, data + length);
        } else {
            // The one-shot converter, not SDL_AudioStream: the stream's flush
            // drops the resampler's last few hundred frames.
            SDL_AudioCVT cvt{};
            if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, kEffectFormat,
                                  kEffectChannels, kEffectRate) >= 0 &&
                cvt.len_mult > 0 &&
                static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult) <=
                    kMaxWorkBytes) {
                pcm.resize(static_cast<std::size_t>(length) *
                           static_cast<std::size_t>(cvt.len_mult));
                std::memcpy(pcm.data(), data, length);
                cvt.buf = pcm.data();
                cvt.len = static_cast<int>(length);
                if (cvt.needed == 0) {
                    cvt.len_cvt = cvt.len;
                }
                if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
                    pcm.resize(static_cast<std::size_t>(std::max(cvt.len_cvt, 0)));
                } else {
                    pcm.clear();
                }
            }
        }
    }
    SDL_FreeWAV(data);
    return pcm;
}

} // namespace

struct EffectPlayer::Device {
    sound::AudioSubsystem audio;
    SDL_AudioDeviceID id = 0;
    // Only touched with the device locked (SDL holds that lock around Feed).
    std::vector<std::uint8_t> effect;
    std::size_t position = 0;
    std::atomic<bool> playing{false};

    ~Device() {
        if (id != 0) {
            SDL_CloseAudioDevice(id);
        }
    }

    static void Feed(void* user, Uint8* out, int length) {
        auto* self = static_cast<Device*>(user);
        auto wanted = static_cast<std::size_t>(length);
        const std::size_t run = std::min(wanted, self->effect.size() - self->position);
        if (run > 0) {
            std::memcpy(out, self->effect.data() + self->position, run);
        }
        std::memset(out + run, 0, wanted - run);
        self->position += run;
        if (self->position == self->effect.size()) {
            self->playing.store(false, std::memory_order_release);
        }
    }

    bool Open() {
        if (!audio.Started()) {
            return false;
        }
        SDL_AudioSpec want{};
        want.freq = kEffectRate;
        want.format = kEffectFormat;
        want.channels = kEffectChannels;
        want.samples = 1024;
        want.callback = &Device::Feed;
        want.userdata = this;
        id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (id == 0) {
            return false;
        }
        SDL_PauseAudioDevice(id, 0);
        return true;
    }
};

EffectPlayer::EffectPlayer() = default;

EffectPlayer::~EffectPlayer() = default;

bool EffectPlayer::Play(const char* fileName) {
    if (fileName == nullptr || deviceFailed) {
        return false;
    }
    std::vector<std::uint8_t> pcm = LoadEffect(fileName);
    if (pcm.empty()) {
        return false;
    }
    if (!device) {
        auto opened = std::make_unique<Device>();
        if (!opened->Open()) {
            deviceFailed = true;
            return false;
        }
        device = std::move(opened);
    }
    SDL_LockAudioDevice(device->id);
    device->effect.swap(pcm);
    device->position = 0;
    device->playing.store(true, std::memory_order_release);
    SDL_UnlockAudioDevice(device->id);
    // The cut-off effect is freed here, outside the device lock.
    return true;
}

bool EffectPlayer::IsPlaying() const {
    return device && device->playing.load(std::memory_order_acquire);
}

bool PlaySoundFile(const char* fileName) {
    static EffectPlayer thePlayer;
    static std::mutex playerLock;
    std::lock_guard lock(playerLock);
    return thePlayer.Play(fileName);
}

} // namespace platform
