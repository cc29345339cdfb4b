#include "audio/MusicThread.h"

#include "game/Globals.h"
#include "game/WorkingFolder.h"
#include "platform/SoundDevice.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace audio {

std::unique_ptr<MusicStream> theMusicStream;

namespace {

using namespace std::chrono_literals;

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

void Finish() {
    platform::ReleaseSoundThreadState();
    game::musicStopped = 1;
}

} // namespace

void MusicThread() {
    if (!game::audioAvailable || !theMusicStream) {
        Finish();
        return;
    }
    MusicStream& stream = *theMusicStream;
    if (!stream.Init()) {
        Finish();
        return;
    }
    while (!game::musicEnabled) {
        std::this_thread::sleep_for(100ms);
        if (game::quitRequested) {
            Finish();
            return;
        }
    }
    // A missing piece leaves Play without effect; the thread then idles.
    stream.Open(game::InWorkingFolder("music.ogg").c_str());
    stream.Play(true);
    // Music switched off again while the piece was opening: the command's
    // Stop found nothing open to stop, so stop here.
    if (!game::musicEnabled) {
        stream.Stop();
    }
    for (;;) {
        if (game::quitRequested) {
            Finish();
            return;
        }
        std::this_thread::sleep_for(500ms);
        stream.Update();
    }
}

bool StartMusicPlayer() {
    std::lock_guard lock(playerLock);
    if (!game::audioAvailable || theMusicStream || musicThread.joinable()) {
        return false;
    }
    theMusicStream = std::make_unique<MusicStream>();
    musicThread = std::thread(MusicThread);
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

void ShutdownMusicPlayer() {
    std::lock_guard lock(playerLock);
    if (musicThread.joinable()) {
        if (!game::musicStopped) {
            musicThread.detach();
            (void)theMusicStream.release();
            return;
        }
        musicThread.join();
    }
    if (theMusicStream && game::musicEnabled) {
        theMusicStream->Stop();
    }
    theMusicStream.reset();
}

} // namespace audio
