#pragma once
// The music thread and the life of the music player.
//
// The program's shell drives it with four calls:
//   StartMusicPlayer()      on the render thread's first pass
//   SetMusicPlaying(on)     from the music command, after flipping musicEnabled
//   MusicThreadStarted()    in the close sequence: whether to wait for musicStopped
//   ShutdownMusicPlayer()   in the close sequence, after that wait
#include <memory>

#include "audio/MusicStream.h"

namespace audio {

// The one music player. Created by StartMusicPlayer before its thread starts
// and destroyed by ShutdownMusicPlayer after the thread ended; in between
// the pointer itself does not change.
extern std::unique_ptr<MusicStream> theMusicStream;

// The thread body. Needs theMusicStream when audioAvailable is set. Reads
// audioAvailable, musicEnabled and quitRequested; sets musicStopped as its
// last act. Opens "music.ogg" in the working folder.
void MusicThread();

// When audioAvailable is set: creates theMusicStream and starts MusicThread.
// False (and nothing created) otherwise, or when called a second time.
bool StartMusicPlayer();

// True from a successful StartMusicPlayer until ShutdownMusicPlayer.
bool MusicThreadStarted();

// Plays (on) or stops (off) the music, if the player exists and the piece
// is open. Playing resumes where the music was stopped.
void SetMusicPlaying(bool on);

// Stops the music if musicEnabled is set and destroys the player. Call it
// after quitRequested was set and musicStopped seen. A thread that never
// reported back is left alone with its player rather than have the player
// pulled from under it.
void ShutdownMusicPlayer();

} // namespace audio
