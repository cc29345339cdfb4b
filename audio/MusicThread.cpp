#include "audio/MusicThread.h"

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/SoundDevice.h"
#include "platform/ThreadName.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace audio {

std::unique_ptr<MusicStream> theMusicStream;

namespace {

// Guards theMusicStream and the thread against the shell's calls from
// several threads.
std::mutex playerLock;

// A program that ends without ShutdownMusicPlayer must not die in
// std::thread's destructor, nor free the player under a running thread.
struct MusicThreadHolder {
    std::thread thread;
    ~MusicThreadHolder() {
        if (thread.joinable()) {
            thread.detach();
            (void)theMusicStream.release();
        }
    }
};
MusicThreadHolder holder;
std::thread& musicThread = holder.thread;
// The flags of the running player, from StartMusicPlayer.
std::optional<MusicFlags> playerFlags;

// The thread's rests end early when the close sequence wakes it.
std::mutex restLock;
std::condition_variable restEnds;

// Rests for `length` or until the quit flag is set.
void Rest(const MusicFlags& flags, std::chrono::milliseconds length) {
    std::unique_lock lock(restLock);
    restEnds.wait_for(lock, length, [&flags] { return flags.quit != 0; });
}

void Finish(MusicFlag& stopped) {
    platform::ReleaseSoundThreadState();
    stopped = 1;
}

} // namespace

void MusicThread(MusicFlags flags) {
    platform::NameThisThread("music");
    if (!flags.available || !theMusicStream) {
        Finish(flags.stopped);
        return;
    }
    MusicStream& stream = *theMusicStream;
    if (!stream.Init()) {
        Finish(flags.stopped);
        return;
    }
    while (!flags.enabled) {
        Rest(flags, std::chrono::milliseconds(100));
        if (flags.quit) {
            Finish(flags.stopped);
            return;
        }
    }
    // A missing piece leaves Play without effect; the thread then idles.
    stream.Open(platform::InWorkingFolder("music.ogg").c_str());
    stream.Play(true);
    // Music switched off again while the piece was opening: the command's
    // Stop found nothing open to stop, so stop here.
    if (!flags.enabled) {
        stream.Stop();
    }
    for (;;) {
        if (flags.quit) {
            Finish(flags.stopped);
            return;
        }
        Rest(flags, std::chrono::milliseconds(500));
        if (flags.quit) {
            continue;
        }
        stream.Update();
    }
}

bool StartMusicPlayer(MusicFlags flags) {
    std::lock_guard lock(playerLock);
    if (!flags.available || theMusicStream || musicThread.joinable()) {
        return false;
    }
    playerFlags.emplace(flags);
    theMusicStream = std::make_unique<MusicStream>();
    musicThread = std::thread(MusicThread, flags);
    return true;
}

bool MusicThreadStarted() {
    std::lock_guard lock(playerLock);
    return musicThread.joinable();
}

void SetMusicPlaying(bool on) {
    std::lock_guard lock(playerLock);
    if (!theMusicStream) {
        return;
    }
    if (on) {
        theMusicStream->Play(true);
    } else {
        theMusicStream->Stop();
    }
}

void WakeMusicThread() {
    // Under the lock: a thread about to rest sees the quit flag first.
    std::lock_guard lock(restLock);
    restEnds.notify_all();
}

void ShutdownMusicPlayer(DeviceClosing closing) {
    std::lock_guard lock(playerLock);
    if (musicThread.joinable()) {
        if (!playerFlags->stopped) {
            musicThread.detach();
            (void)theMusicStream.release();
            return;
        }
        musicThread.join();
    }
    if (theMusicStream && playerFlags->enabled) {
        theMusicStream->Stop();
    }
    if (theMusicStream && closing == DeviceClosing::InPassing) {
        std::thread([stream = std::move(theMusicStream)]() mutable {
            platform::NameThisThread("music close");
            stream.reset();
        }).detach();
    }
    theMusicStream.reset();
    playerFlags.reset();
}

} // namespace audio
