#pragma once
// The music thread and the life of the music player.
//
// The program's shell drives it with four calls:
//   StartMusicPlayer(flags) on the render thread's first pass
//   SetMusicPlaying(on)     from the music command, after flipping musicEnabled
//   MusicThreadStarted()    in the close sequence: whether to wait for musicStopped
//   WakeMusicThread()       in the close sequence, once the quit flag is set
//   ShutdownMusicPlayer()   in the close sequence, after that wait
#include <atomic>
#include <cstdint>
#include <memory>

#include "audio/MusicStream.h"

namespace audio {

using MusicFlag = std::atomic<std::uint8_t>;

// The program's flags the music thread goes by. They must outlive the
// player (the program's own live for the whole process).
struct MusicFlags {
    const MusicFlag& available; // a sound device answered at start-up
    const MusicFlag& enabled;   // the player wants music
    const MusicFlag& quit;      // the program is closing
    MusicFlag& stopped;         // set by the thread as its last act
};

// The one music player. Created by StartMusicPlayer before its thread starts
// and destroyed by ShutdownMusicPlayer after the thread ended; in between
// the pointer itself does not change.
extern std::unique_ptr<MusicStream> theMusicStream;

// The thread body. Needs theMusicStream when flags.available is set. Reads
// available, enabled and quit; sets stopped as its last act. Opens
// "music.ogg" in the working folder.
void MusicThread(MusicFlags flags);

// When flags.available is set: creates theMusicStream and starts
// MusicThread with the flags, which ShutdownMusicPlayer goes by as well.
// False (and nothing created) otherwise, or when called a second time.
bool StartMusicPlayer(MusicFlags flags);

// True from a successful StartMusicPlayer until ShutdownMusicPlayer.
bool MusicThreadStarted();

// Plays (on) or stops (off) the music, if the player exists and the piece
// is open. Playing resumes where the music was stopped.
void SetMusicPlaying(bool on);

// The thread rests between refills (half a second); this ends its rest, so
// that it sees a quit flag set just before at once.
void WakeMusicThread();

// How ShutdownMusicPlayer lets go of the sound device.
enum class DeviceClosing {
    Wait,      // closed before the call returns
    InPassing, // closed on a thread of its own, which nobody waits for
};

// Stops the music if the enabled flag is set and destroys the player. Call
// it after the quit flag was set and the stopped flag seen. A thread that never
// reported back is left alone with its player rather than have the player
// pulled from under it.
// Closing the device waits for the block it plays (several hundred
// milliseconds): a program on its way out closes it in passing, and the end
// of the process may come first.
void ShutdownMusicPlayer(DeviceClosing closing = DeviceClosing::Wait);

} // namespace audio
